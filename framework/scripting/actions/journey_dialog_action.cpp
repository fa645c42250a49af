/*
 * Steps through the pages by button clicks, not by ticks. `StartNode` shows page 0 and listens;
 * each accepted click hides one page and shows the next, and running out of pages gives success.
 */
#include "framework/scripting/actions/journey_dialog_action.h"

#include "engine/reflection/reflect.h"
#include "framework/ui/game_extension_methods.h"

using enum Kestrune::BT::NodeResult;

REFLECT(JourneyDialogAction, Kestrune::BT::ActionNode) { FIELD(m_journeyData); }

void JourneyDialogAction::StartNode() {
    StopNode();  // A tree that is reset starts its nodes again without having stopped them.
    m_index = 0;
    SetResult(ShowPage() ? Running : Success);
    // The handler stays added after the last page, until `StopNode`; its test for `Running` keeps
    // later clicks from turning pages.
    ButtonHandler::OnButtonClick->Add(this, &JourneyDialogAction::HandleButtonClick);
}

void JourneyDialogAction::StopNode() {
    ButtonHandler::OnButtonClick->Remove(this, &JourneyDialogAction::HandleButtonClick);
    HidePage();
}

bool JourneyDialogAction::HandleButtonClick(std::string_view name, ButtonHandler& handler) {
    if (name.empty()) return false;
    if (Result() == Running && m_pageUp && ButtonIsValid(handler) && !ShowNext()) SetResult(Success);
    return GameExtensionMethods::IsButton(name, "button0");
}

bool JourneyDialogAction::ShowNext() {
    HidePage();
    ++m_index;
    return ShowPage();
}

bool JourneyDialogAction::ShowPage() {
    if (!HasIndex(m_journeyData, m_index)) return false;
    m_journeyData[m_index].Show();
    m_pageUp = true;
    return true;
}

void JourneyDialogAction::HidePage() {
    // The index is tested again because `SetData` may have put in a shorter list since the page
    // was shown.
    if (std::exchange(m_pageUp, false) && HasIndex(m_journeyData, m_index)) m_journeyData[m_index].Hide();
}
