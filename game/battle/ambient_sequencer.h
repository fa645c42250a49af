#pragma once

#include "engine/audio/sound_name.h"
#include "engine/core.h"
#include "framework/scripting/ambience/clip_data.h"

/// The music volume that the player chose, which music and ambience fade up to; full without the options store.
float OptionsMusicVolume();

/// Plays an ambience on its own audio bus: some clips once when it starts, some at random moments.
class AmbientSequencer : public Component {
public:
    virtual std::string_view BusName() const { return m_busName; }
    /// Whether its clips are ticked.
    bool Enabled() const { return m_enabled; }

    void Play();
    /// Sounds already playing run on under the fading bus.
    void Stop();

protected:
    void Start() override;
    void Update() override;

private:
    REFLECTED(AmbientSequencer);

    std::vector<ClipData> m_clips;
    Engine::BusName m_busName{"unknown"};
    bool m_enabled = false;
};

/// The sequencer of kind `T` in the scene, which the screens of that kind start and stop.
template <class T>
class Sequencer : public AmbientSequencer {
public:
    /// Nothing when the scene has no sequencer of kind `T`.
    static void PlayAmbient() {
        if (*s_instance) (*s_instance)->Play();
    }
    static void StopAmbient() {
        if (*s_instance) (*s_instance)->Stop();
    }
    static Sequencer<T>* Instance() { return *s_instance; }

protected:
    /// The last one woken wins.
    void Awake() override { *s_instance = this; }
    void OnDestroy() override {
        if (s_instance->Get() == this) *s_instance = nullptr;
    }

private:
    static inline WorldLocal<Ref<Sequencer<T>>> s_instance;
};

/// The harbour's ambience.
class HarbourAudio final : public Sequencer<HarbourAudio> {
    REFLECTED(HarbourAudio);
};

/// The tavern's ambience.
class TavernAudio final : public Sequencer<TavernAudio> {
    REFLECTED(TavernAudio);
};
