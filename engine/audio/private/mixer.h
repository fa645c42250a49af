#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_settings.h"
#include "engine/audio/private/output.h"
#include "engine/base/random.h"

namespace Engine {

class Transform;

/// A volume from 0 to 1 that can glide.
class Fader {
public:
    explicit Fader(float level = 1) : m_level(level), m_target(level) {}

    float Level() const { return m_level; }
    float Target() const { return m_target; }
    /// Without time it is there at once.
    void FadeTo(float target, float seconds);
    void Advance(float seconds) { m_level = MoveTowards(m_level, m_target, m_rate * seconds); }

private:
    float m_level;
    float m_target;
    float m_rate = 0;
};

/// Everything that is playing in the world, and the volumes over it. It keeps time itself, and drives an output if it
/// has one.
class Mixer {
public:
    static Mixer& Get();

    Output* GetOutput() const { return m_output.get(); }
    /// The clips that are sounding or waiting to, which must not be freed under them.
    void AddPlayingClips(std::vector<const Object*>& held) const;
    /// What is playing starts over on it.
    void SetOutput(std::unique_ptr<Output> output);

    std::optional<PlayedSound> Play(const SoundGroup& group, float volume, float delay,
                                    const std::optional<Vector3>& position);
    /// Fades all other music out.
    void PlayMusic(const AudioClip& clip, const Playlist& playlist);
    void Stop(int voice);
    void StopAll();
    int Sounding(const SoundGroup& group) const;
    void Advance(float seconds);

    std::map<std::string, Fader> buses;
    Fader music;
    Fader master;
    std::string playlist;
    std::string playlistClip;

private:
    struct Voice {
        int id = 0;
        Ref<const AudioClip> clip;
        const SoundGroup* group = nullptr;  ///< None for music.
        Source::Options options;
        float volume = 1;
        Vector3 position;
        float time = 0;  ///< Negative while it is delayed.
        Fader fader;     ///< The voice ends when this has faded out.
        std::unique_ptr<Source> source;
        bool over = false;
    };

    const AudioClip* ChooseVariation(const SoundGroup& group);
    void MakeRoomIn(const SoundGroup& group);
    /// False when the voice is over.
    bool Advance(Voice& voice, float seconds, const Transform* listener);

    std::unique_ptr<Output> m_output;
    std::vector<Voice> m_voices;  ///< Oldest first.
    int m_lastId = 0;
    RandomGenerator m_random;
    std::map<const SoundGroup*, int> m_lastVariation;
};

}  // namespace Engine
