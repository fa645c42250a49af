/*
 * Runs a set of clips on one audio bus and fades that bus in and out. Start silences it, Play
 * resets the clips and enables ticking, and Stop fades it down and ends the ticking.
 */
#include "game/battle/ambient_sequencer.h"

#include "engine/audio/audio.h"
#include "engine/reflection/reflect.h"
#include "game/progress/data_access.h"

float OptionsMusicVolume() {
    const UIOptionsDataStore* options = DataAccess::OptionsData();
    return options ? options->MusicVolume() : 1;
}

REFLECT(AmbientSequencer, Component) {
    FIELD(m_clips);
    FIELD(m_busName);
}

REFLECT(HarbourAudio, AmbientSequencer) {}
REFLECT(TavernAudio, AmbientSequencer) {}

void AmbientSequencer::Start() { Audio::SetBusVolume(BusName(), 0); }

void AmbientSequencer::Update() {
    if (!m_enabled) return;
    for (std::size_t i = 0; i < m_clips.size(); ++i) m_clips[i].Tick();
}

void AmbientSequencer::Play() {
    // Makes the fade begin from silence even if an earlier one left the bus audible.
    Audio::SetBusVolume(BusName(), 0);
    Audio::FadeBus(BusName(), OptionsMusicVolume(), 1);
    for (std::size_t i = 0; i < m_clips.size(); ++i) {
        m_clips[i].Reset();
        // Random clips are left to Tick.
        if (!m_clips[i].random) m_clips[i].Play();
    }
    m_enabled = true;
}

void AmbientSequencer::Stop() {
    Audio::FadeBus(BusName(), 0, 1);
    m_enabled = false;
}
