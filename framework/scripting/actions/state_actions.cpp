/*
 * Changes a provider's state or waits for one. The first node polls its conditions on each tick,
 * while the second is told of changes by the provider and does nothing in a tick.
 */
#include "framework/scripting/actions/state_actions.h"

#include "engine/reflection/reflect.h"

namespace Actions {

using enum Kestrune::BT::NodeResult;

REFLECT(SetStateAction, Kestrune::BT::ActionNode) {
    FIELD(m_provider);
    FIELD(m_desiredState);
    FIELD(m_waitForState);
    FIELD(m_waitTime);
}

REFLECT(WaitForStateAction, Kestrune::BT::ActionNode) {
    FIELD(m_provider);
    FIELD(m_desiredState);
}

void SetStateAction::StartNode() {
    m_timer = 0;
    m_provider->ChangeState(m_desiredState);
    SetResult(!m_waitForState && m_waitTime <= 0 ? Success : Running);
}

void SetStateAction::TickNode() {
    m_timer += Time::DeltaTime();
    // Both conditions must hold in the same tick: with a time of 2, a state that is entered and
    // left within the first second does not count.
    if (m_timer >= m_waitTime && (!m_waitForState || m_provider->CurrentState() == m_waitForState)) SetResult(Success);
}

void WaitForStateAction::StartNode() {
    // Tested before listening, since a state that is already current may bring no further change.
    if (m_provider->CurrentState() == m_desiredState) return SetResult(Success);
    SetResult(Running);
    m_provider->OnStateChanged.Add(this, &WaitForStateAction::HandleStateChanged);
}

void WaitForStateAction::HandleStateChanged(InteractionState* state) {
    if (state != m_desiredState) return;
    SetResult(Success);
    m_provider->OnStateChanged.Remove(this, &WaitForStateAction::HandleStateChanged);
}

}  // namespace Actions
