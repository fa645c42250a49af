// The sounds that the UI framework plays by name from code, which no field of content names.

#include "engine/assets/content_check.h"
#include "engine/audio/audio_settings.h"

using namespace Engine;

namespace {

/// A snapping list's new focus; a dialog's scroll as it rolls up or down.
constexpr std::string_view CodeSounds[] = {"ButtonSuccess", "TurnPage"};

/// Content without any sounds is silent on purpose.
void CheckCodeSounds(ContentCheck& check) {
    const AudioSettings* settings = AudioSettings::Find();
    for (const std::string_view name : CodeSounds) {
        if (!settings || settings->Sounds.contains(std::string(name))) continue;
        check.ProblemAt(settings->Source(), "{0} has no sound \"{1}\", which the interface plays", AudioSettings::Path,
                        name);
    }
}

const ContentRule codeSounds(&CheckCodeSounds);

}  // namespace
