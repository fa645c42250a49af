/*
 * Reads sound and bus names as plain text and reports, during a content check, those the audio
 * settings do not list.
 */
#include "engine/audio/sound_name.h"

#include "engine/assets/content_check.h"
#include "engine/audio/audio_settings.h"
#include "engine/base/containers.h"
#include "engine/reflection/reflect.h"

namespace Engine {

REFLECT(SoundName) {
    FIELD(text);
    READER(Read);
}

void SoundName::Read(Reader& reader, const Node& node) { reader.Read(node, text); }

void SoundName::Check(ContentCheck& check) const {
    const AudioSettings* settings = AudioSettings::Find();
    // An empty name passes because it means no sound; without settings, every other name is
    // reported.
    if (Empty() || (settings && settings->Sounds.contains(text))) return;
    check.Problem("{0} has no sound \"{1}\"", AudioSettings::Path, text);
}

REFLECT(BusName) {
    FIELD(text);
    READER(Read);
}

void BusName::Read(Reader& reader, const Node& node) { reader.Read(node, text); }

void BusName::Check(ContentCheck& check) const {
    const AudioSettings* settings = AudioSettings::Find();
    // No exemption for empty text here, unlike a sound name.
    if (settings && Contains(settings->Buses, text)) return;
    check.Problem("{0} has no bus \"{1}\"", AudioSettings::Path, text);
}

}  // namespace Engine
