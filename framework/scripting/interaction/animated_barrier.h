#pragma once

#include "engine/animation/animator.h"
#include "framework/scripting/interaction/interaction_controller.h"

/// A gate that plays its animator's "open_gate" when it opens, and follows the controller beside it if there is one.
/// Only a reset moves it back.
class AnimatedBarrier final : public InteractionStateProvider {
public:
    StateList AvailableStates() override { return SetAvailableStates({m_closedState, m_openState}); }
    bool ChangeState(InteractionState* state) override;
    void Reset() override;
    void OpenBarrier() { ChangeState(m_openState); }

private:
    REFLECTED(AnimatedBarrier);
    void Check(ContentCheck& check) const override;
    void Awake() override;
    void HandleStateChange(InteractionState* state) { ChangeState(state); }

    Ref<InteractionState> m_closedState;
    Ref<InteractionState> m_openState;
    Ref<Animator> m_animator;
    Ref<InteractionState> m_defaultState;
    Ref<InteractionController> m_controller;
};
