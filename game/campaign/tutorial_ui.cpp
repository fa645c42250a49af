/*
 * Shows tutorial dialogs in a popup and lets interaction objects ask for them. A state change on
 * the controller reaches `TutorialTrigger`, which requests its dialog when the trigger state comes
 * up; `OnDialogComplete` then moves the same controller to the completion state. `TutorialUI`
 * keeps a copy of the dialog on show in `m_activeData`, from which the next `Show` or `Hide` knows
 * which hints to take down.
 */
#include "game/campaign/tutorial_ui.h"

#include "engine/reflection/reflect.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text/text.h"
#include "framework/scripting/interaction/interaction_controller.h"
#include "framework/ui/buttons/journey_element.h"
#include "framework/ui/localisation/localization.h"
#include "game/combat/captain.h"
#include "game/combat/ship_manager.h"
#include "game/items/faction.h"
#include "game/script/dialog_manager.h"

REFLECT(TutorialUI, GenericPopup) {
    FIELD(m_title);
    FIELD(m_content_a);
    FIELD(m_content_b);
    FIELD(m_tapPointer);
    FIELD(m_deflectPointer);
    FIELD(m_characters);
    FIELD(m_button);
    FIELD(m_tapZone);
    FIELD(m_tapPositions);
    EXITS();
}

REFLECT(TutorialTrigger, CachedBehaviour) {
    FIELD(m_triggerOnState);
    FIELD(m_completionState);
    FIELD(m_dialogData);
    FIELD(m_exitFlags);
    FIELD(m_keepVisibleOnExit);
}

namespace {

void SetShown(Text* text, bool shown) {
    if (text) text->GetGameObject().SetActive(shown);
}

void SetText(Text* text, std::string value) {
    if (text) text->SetText(std::move(value));
}

}  // namespace

void TutorialUI::Awake() {
    GenericPopup::Awake();
    m_activeData.reset();
}

// Without a tap zone no position counts as inside.
bool TutorialUI::InTapZone(const Vector2& position) const {
    return m_tapZone && m_tapZone->ContainsScreenPoint(position);
}

void TutorialUI::SetCharacter(Characters character) {
    m_character = character;
    const char* group = nullptr;
    switch (character) {
        case Characters::HarbourMaster: group = "harbour_master"; break;
        case Characters::TavernKeeper: group = "tavern_keeper"; break;
        case Characters::FirstMate: group = "firstmate"; break;
        case Characters::Quartermaster: group = "quartermaster"; break;
        case Characters::Captain: group = "captain"; break;
        // `Auto` names no group, so the character already on show stays.
        case Characters::Auto: break;
    }
    if (group && m_characters) m_characters->SetCurrentGroupName(group);
}

// The names come from the first enemy ship's captain. Without one, even the known tags fall
// through to the marked form, so "{clan}" becomes "##{clan}##".
std::string TutorialUI::ReplaceTags(const std::string& text) {
    const Captain* captain = nullptr;
    if (ShipManager::Available())
        if (const auto& enemies = ShipManager::Instance().EnemyShips();
            enemies && !enemies->empty() && enemies->front())
            captain = enemies->front()->ShipCaptain();
    // The tag arrives with its delimiters, and the first and last characters are cut off: "{clan}"
    // has six, so four are taken from index 1.
    return Kestrune::Localization::ReplaceTags(text, [captain](const std::string& tag) {
        // "_clan_" and "{clan}" are the same tag.
        const std::string_view name = std::string_view(tag).substr(1, tag.size() - 2);
        if (captain && name == "captain") return LocalisationId::Translate(captain->nameId, "pirates");
        if (captain && captain->faction && (name == "clan" || name == "faction"))
            return captain->faction->FactionName.Text();
        return "##" + tag + "##";
    });
}

// The previous dialog's hints are hidden first, because `m_activeData` is overwritten further down
// and would no longer name them. A dialog with a title uses the title and `m_content_a`; one
// without uses `m_content_b` alone.
void TutorialUI::Show(const DialogData& data) {
    if (m_activeData) JourneyElement::HideHints(m_activeData->m_hints);
    GenericPopup::Show(EnumName(data.m_dialogType));
    const std::string title = ReplaceTags(data.m_title.Text());
    const std::string body = ReplaceTags(data.m_localisation.Text());
    SetCharacter(data.m_character);
    if (data.m_showTitle) {
        SetShown(m_title.Get(), true);
        SetShown(m_content_a.Get(), true);
        SetShown(m_content_b.Get(), false);
        SetText(m_title.Get(), title);
        SetText(m_content_a.Get(), body);
    } else {
        SetShown(m_title.Get(), false);
        SetShown(m_content_a.Get(), false);
        SetShown(m_content_b.Get(), true);
        SetText(m_content_b.Get(), body);
    }
    if (m_button) m_button->SetActive(data.m_tapType == DialogData::TapType::Button);
    m_activeData = data;
    JourneyElement::ShowHints(data.m_hints);
}

// A second call finds no active data and leaves the hints alone, so `Exit` can call this after the
// popup was already hidden.
void TutorialUI::Hide() {
    GenericPopup::Hide();
    if (m_activeData) JourneyElement::HideHints(m_activeData->m_hints);
    m_activeData.reset();
}

void TutorialUI::Enter() {
    // Set before the base class enters, so code run from there already finds this popup through
    // `Instance()`.
    SetInstance(this);
    GenericPopup::Enter();
}

void TutorialUI::Exit() {
    GenericPopup::Exit();
    Hide();
    // Another popup may have registered itself in the meantime, and its entry must stay.
    if (Instance() == this) SetInstance(nullptr);
}

// Without an `InteractionController` the trigger stays idle, and the other methods check for that
// too.
void TutorialTrigger::Start() {
    m_controller = GetComponent<InteractionController>();
    if (m_controller) m_controller->OnStateChanged.Add(this, &TutorialTrigger::HandleStateChanged);
}

void TutorialTrigger::OnDestroy() {
    if (m_controller) m_controller->OnStateChanged.Remove(this, &TutorialTrigger::HandleStateChanged);
}

void TutorialTrigger::HandleStateChanged(InteractionState* state) {
    // The null check keeps a trigger with no state set from matching a change to no state.
    if (state && state == m_triggerOnState.Get()) DialogManager::RequestDialog(*this);
}

void TutorialTrigger::OnDialogComplete() {
    if (m_controller) m_controller->ChangeState(m_completionState.Get());
}
