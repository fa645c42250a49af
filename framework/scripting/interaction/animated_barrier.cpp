/*
 * Holds the gate at the start of its opening animation by keeping the animator disabled, and lets
 * it move by enabling the animator on entering the open state. Calls to `OpenBarrier` and changes
 * of the controller both go through `ChangeState`.
 */
#include "framework/scripting/interaction/animated_barrier.h"

#include "engine/assets/content_check.h"
#include "engine/reflection/reflect.h"

REFLECT(AnimatedBarrier, InteractionStateProvider) {
    FIELD(m_closedState);
    FIELD(m_openState);
    METHOD(OpenBarrier);
}

void AnimatedBarrier::Check(ContentCheck& check) const {
    if (!GetComponent<Animator>()) check.Problem("a barrier needs an Animator beside it");
}

void AnimatedBarrier::Awake() {
    // Read before the call to `Reset`, which writes it back as the current state.
    m_defaultState = CurrentState();
    m_animator = GetComponent<Animator>();
    m_controller = GetComponent<InteractionController>();
    if (m_controller) m_controller->OnStateChanged.Add(this, &AnimatedBarrier::HandleStateChange);
    Reset();
}

void AnimatedBarrier::Reset() {
    // A level resets its inactive objects too, and one that has never woken is still as it was authored.
    if (!m_animator) return;
    SetCurrentState(m_defaultState);
    m_animator->Play("open_gate");
    // Advancing by 0 applies the start of the clip without moving on, and disabling the animator
    // then holds the gate there.
    m_animator->Advance(0);
    m_animator->SetEnabled(false);
}

bool AnimatedBarrier::ChangeState(InteractionState* state) {
    if (!InteractionStateProvider::ChangeState(state)) return false;
    if (state == m_openState) m_animator->SetEnabled(true);
    return true;
}
