#pragma once

#include "engine/render/gizmos.h"
#include "framework/core/resetable.h"
#include "framework/scripting/interaction/interaction_state.h"

/// The base of every scripted object that is in one `InteractionState` at a time, and tells listeners when it changes.
class InteractionStateProvider : public CachedBehaviour, public IResetable, public IGizmoSource {
public:
    using StateList = std::vector<Ref<InteractionState>>;

    Event<InteractionState*> OnStateChanged;

    virtual InteractionState* CurrentState() const { return m_currentState; }
    /// Tells nobody.
    virtual void SetCurrentState(InteractionState* state) { m_currentState = state; }
    /// Refuses, giving false, the current state and any that is not available.
    virtual bool ChangeState(InteractionState* desiredState);
    virtual StateList AvailableStates() { return m_availableStates; }

    // For authoring tools.

    static inline WorldLocal<Ref<InteractionStateProvider>> Selected;
    /// Called after each change.
    std::function<void()> RepaintInspector;
    /// All the active ones by name, after an empty entry, with a label for each.
    static std::vector<InteractionStateProvider*> FindProviders(std::vector<std::string>& providerNames);
    /// Whether it lies on or below the selected provider's object, or none is selected.
    static bool IsSelected(const SceneElement& element);

protected:
    /// Announces the current state.
    virtual void StateChanged();
    /// For a class with a fixed set of states. A list that content gave is kept in their place.
    const StateList& SetAvailableStates(StateList states);
    const StateList& SetAvailableStatesNamed(std::initializer_list<std::string_view> names);
    void DrawGizmos(Gizmos& gizmos) override;

    Ref<InteractionState> m_currentState;
    StateList m_availableStates;

private:
    REFLECTED(InteractionStateProvider);
};
