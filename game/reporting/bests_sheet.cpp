/*
 * Opens a dialog from a prefab, fills in its title and lines, and destroys it when the back button
 * is pressed. The sheet listens to the shared button event from OnEnable to OnDisable, so the two
 * must add and remove the same handler.
 */
#include "game/reporting/bests_sheet.h"

#include "engine/assets/resources.h"
#include "engine/base/text.h"
#include "engine/reflection/reflect.h"
#include "framework/ui/game_extension_methods.h"
#include "framework/ui/localisation/localization.h"

namespace {
constexpr std::string_view Template = "Dialogs/Bests";
}

REFLECT(BestsSheet, Component) {
    FIELD(m_title);
    FIELD(m_lines);
    METHOD(Close);
}

BestsSheet* BestsSheet::Show(const std::string& title, const std::vector<std::string>& lines) {
    // Null comes back when the prefab cannot be loaded or carries no BestsSheet; a missing text
    // field merely stays unfilled.
    const auto* prefab = Resources::Load<GameObject>(Template);
    if (!prefab) return nullptr;
    auto* sheet = Instantiate(*prefab).GetComponent<BestsSheet>();
    if (!sheet) return nullptr;
    if (sheet->m_title) sheet->m_title->SetText(title);
    if (sheet->m_lines)
        sheet->m_lines->SetText(lines.empty() ? Kestrune::Localization::Get("id_nothing_yet;honours")
                                              : Join(lines, "\n"));
    return sheet;
}

void BestsSheet::Close() { Destroy(&GetGameObject()); }

void BestsSheet::OnEnable() { ButtonHandler::OnButtonClick->Add(this, &BestsSheet::HandleButton); }

void BestsSheet::OnDisable() { ButtonHandler::OnButtonClick->Remove(this, &BestsSheet::HandleButton); }

bool BestsSheet::HandleButton(std::string_view name, ButtonHandler&) {
    // Other buttons are answered with false, as not handled here.
    if (!GameExtensionMethods::IsButton(name, "back")) return false;
    Close();
    return true;
}
