#pragma once

#include "framework/scripting/interaction/interaction_state_provider.h"
#include "framework/scripting/trees/node.h"

namespace Actions {

/// Asks a provider for a state, and can then wait for some time and for another state.
class SetStateAction final : public Kestrune::BT::ActionNode {
public:
    void StartNode() override;
    void TickNode() override;

private:
    REFLECTED(SetStateAction);

    Ref<InteractionStateProvider> m_provider;
    Ref<InteractionState> m_desiredState;
    Ref<InteractionState> m_waitForState;
    float m_waitTime = 0;  ///< Seconds.
    float m_timer = 0;
};

/// Succeeds once a provider has been in a state, however briefly.
class WaitForStateAction final : public Kestrune::BT::ActionNode {
public:
    void StartNode() override;
    void TickNode() override {}

private:
    REFLECTED(WaitForStateAction);
    void HandleStateChanged(InteractionState* state);

    Ref<InteractionStateProvider> m_provider;
    Ref<InteractionState> m_desiredState;
};

}  // namespace Actions
