/*
 * Counts frame time from `StartNode` on, and registers the marker actions.
 */
#include "framework/scripting/actions/wait_actions.h"

#include "engine/reflection/reflect.h"

using enum Kestrune::BT::NodeResult;

REFLECT(WaitAction, Kestrune::BT::ActionNode) { FIELD(m_waitDuration); }
REFLECT(WaitForTrigger, Kestrune::BT::ActionNode) {}
REFLECT(PauseGame, Kestrune::BT::ActionNode) {}
REFLECT(UnPauseGame, Kestrune::BT::ActionNode) {}

void WaitAction::StartNode() {
    m_timer = 0;
    SetResult(Running);
}

void WaitAction::TickNode() {
    m_timer += Time::DeltaTime();
    // The time is added before the test: with a duration of 1 and ticks of 0.4, the third tick
    // succeeds.
    SetResult(m_waitDuration < 0 || m_timer < m_waitDuration ? Running : Success);
}
