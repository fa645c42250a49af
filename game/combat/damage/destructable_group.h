#pragma once

#include "framework/scripting/interaction/interaction_state_provider.h"

class Destructable;
class IDestructable;

/// Several destructibles that count as one target: damaged at the first hit, destroyed once enough of them are, and
/// complete when all are.
class DestructableGroup final : public InteractionStateProvider {
public:
    /// The new number of members destroyed in this life.
    Event<int> OnNumDestroyedChanged;

    const std::vector<Ref<Destructable>>& Destructables() const { return m_destructables; }
    int MinCountForDestroyed() const { return m_minCountForDestroyed; }
    int NumDestroyed() const { return m_numDestroyed; }

    StateList AvailableStates() override;
    /// Back to the state it started in, silently, counting from none; the members reset themselves.
    void Reset() override;
    /// Takes every destructible below it, inactive ones too, as its members.
    void FindChildDestructables();

private:
    REFLECTED(DestructableGroup);
    void Start() override;
    void HandleDamaged(IDestructable&, float, Transform*);
    void HandleDestroyed(IDestructable& member, Transform*);

    Ref<InteractionState> m_inactiveState;
    Ref<InteractionState> m_damagedState;
    Ref<InteractionState> m_destroyedState;
    Ref<InteractionState> m_completeState;
    std::vector<Ref<Destructable>> m_destructables;
    int m_minCountForDestroyed = 1;
    std::vector<Ref<Destructable>> m_remaining;  ///< Members not yet destroyed in this life.
    Ref<InteractionState> m_defaultState;
    int m_numDestroyed = 0;
};
