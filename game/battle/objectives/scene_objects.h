#pragma once

#include "engine/core.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text.h"
#include "framework/scripting/interaction/interaction_state_provider.h"
#include "game/combat/projectiles/swipe_target.h"

class InteractionController;
class ThrowableCollector;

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

/// A target into which the player throws things with a swipe, until enough have arrived and stayed a second.
class SwipeTarget final : public InteractionStateProvider, public ISwipeTarget {
public:
    StateList AvailableStates() override {
        return SetAvailableStates({m_inactiveState, m_activeState, m_completeState});
    }
    /// Empty, in its first state without telling anyone, and its counter shown at nothing.
    void Reset() override;

    Vector3 position() const override { return GetTransform().Position(); }
    Vector3 velocity() const override { return {}; }
    Vector3 PredictPosition(float) const override { return position(); }
    bool Targeted() const override { return m_targeted; }
    void SetTargeted(bool targeted) override { m_targeted = targeted; }

private:
    REFLECTED(SwipeTarget);
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void HandleQuantityChanged(ThrowableCollector& collector);
    void ShowProgress(int count);

    Ref<InteractionState> m_inactiveState;
    Ref<InteractionState> m_activeState;
    Ref<InteractionState> m_completeState;
    Ref<Canvas> m_uiWidget;
    Ref<Text> m_uiCounter;
    Ref<Image> m_uiProgress;
    int m_numRequired = 1;
    float m_delayTimer = 0;  ///< Seconds since the last arrival that counted.
    Ref<RectTransform> m_uiRectTransform;
    Ref<InteractionState> m_defaultState;
    bool m_targeted = false;
    Ref<ThrowableCollector> m_collector;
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
