// "music PLAYLIST CLIP" and "sound GROUP" after wait and expect.

#include "engine/audio/audio.h"
#include "tools/drive/steps.h"

namespace Drive {
namespace {

/// Whether that playlist is the current one, on that clip, and can be heard.
Question PlaysMusic(Words& words) {
    const std::string playlist = words.Word("a playlist");
    const std::string clip = words.Word("a clip");
    return {[=] {
                return Audio::CurrentPlaylist() == playlist && Audio::CurrentPlaylistClip() == clip &&
                       Audio::PlaylistVolume() > 0;
            },
            [] {
                return Format("{0} {1} at volume {2}", Audio::CurrentPlaylist(), Audio::CurrentPlaylistClip(),
                              Audio::PlaylistVolume());
            }};
}

/// Whether a sound of that group is playing now.
Question PlaysSound(Words& words) {
    const std::string group = words.Word("a sound");
    return {[=] { return Audio::Sounding(group) > 0; }};
}

const Condition music("music", &PlaysMusic);
const Condition sound("sound", &PlaysSound);

}  // namespace
}  // namespace Drive
