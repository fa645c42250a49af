/*
 * Drives a platform through the cycle inactive, open, active, close and back to inactive. Entering
 * a state sets animator triggers and restarts the timer, while Update polls the animation or the
 * timer to move on. Destruction leads to a separate state outside that cycle. Group controllers
 * use the same cycle through Activate and Deactivate, and hear of its end through the completion
 * event.
 */
#include "game/combat/forts/popup_platform.h"

#include "engine/animation/animator.h"
#include "engine/reflection/reflect.h"
#include "framework/core/extension_methods.h"
#include "framework/scripting/interaction/interaction_controller.h"
#include "game/combat/destructable.h"

REFLECT(PopupPlatform, InteractionStateProvider) {
    FIELD(m_openState);
    FIELD(m_closeState);
    FIELD(m_activeState);
    FIELD(m_inactiveState);
    FIELD(m_destroyedState);
    FIELD(m_upTime);
    FIELD(m_downTime);
    FIELD(m_destructable);
    FIELD(m_autoMode);
    FIELD(m_lowMode);
    METHOD(Open);
    METHOD(Close);
}

bool PopupPlatform::Open() {
    if (!Available()) return false;
    ChangeState(m_openState);
    return true;
}

bool PopupPlatform::Close() {
    ChangeState(m_closeState);
    return true;
}

// Without the first test, an unassigned inactive state would equal a missing current state and the
// platform would count as available.
bool PopupPlatform::Available() const { return m_inactiveState && CurrentState() == m_inactiveState; }

InteractionStateProvider::StateList PopupPlatform::AvailableStates() {
    // The list is cached, but built anew for as long as the active state is unassigned.
    if (m_availableStates.empty() || !m_activeState) {
        m_availableStates = {m_openState, m_closeState, m_inactiveState, m_activeState, m_destroyedState};
    }
    return m_availableStates;
}

void PopupPlatform::Reset() {
    // SetCurrentState is used in place of ChangeState so that no completion is raised by a reset.
    SetCurrentState(m_inactiveState);
    if (m_animator) m_animator->SetTrigger("reset");
}

void PopupPlatform::Start() {
    m_animator = GetComponent<Engine::Animator>();
    OnStateChanged.Add(this, &PopupPlatform::HandleStateChanged);
    if (m_destructable) {
        m_destructable->OnDestroyed.Add(this, &PopupPlatform::HandleDestroyed);
        m_destructable->OnReset.Add(this, &PopupPlatform::HandleReset);
    }
    m_controller = GetComponent<InteractionController>();
    if (m_controller) m_controller->OnStateChanged.Add(this, &PopupPlatform::HandleStateChanged);
    Reset();
}

void PopupPlatform::OnDestroy() {
    OnStateChanged.RemoveAll(this);
    if (m_destructable) m_destructable->OnDestroyed.RemoveAll(this);
}

void PopupPlatform::HandleDestroyed(IDestructable& destructable, Transform*) {
    // The cast brings both pointers to the same base type, so that they compare as the same
    // object.
    if (&destructable == static_cast<IDestructable*>(m_destructable.Get())) ChangeState(m_destroyedState);
}

bool PopupPlatform::Showing(std::string_view tag) const {
    return m_animator && ExtensionMethods::IsCurrentAnimation(*m_animator, tag);
}

bool PopupPlatform::Finished(std::string_view tag) const {
    return m_animator && ExtensionMethods::AnimationComplete(*m_animator, tag);
}

void PopupPlatform::HandleStateChanged(InteractionState* state) {
    if (!state) return;
    if (state == m_inactiveState) {
        m_timer = 0;
        // Reaching the bottom completes the turn, whether the platform sank by timer or by
        // request.
        m_onComplete(*this);
    } else if (state == m_openState) {
        m_timer = 0;
        if (m_animator) m_animator->SetTrigger(OpenTrigger());
    } else if (state == m_activeState) {
        m_timer = 0;
    } else if (state == m_closeState) {
        m_timer = 0;
        // The close animation is triggered only from the open one. Showing is false without an
        // animator, so the pointer needs no check of its own.
        if (Showing(c_openTag)) m_animator->SetTrigger(CloseTrigger());
    } else if (state == m_destroyedState) {
        if (Showing(c_openTag)) m_animator->SetTrigger(CloseTrigger());
        // Completion is raised at once, without waiting for the sinking, so a group can move on.
        m_onComplete(*this);
    }
}

void PopupPlatform::Update() {
    InteractionState* state = CurrentState();
    if (!state) return;
    if (state == m_openState) {
        if (Finished(c_openTag)) {
            OnOpen(*this);
            ChangeState(m_activeState);
        }
    } else if (state == m_activeState) {
        m_timer += Time::DeltaTime();
        // With the default of 2 seconds, the platform begins to sink on the first frame that takes
        // the timer past 2.
        if (m_autoMode && m_timer > m_upTime) ChangeState(m_closeState);
    } else if (state == m_closeState) {
        // A platform closed before its rise began to show is still in the reset pose, so that tag
        // also counts as down.
        if (Finished(c_closedTag) || Finished(c_resetTag)) {
            OnClosed(*this);
            ChangeState(m_inactiveState);
        }
    } else if (state == m_inactiveState) {
        m_timer += Time::DeltaTime();
        // The destroyed state has no branch here, so auto mode does not raise a destroyed
        // platform; a reset brings it back to inactive.
        if (m_autoMode && m_timer > m_downTime) ChangeState(m_openState);
    }
}
