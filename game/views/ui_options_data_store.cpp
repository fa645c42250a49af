#include "game/views/ui_options_data_store.h"

#include "engine/audio/audio.h"
#include "engine/reflection/reflect.h"

// Only the saved fields are described: the record "game_settings" is the JSON of this store.
REFLECT(UIOptionsDataStore, Kestrune::DataStoreObject) {
    FIELD(m_musicVolume);
    FIELD(m_musicOn);
    FIELD(m_audioOn);
    FIELD(m_notifications);
    FIELD(m_analyticsDisabled);
    FIELD(m_language);
    FIELD(m_allowReplayRecording);
    FIELD(m_enableVibration);
    PROPERTY(LoggedIn);
    PROPERTY(Build);
    PROPERTY(Identity);
    PROPERTY(MusicVolume);
    PROPERTY(MusicOn);
    PROPERTY(AudioOn);
    PROPERTY(Notifications);
    PROPERTY(AnalyticsDisabled);
    PROPERTY(AllowReplayRecording);
    PROPERTY(EnableVibration);
}

void UIOptionsDataStore::UpdateAudioVoluems() {
    const float music = m_musicOn ? 1 : 0;
    SetMusicVolume(music);
    for (const char* bus : {"harbour", "tavern"}) Audio::SetBusVolume(bus, music);
    const float effects = m_audioOn ? 1 : 0;
    for (const char* bus : {"UI", "Hud", "InGame", "crew"}) Audio::SetBusVolume(bus, effects);
}
