/*
 * Describes the saved settings, converts the chosen language to its stored number and back, and
 * turns the audio switches into bus volumes. The language is kept as a position in one table that
 * both conversions use, so reordering that table would change the meaning of records already
 * saved.
 */
#include "game/views/ui_options_data_store.h"

#include <algorithm>
#include <iterator>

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

namespace {

using enum Engine::SystemLanguage;

// clang-format off
/// In the order of their codes.
constexpr Engine::SystemLanguage CodedLanguages[] = {
    Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch, English, Estonian,
    Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic, Indonesian, Italian, Japanese, Korean,
    Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian, SerboCroatian, Slovak, Slovenian, Spanish,
    Swedish, Thai, Turkish, Ukrainian, Vietnamese, ChineseSimplified, ChineseTraditional, Unknown
};
// clang-format on
static_assert(std::size(CodedLanguages) == static_cast<std::size_t>(Vietnamese) + 1, "every language has a code");

}  // namespace

// The code is the position in the table, not the enum's own value: Vietnamese is 39 here. A value
// missing from the table gives the table's size, 43, which `LanguageOfCode` reads back as
// `Unknown`.
int UIOptionsDataStore::LanguageCode(Engine::SystemLanguage language) {
    const auto found = std::ranges::find(CodedLanguages, language);
    return static_cast<int>(found - std::begin(CodedLanguages));
}

Engine::SystemLanguage UIOptionsDataStore::LanguageOfCode(int code) {
    return code >= 0 && code < static_cast<int>(std::size(CodedLanguages)) ? CodedLanguages[code] : Unknown;
}

// Each switch becomes full volume or silence, 1 or 0. The music value is also written to
// `MusicVolume`, so that saved setting follows the switch. The buses change only when this runs,
// not when a switch is set.
void UIOptionsDataStore::UpdateAudioVoluems() {
    const float music = m_musicOn ? 1 : 0;
    SetMusicVolume(music);
    for (const char* bus : {"harbour", "tavern"}) Audio::SetBusVolume(bus, music);
    const float effects = m_audioOn ? 1 : 0;
    for (const char* bus : {"UI", "Hud", "InGame", "crew"}) Audio::SetBusVolume(bus, effects);
}
