/*
 * Builds the language buttons on demand and turns a selection into a language change.
 * CreateButtons fills m_buttons, which maps a button to its language, and m_order, which keeps the
 * order of creation that a map keyed by address would lose. Selecting a button runs through
 * SetSelected to SetLanguage, which updates the game's language, the menu's labels and the stored
 * option.
 */
#include "app/frontend/language_select.h"

#include "app/frontend/settings_and_social.h"
#include "engine/reflection/reflect.h"
#include "framework/core/game_object_groups.h"
#include "framework/ui/localisation/label.h"
#include "framework/ui/localisation/language.h"

REFLECT(LanguageSelect, Component) {
    FIELD(m_languageButtonPrefab);
    FIELD(m_groups);
    FIELD(m_options);
}

namespace {

/// As the device's enumeration spells it.
std::string_view LanguageName(SystemLanguage language) {
    // Indexed by the enumeration's numeric value, so the order must match it exactly; a name added
    // or moved here alone would mislabel the languages after it.
    static constexpr std::string_view Names[] = {"Afrikaans",
                                                 "Arabic",
                                                 "Basque",
                                                 "Belarusian",
                                                 "Bulgarian",
                                                 "Catalan",
                                                 "Chinese",
                                                 "ChineseSimplified",
                                                 "ChineseTraditional",
                                                 "Czech",
                                                 "Danish",
                                                 "Dutch",
                                                 "English",
                                                 "Estonian",
                                                 "Faroese",
                                                 "Finnish",
                                                 "French",
                                                 "German",
                                                 "Greek",
                                                 "Hebrew",
                                                 "Hungarian",
                                                 "Icelandic",
                                                 "Indonesian",
                                                 "Italian",
                                                 "Japanese",
                                                 "Korean",
                                                 "Latvian",
                                                 "Lithuanian",
                                                 "Norwegian",
                                                 "Polish",
                                                 "Portuguese",
                                                 "Romanian",
                                                 "Russian",
                                                 "SerboCroatian",
                                                 "Slovak",
                                                 "Slovenian",
                                                 "Spanish",
                                                 "Swedish",
                                                 "Thai",
                                                 "Turkish",
                                                 "Ukrainian",
                                                 "Unknown",
                                                 "Vietnamese"};
    const auto index = static_cast<std::size_t>(language);
    // Values past the table read "Unknown". A negative one would become a huge unsigned index and
    // end up there too.
    return index < std::size(Names) ? Names[index] : "Unknown";
}

}  // namespace

// The divisions round up so that no language is left over: 11 gives 13 / 3 = 4 rows, in columns of
// 4, 4 and 3, and 7 gives 8 / 2 = 4 rows, in columns of 4 and 3. Zero gives 0, which CreateButtons
// does not divide by because its loop is then empty.
int LanguageSelect::RowsFor(int count) {
    if (count > 10) return (count + 2) / 3;
    if (count > 5) return (count + 1) / 2;
    return count;
}

void LanguageSelect::CreateButtons() {
    // The optional itself marks the buttons as made, so later calls go straight to the selection
    // until DestroyButtons resets it.
    if (!m_buttons) {
        m_buttons.emplace();
        const std::vector<SystemLanguage> languages = Kestrune::Language::GetLanguages();
        const int rows = RowsFor(static_cast<int>(languages.size()));
        for (int i = 0; i < static_cast<int>(languages.size()); ++i) {
            if (!m_languageButtonPrefab) break;
            // Fills one column before the next: with 7 languages and 4 rows, indices 0 to 3 go to
            // column 0 and 4 to 6 to column 1. A column without a layout group falls back to this
            // object's own transform.
            const int column = i / rows;
            Transform* parent = column < static_cast<int>(m_groups.size()) && m_groups[column]
                                    ? &m_groups[column]->GetTransform()
                                    : &GetTransform();
            GameObject& button = Instantiate(*m_languageButtonPrefab, {.parent = parent});
            button.SetActive(true);
            if (auto* label = button.GetComponentInChildren<Kestrune::Label>(Inactive::Include))
                label->SetText(LanguageName(languages[i]));
            (*m_buttons)[&button] = languages[i];
            m_order.push_back(&button);
        }
    }
    if (!m_options) return;
    // Runs on every call, so reopening the panel picks up a language changed elsewhere.
    // SetSelected also applies the language again, not just the highlight.
    for (const Ref<GameObject>& button : m_order)
        if (button && LanguageOf(*button) == m_options->Language()) SetSelected(button.Get());
}

void LanguageSelect::DestroyButtons() {
    for (const Ref<GameObject>& button : m_order)
        if (button) Destroy(button.Get());
    m_order.clear();
    // Emptying the optional, not just the map, is what lets CreateButtons build again.
    m_buttons.reset();
    m_selected = nullptr;
}

// Gives no value before the buttons are made or for a button that is not one of them; callers
// compare or test the result rather than assume a language.
std::optional<SystemLanguage> LanguageSelect::LanguageOf(const GameObject& button) const {
    if (!m_buttons) return std::nullopt;
    const auto found = m_buttons->find(&button);
    if (found == m_buttons->end()) return std::nullopt;
    return found->second;
}

// The old button is reset before the new one is marked, so choosing the same button again still
// ends on "selected". Null only clears the selection and leaves the language as it is.
void LanguageSelect::SetSelected(GameObject* value) {
    if (m_selected)
        if (auto* groups = m_selected->GetComponent<GameObjectGroups>()) groups->SetCurrentGroupName("normal");
    m_selected = value;
    if (!value) return;
    if (auto* groups = value->GetComponent<GameObjectGroups>()) groups->SetCurrentGroupName("selected");
    // An object that is not one of the panel's buttons can be highlighted but changes no language.
    if (const std::optional<SystemLanguage> language = LanguageOf(*value)) SetLanguage(*language);
}

void LanguageSelect::SetLanguage(SystemLanguage language) {
    // Switched first, so that the labels refreshed below pick up the new language.
    Kestrune::Language::SetLanguage(language, true);
    // Inactive objects are included in both searches, so labels on hidden panels do not keep the
    // old language. Without a settings menu above, only this refresh is skipped and the option is
    // still stored.
    if (auto* menu = GetComponentInParent<SettingsAndSocial>(Inactive::Include))
        for (Kestrune::Label* label : menu->GetComponentsInChildren<Kestrune::Label>(Inactive::Include))
            label->UpdateLanguage();
    if (m_options) m_options->SetLanguage(language);
}
