#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/sound_name.h"

namespace Engine {

/// The variations of one sound, and how they play.
struct SoundGroup {
    BusName bus;
    std::vector<Ref<AudioClip>> clips;
    float volume = 1;
    float pitchSpread = 0;  ///< Each play is up to this share higher or lower.
    bool loop = false;      ///< It plays until it is stopped.
    int voices = 4;         ///< How many can play at once; one more ends the oldest.
    float range = 60;       ///< At a position it has its full volume up to this distance, and half at twice as far.

    void Check(ContentCheck& check) const;

private:
    REFLECTED_RECORD(SoundGroup);
    void Read(Reader& reader, const Node& node);

    SourceLocation m_where;
};

/// Pieces of music, of which one at a time loops.
struct Playlist {
    std::map<std::string, Ref<AudioClip>> clips;
    std::string opening;  ///< The clip that it starts with.
    float volume = 1;
    float crossfade = 1.5f;  ///< Seconds.

    void Check(ContentCheck& check) const;
    REFLECTED_RECORD(Playlist);
};

/// Everything that the audio manager knows by name.
class AudioSettings final : public Asset {
public:
    static constexpr std::string_view Path = "Settings/Audio";

    /// None when there is no such file.
    static const AudioSettings* Find();

    std::vector<std::string> Buses;
    std::map<std::string, SoundGroup> Sounds;
    std::map<std::string, Playlist> Playlists;

private:
    REFLECTED(AudioSettings);
};

}  // namespace Engine
