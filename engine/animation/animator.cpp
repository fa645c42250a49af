/*
 * Runs a state machine whose states play clips. Moving on enters the first state if none plays
 * yet, takes the first transition that is open, and then advances the playback of whichever state
 * is current. Triggers and parameters are only stored when they are set, and take effect there.
 */
#include "engine/animation/animator.h"

#include "engine/base/containers.h"
#include "engine/base/log.h"
#include "engine/reflection/reflect.h"

namespace Engine {

REFLECT(Animator, Animated) {
    FIELD_AS(m_controller, "controller");
    METHOD(SetTrigger);
}

void Animator::OnDisable() {
    Animated::OnDisable();
    // If the object is still active, only the component was disabled, so its state, triggers and
    // parameters stay for when it is enabled again.
    if (GetGameObject().ActiveInHierarchy()) return;
    m_state = nullptr;
    m_playback.Clear();
    m_triggers.clear();
    m_parameters.clear();
}

void Animator::Check(ContentCheck& check) const {
    if (!m_controller) return;
    for (const AnimatorController::State& state : m_controller->States()) {
        if (state.clip) ClipPlayback::CheckFit(*state.clip, GetGameObject(), check);
    }
}

void Animator::SetTrigger(std::string_view name) { m_triggers.emplace(name); }

void Animator::SetFloat(std::string_view name, float value) { m_parameters[std::string(name)] = value; }

float Animator::GetFloat(std::string_view name) const {
    const float* value = FindValue(m_parameters, name);
    return value ? *value : 0;
}

void Animator::Play(std::string_view name, float normalizedTime) {
    const AnimatorController::State* state = m_controller ? m_controller->FindState(name) : nullptr;
    if (!state) return Log::Warning("{0}: the animator has no state \"{1}\"", Path(), name);
    // With a clip of 2 seconds, 0.5 starts at 1 second. There is no fade, and waiting triggers
    // stay set.
    Enter(*state, state->clip ? normalizedTime * state->clip->Length() : 0, 0);
}

void Animator::Advance(float seconds) {
    if (!StateOrFirst()) return;
    if (!m_state) Enter(*StateOrFirst(), 0, 0);

    for (const AnimatorController::Transition& transition : m_controller->Transitions()) {
        // A transition to an unknown state is passed over and leaves its trigger set.
        const AnimatorController::State* next = CanTake(transition) ? m_controller->FindState(transition.to) : nullptr;
        if (!next) continue;
        m_triggers.erase(transition.trigger);
        // A state that is left before it ever showed still gives the pose that the next one starts from.
        if (m_playback.IsFresh()) m_playback.Pose();
        Enter(*next, 0, transition.fade);
        break;
    }
    // A parameter that was never set counts as 0, so a state with a `speedBy` plays at speed 0
    // until that parameter is given a value.
    m_playback.Advance(seconds, m_state->speed * (m_state->speedBy.empty() ? 1 : GetFloat(m_state->speedBy)));
}

AnimatorStateInfo Animator::CurrentState() const {
    const AnimatorController::State* state = StateOrFirst();
    if (!state) return {};
    return {state->name, state->tag, m_state ? m_playback.NormalizedTime() : 0};
}

const AnimatorController::State* Animator::StateOrFirst() const {
    if (!m_controller || m_controller->States().empty()) return nullptr;
    return m_state ? m_state : &m_controller->States().front();
}

bool Animator::CanTake(const AnimatorController::Transition& transition) const {
    // Bound by position, so these names must follow the order of the members.
    const auto& [from, to, trigger, ifSet, unlessSet, fade] = transition;
    // From any state, only a trigger starts the present state again; a condition that lasts would do so for ever.
    if (from.empty() ? trigger.empty() && to == m_state->name : from != m_state->name) return false;
    // Without any condition, the transition waits until the state's clip has reached its end.
    if (trigger.empty() && ifSet.empty() && unlessSet.empty()) {
        return !m_playback.IsFresh() && m_playback.NormalizedTime() >= 1;
    }
    return (trigger.empty() || m_triggers.contains(trigger)) && (ifSet.empty() || GetBool(ifSet)) &&
           (unlessSet.empty() || !GetBool(unlessSet));
}

void Animator::Enter(const AnimatorController::State& state, float time, float fade) {
    // Points into the controller's list of states, which must therefore stay in place while the
    // state is current.
    m_state = &state;
    m_playback.Start(state.clip, GetGameObject(), time, fade);
}

}  // namespace Engine
