#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/core.h"
#include "engine/device/language.h"
#include "engine/ui/layout/layout_group.h"
#include "game/views/ui_options_data_store.h"

/// The language panel's buttons, one for each language the game has texts for, laid out in one to three columns.
/// Choosing one applies it at once.
class LanguageSelect final : public Component {
public:
    /// Makes the buttons once, then selects the one of the player's language.
    void CreateButtons();
    void DestroyButtons();

    GameObject* Selected() const { return m_selected.Get(); }
    /// The previous button goes back to "normal"; the new one shows "selected" and its language is applied.
    void SetSelected(GameObject* value);
    /// Applies the language, has every label of the settings menu translate again and keeps it in the options.
    void SetLanguage(SystemLanguage language);

    /// Buttons in each column for that many languages: one column up to 5, two up to 10, three beyond.
    static int RowsFor(int count);
    /// The language of one of its buttons.
    std::optional<SystemLanguage> LanguageOf(const GameObject& button) const;
    int ButtonCount() const { return static_cast<int>(m_order.size()); }

private:
    REFLECTED(LanguageSelect);
    void OnDestroy() override { DestroyButtons(); }

    Ref<GameObject> m_languageButtonPrefab;
    std::vector<Ref<LayoutGroup>> m_groups;
    Ref<UIOptionsDataStore> m_options;
    std::optional<std::map<const GameObject*, SystemLanguage>> m_buttons;
    std::vector<Ref<GameObject>> m_order;  ///< The buttons in the order they were made.
    Ref<GameObject> m_selected;
};
