#pragma once

#include "engine/physics/contact_listener.h"
#include "framework/scripting/interaction/interaction_state_provider.h"

/// A provider that tells whether enough colliders are inside its trigger.
class InteractionSensor final : public InteractionStateProvider, public ContactListener {
public:
    StateList AvailableStates() override { return SetAvailableStates({m_enterState, m_exitState}); }
    void Reset() override;

private:
    REFLECTED(InteractionSensor);
    void Awake() override { SetCurrentState(m_exitState); }
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void DrawGizmos(Gizmos& gizmos) override;

    bool Counts(const Collider& collider) const;

    Ref<InteractionState> m_enterState;
    Ref<InteractionState> m_exitState;
    int m_count = 1;
    std::vector<std::string> m_tagList;     ///< Empty lets every collider count.
    std::vector<Ref<Transform>> m_objects;  ///< These, and all below them, count whatever their tags.
    int m_entered = 0;
};

/// A provider that tells whether its object is in an upright band of the screen.
class InteractionLookAtSensor final : public InteractionStateProvider {
public:
    void Reset() override { Take(m_lookingAwayStateIndex); }

private:
    REFLECTED(InteractionLookAtSensor);
    void Check(ContentCheck& check) const override;
    void Awake() override { Reset(); }
    void Update() override { Take(IsLookedAt() ? m_lookingAtStateIndex : m_lookingAwayStateIndex); }

    void Take(int index) { ChangeState(m_availableStates.at(index)); }
    bool IsLookedAt() const;

    // Places among the available states.
    int m_lookingAwayStateIndex = 0;
    int m_lookingAtStateIndex = 1;
    // Fractions of the screen's width.
    float m_visibleSectionStart = 0.25f;
    float m_visibleSectionEnd = 0.75f;
};
