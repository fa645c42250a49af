/*
 * Runs a state machine whose states each have a configuration of events and transitions. A change
 * in a watched provider reaches `Evaluate` through `m_listener`, and `EvaluateTimed` runs every
 * frame; both pass their target to the virtual `RequestState`, which goes through
 * `EnterConfiguration`. One controller is itself the provider of the state, the other hands the
 * state on to `m_provider`. `MapStates` has to come before any request, because only mapped states
 * can be entered.
 */
#include "framework/scripting/interaction/interaction_controller.h"

#include "engine/assets/content_check.h"
#include "engine/reflection/reflect.h"

namespace {
constexpr std::string_view BadConfiguration = "each state configuration needs a state of its own";
}

InteractionMachine::InteractionMachine() {
    // The callback holds this machine's address, so a copied or moved machine would still call the
    // old one.
    m_listener.changed = [this] { Evaluate(); };
}

void InteractionMachine::MapStates(const SceneElement& owner) {
    for (StateConfiguration& configuration : m_stateConfigurations) {
        // The map points into `m_stateConfigurations`, so that vector must not grow or be
        // reordered afterwards. A null or repeated state ends the mapping, and the configurations
        // after it cannot be entered.
        if (!configuration.State() || !m_stateMapping.emplace(configuration.State(), &configuration).second) {
            return Log::Error("{0}: {1}", owner.Path(), BadConfiguration);
        }
    }
}

void InteractionMachine::CheckStates(ContentCheck& check) const {
    std::vector<const InteractionState*> states;
    for (const StateConfiguration& configuration : m_stateConfigurations) {
        if (!configuration.State() || Contains(states, configuration.State())) check.Problem(BadConfiguration);
        states.push_back(configuration.State());
    }
    // Runs only once the list of states is complete, since a transition may lead to a state
    // configured further down.
    const auto checkTargets = [&](const StateConfiguration& configuration) {
        for (const StateTransition& transition : configuration.Transitions()) {
            if (!Contains(states, transition.GotoState())) check.Problem("a transition leads to no configured state");
        }
    };
    std::ranges::for_each(m_stateConfigurations, checkTargets);
    checkTargets(m_anyStateConfiguration);
}

bool InteractionMachine::EnterConfiguration(InteractionState& state, Log::Level missingLevel) {
    // Looked up before anything is left, so an unknown state keeps the current configuration and
    // its bindings.
    StateConfiguration** configuration = FindValue(m_stateMapping, &state);
    if (!configuration) {
        Log::Write(missingLevel, Format("No state configuration for state {0}", state));
        return false;
    }
    LeaveConfiguration();
    m_currentConfig = *configuration;
    m_currentConfig->Reset();
    m_currentConfig->Bind(m_listener);
    // Comes last because the events may request another state and so re-enter this method, which
    // must then find the new configuration current and bound.
    m_currentConfig->Events().Invoke();
    return true;
}

void InteractionMachine::LeaveConfiguration() {
    if (m_currentConfig) std::exchange(m_currentConfig, nullptr)->UnBind(m_listener);
}

void InteractionMachine::BindAnyState() {
    // Unbinding first keeps a repeated reset from binding the listener twice.
    m_anyStateConfiguration.UnBind(m_listener);
    m_anyStateConfiguration.Bind(m_listener);
}

void InteractionMachine::UnBindAll() {
    LeaveConfiguration();
    m_anyStateConfiguration.UnBind(m_listener);
}

void InteractionMachine::Evaluate() {
    InteractionState* next = m_currentConfig ? m_currentConfig->Evaluate() : nullptr;
    // The current state's own transitions take precedence; these are asked only if those give no
    // target.
    if (!next) next = m_anyStateConfiguration.Evaluate();
    if (next) RequestState(next);
}

void InteractionMachine::EvaluateTimed() {
    if (InteractionState* next = m_currentConfig ? m_currentConfig->EvaluateTimed() : nullptr) RequestState(next);
    // Asked even if the line above has just changed the state, so one frame can make two requests,
    // and this one comes last.
    if (InteractionState* next = m_anyStateConfiguration.EvaluateTimed()) RequestState(next);
}

REFLECT(InteractionController, InteractionStateProvider) {
    FIELD(m_startState);
    FIELD(m_anyStateConfiguration);
    FIELD(m_stateConfigurations);
    METHOD(RequestState);
}

void InteractionController::Check(ContentCheck& check) const {
    CheckStates(check);
    const auto isStart = [this](const StateConfiguration& each) { return each.State() == m_startState; };
    // Having no start state is allowed: `ChangeState` refuses null, and the controller then starts
    // in no state.
    if (m_startState && !FindIf(m_stateConfigurations, isStart)) check.Problem("the start state has no configuration");
}

InteractionStateProvider::StateList InteractionController::AvailableStates() {
    StateList states;
    for (const StateConfiguration& configuration : m_stateConfigurations) states.push_back(configuration.State());
    return states;
}

bool InteractionController::ChangeState(InteractionState* desiredState) {
    if (!desiredState || desiredState == CurrentState()) return false;
    if (!EnterConfiguration(*desiredState, Log::Level::Warning)) return false;
    // The new configuration's events have already run by now, so they come before the watchers
    // hear of the change.
    StateChanged();
    return true;
}

void InteractionController::Reset() {
    // Makes the current state null, so that `ChangeState` enters the start state afresh, events
    // included, even if it was already current.
    LeaveConfiguration();
    ChangeState(m_startState);
    BindAnyState();
}

REFLECT(InteractionStateController, Component) {
    FIELD(m_provider);
    FIELD(m_anyStateConfiguration);
    FIELD(m_stateConfigurations);
    METHOD(RequestState);
    METHOD(Reset);
}

void InteractionStateController::Check(ContentCheck& check) const {
    CheckStates(check);
    if (!m_provider && !IsTemplate()) check.Problem("an InteractionStateController needs an m_provider");
}

bool InteractionStateController::RequestState(InteractionState* state) {
    if (!state || state == m_provider->CurrentState()) return false;
    if (!EnterConfiguration(*state, Log::Level::Error)) return false;
    // The new configuration is bound by now, so a transition that watches this very provider can
    // react to the change.
    m_provider->ChangeState(state);
    if (m_provider->RepaintInspector) m_provider->RepaintInspector();
    return true;
}

void InteractionStateController::Reset() {
    // The provider keeps its state; until the next request only the any-state transitions are
    // tested.
    LeaveConfiguration();
    BindAnyState();
}
