#pragma once

#include "engine/device/language.h"
#include "framework/ui/binding/data_store.h"

/// The player's settings, saved as the record "game_settings", and three facts that the settings screen shows.
class UIOptionsDataStore final : public Kestrune::DataStoreObject {
public:
    NOTIFYING(bool, LoggedIn, m_loggedIn, false);
    NOTIFYING(std::optional<std::string>, Build, m_build);
    NOTIFYING(std::optional<std::string>, Identity, m_identity);
    NOTIFYING(float, MusicVolume, m_musicVolume, 1);
    NOTIFYING(bool, MusicOn, m_musicOn, true);
    NOTIFYING(bool, AudioOn, m_audioOn, true);
    NOTIFYING(bool, Notifications, m_notifications, true);
    NOTIFYING(bool, AnalyticsDisabled, m_analyticsDisabled, false);
    NOTIFYING(bool, AllowReplayRecording, m_allowReplayRecording, false);
    NOTIFYING(bool, EnableVibration, m_enableVibration, true);

    /// The device language that the player chose.
    Engine::SystemLanguage Language() const { return LanguageOfCode(m_language); }
    void SetLanguage(Engine::SystemLanguage language) { m_language = LanguageCode(language); }

    /// The number that the record stores for a language: the platform's system-language code, English 10. Both
    /// Chinese scripts come after Vietnamese, and `Unknown` last.
    static int LanguageCode(Engine::SystemLanguage language);
    /// `Unknown` for a number that names no language.
    static Engine::SystemLanguage LanguageOfCode(int code);

    /// Puts the two audio switches on the buses: music on "harbour" and "tavern", effects on the four others.
    void UpdateAudioVoluems();

private:
    REFLECTED(UIOptionsDataStore);

    int m_language = 10;  ///< English.
};
