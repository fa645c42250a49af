/*
 * Decides when a machine leaves a state and where it goes. A configuration asks its transitions in
 * order, each transition combines its conditions with its time-out, and each condition compares a
 * provider's current state. Bind subscribes a listener to the providers involved, so that a change
 * among them can prompt a new evaluation, and UnBind undoes it. Time-outs advance only through
 * evaluation.
 */
#include "framework/scripting/interaction/state_configuration.h"

#include "engine/reflection/reflect.h"

REFLECT(TransitionCondition) {
    FIELD(m_stateProvider);
    FIELD(m_desiredState);
    FIELD(m_conditionType);
}

REFLECT(StateTransition) {
    FIELD(m_gotoState);
    FIELD(m_usageCount);
    FIELD(m_when);
    FIELD(m_timoutDuration);
    FIELD(m_conditions);
}

REFLECT(StateConfiguration) {
    FIELD(m_state);
    FIELD(m_transitions);
    FIELD(m_showEvents);
    FIELD(m_events);
}

bool TransitionCondition::Evaluate() const {
    // The comparison must agree with the rule: for NoEquals, differing states give false == false,
    // which holds.
    return m_stateProvider &&
           (m_stateProvider->CurrentState() == m_desiredState) == (m_conditionType == ConditionType::Equals);
}

bool StateTransition::Evaluate() {
    // Counted before any test, so a second call within one frame adds that frame's time twice.
    TimeOut += Time::DeltaTime();
    if (!m_gotoState || (m_usageCount > 0 && UsedCount >= m_usageCount)) return false;

    const bool timedOut = IsTimed() && TimeOut >= m_timoutDuration;
    // Without this, all_of over an empty list would be true and an untimed transition would fire
    // at once. As it is, one with neither conditions nor a time-out never fires.
    if (m_conditions.empty()) return timedOut;
    if (m_when == TransitionRule::Any)
        return timedOut || std::ranges::any_of(m_conditions, &TransitionCondition::Evaluate);
    return (timedOut || !IsTimed()) && std::ranges::all_of(m_conditions, &TransitionCondition::Evaluate);
}

InteractionState* StateConfiguration::UseFirst(bool timedOnly) {
    for (StateTransition& transition : m_transitions) {
        // The timed test comes first, so skipped transitions gain no time. Those after the winner
        // are not evaluated either.
        if ((timedOnly && !transition.IsTimed()) || !transition.Evaluate()) continue;
        ++transition.UsedCount;
        return transition.GotoState();
    }
    return nullptr;
}

void StateConfiguration::Reset() {
    for (StateTransition& transition : m_transitions) transition.TimeOut = 0;
}

void StateConfiguration::Bind(StateListener& handler) {
    // This forgets the old providers without unsubscribing, so UnBind has to come before another
    // Bind with the same handler.
    m_dependantOn.clear();
    for (const StateTransition& transition : m_transitions) {
        for (const TransitionCondition& condition : transition.Conditions()) {
            InteractionStateProvider* provider = condition.StateProvider();
            if (!provider || Contains(m_dependantOn, provider)) continue;
            m_dependantOn.push_back(provider);
            provider->OnStateChanged.Add(&handler, &StateListener::HandleOnStateChanged);
        }
    }
}

void StateConfiguration::UnBind(StateListener& handler) {
    // The list is emptied as it is taken, so a second UnBind finds nothing to remove.
    for (InteractionStateProvider* provider : std::exchange(m_dependantOn, {})) {
        if (provider) provider->OnStateChanged.Remove(&handler, &StateListener::HandleOnStateChanged);
    }
}
