/*
 * Starts the fade in `StartNode` and polls for its end in `TickNode`: without `m_wait` the first
 * tick succeeds, even while the fade is still running.
 */
#include "framework/scripting/actions/fade_actions.h"

#include "engine/reflection/reflect.h"
#include "framework/ui/faders/fade_panel.h"

using enum Kestrune::BT::NodeResult;

REFLECT(FadeAction, Kestrune::BT::ActionNode) { FIELD(m_wait); }
REFLECT(FadeInAction, FadeAction) {}
REFLECT(FadeOutAction, FadeAction) {}

void FadeAction::TickNode() {
    if (!m_wait || FadePanel::Finished()) SetResult(Success);
}

void FadeInAction::StartNode() {
    FadePanel::FadeIn();
    SetResult(Running);
}

void FadeOutAction::StartNode() {
    FadePanel::FadeOut();
    SetResult(Running);
}
