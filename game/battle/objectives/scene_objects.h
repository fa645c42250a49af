#pragma once

#include "engine/core.h"
#include "framework/scripting/interaction/interaction_state_provider.h"

class InteractionController;

/// A gate that slides open and bounces shut. It follows the interaction controller beside it, if there is one.
class SimpleBarrier final : public InteractionStateProvider {
public:
    /// Moves the gate when the change is taken.
    bool ChangeState(InteractionState* desiredState) override;
    StateList AvailableStates() override { return SetAvailableStates({m_openState, m_closeState}); }
    /// Back to the state it started in.
    void Reset() override { ChangeState(m_defaultState); }
    void TestOpen() { ChangeState(m_openState); }
    void TestClose() { ChangeState(m_closeState); }
    /// Open at once, telling nobody.
    void SetOpen();
    void SetClosed();

private:
    REFLECTED(SimpleBarrier);
    void Start() override;
    void HandleControllerChange(InteractionState* state) { ChangeState(state); }

    Ref<InteractionState> m_openState;
    Ref<InteractionState> m_closeState;
    Ref<Transform> m_gateRoot;
    Vector3 m_openPosition{0, -5, 0};
    Vector3 m_closePosition;
    float m_duration = 1;  ///< Seconds of each movement.
    Ref<InteractionState> m_defaultState;
    Ref<InteractionController> m_controller;
};

/// Ties a popup to the interaction controller of its object.
class PopupTrigger final : public CachedBehaviour {
private:
    REFLECTED(PopupTrigger);
    void Awake() override;
    void OnDestroy() override;
    void HandleStateChange(InteractionState*) {}

    std::string m_groupName;
    Ref<InteractionController> m_controller;
};
