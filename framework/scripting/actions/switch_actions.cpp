/*
 * Switches components or an object within a single tick. `Leave` turns a setting into one that
 * changes nothing and still succeeds.
 */
#include "framework/scripting/actions/switch_actions.h"

#include "engine/reflection/reflect.h"

namespace Actions {

using Kestrune::BT::NodeResult;

REFLECT(ComponentAction::ComponentState) {
    FIELD(behaviour);
    FIELD(state);
}

REFLECT(ComponentAction, Kestrune::BT::ActionNode) {
    FIELD(m_behaviour);
    FIELD(m_state);
    FIELD(m_states);
}

REFLECT(GameObjectAction, Kestrune::BT::ActionNode) {
    FIELD(m_gameObject);
    FIELD(m_state);
}

void ComponentAction::ComponentState::Apply() const {
    if (behaviour && state != FeatureMode::Leave) behaviour->SetEnabled(state == FeatureMode::Enabled);
}

void ComponentAction::TickNode() {
    // The single pair goes first, so a list entry for the same component wins: enabled here and
    // disabled there ends disabled.
    ComponentState{m_behaviour, m_state}.Apply();
    for (const ComponentState& entry : m_states) entry.Apply();
    SetResult(NodeResult::Success);
}

void GameObjectAction::TickNode() {
    // A missing object fails even with `Leave`, whereas a missing component is merely skipped.
    if (!m_gameObject) return SetResult(NodeResult::Failure);
    if (m_state != FeatureMode::Leave) m_gameObject->SetActive(m_state == FeatureMode::Enabled);
    SetResult(NodeResult::Success);
}

}  // namespace Actions
