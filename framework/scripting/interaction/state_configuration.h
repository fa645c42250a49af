#pragma once

#include "engine/scene/event_list.h"
#include "framework/scripting/interaction/interaction_state_provider.h"

// The authored pieces of a machine over interaction states.

enum class TransitionRule { All, Any };
REFLECT_ENUM(TransitionRule, All, Any);

enum class ConditionType { Equals, NoEquals };
REFLECT_ENUM(ConditionType, Equals, NoEquals);

/// A test of some provider's current state. Without a provider it never holds.
class TransitionCondition {
public:
    InteractionStateProvider* StateProvider() const { return m_stateProvider; }
    InteractionState* DesiredState() const { return m_desiredState; }
    ConditionType Rule() const { return m_conditionType; }

    bool Evaluate() const;

private:
    REFLECTED_RECORD(TransitionCondition);

    Ref<InteractionStateProvider> m_stateProvider;
    Ref<InteractionState> m_desiredState;
    ConditionType m_conditionType = ConditionType::Equals;
};

/// A way to another state. Its time-out, if it has one, counts as one more condition under its rule.
class StateTransition {
public:
    /// Scaled seconds that its tests have added up since its configuration was entered.
    float TimeOut = 0;
    /// Never set back, not even by a reset.
    int UsedCount = 0;

    InteractionState* GotoState() const { return m_gotoState; }
    const std::vector<TransitionCondition>& Conditions() const { return m_conditions; }
    bool IsTimed() const { return m_timoutDuration > 0; }

    /// Every call adds the frame's time to `TimeOut`.
    bool Evaluate();

private:
    REFLECTED_RECORD(StateTransition);

    Ref<InteractionState> m_gotoState;
    int m_usageCount = 0;  ///< How often it may fire; 0 is no limit.
    TransitionRule m_when = TransitionRule::All;
    float m_timoutDuration = 0;  ///< Seconds.
    std::vector<TransitionCondition> m_conditions;
};

/// Stands for a machine in the events of the providers that it watches.
struct StateListener : Tracked {
    std::function<void()> changed;

    void HandleOnStateChanged(InteractionState*) { changed(); }
};

/// One state of a machine: the ways out of it, the first of which wins, and what happens on entering it.
class StateConfiguration {
public:
    InteractionState* State() const { return m_state; }
    const std::vector<StateTransition>& Transitions() const { return m_transitions; }
    const EventList& Events() const { return m_events; }

    /// Uses the first transition that holds, and gives where it leads.
    InteractionState* Evaluate() { return UseFirst(false); }
    InteractionState* EvaluateTimed() { return UseFirst(true); }
    /// Restarts the time-outs.
    void Reset();

    /// Has the handler hear, once, each provider that a condition names.
    void Bind(StateListener& handler);
    void UnBind(StateListener& handler);

private:
    REFLECTED_RECORD(StateConfiguration);
    InteractionState* UseFirst(bool timedOnly);

    Ref<InteractionState> m_state;
    std::vector<StateTransition> m_transitions;
    bool m_showEvents = false;  ///< For an authoring tool.
    EventList m_events;
    std::vector<Ref<InteractionStateProvider>> m_dependantOn;
};
