#include "game/battle/objectives/scene_objects.h"

#include "engine/animation/tween.h"
#include "engine/reflection/reflect.h"
#include "framework/scripting/interaction/interaction_controller.h"

REFLECT(SimpleBarrier, InteractionStateProvider) {
    FIELD(m_openState);
    FIELD(m_closeState);
    FIELD(m_gateRoot);
    FIELD(m_openPosition);
    FIELD(m_closePosition);
    FIELD(m_duration);
    METHOD(TestOpen);
    METHOD(TestClose);
    METHOD(SetOpen);
    METHOD(SetClosed);
}

REFLECT(PopupTrigger, CachedBehaviour) { FIELD(m_groupName); }

void SimpleBarrier::Start() {
    m_defaultState = CurrentState();
    m_controller = GetComponent<InteractionController>();
    if (m_controller) m_controller->OnStateChanged.Add(this, &SimpleBarrier::HandleControllerChange);
}

bool SimpleBarrier::ChangeState(InteractionState* desiredState) {
    if (!InteractionStateProvider::ChangeState(desiredState)) return false;
    if (desiredState == m_openState) {
        TweenLocalPosition(*m_gateRoot, m_openPosition, m_duration);
    } else if (desiredState == m_closeState) {
        TweenLocalPosition(*m_gateRoot, m_closePosition, m_duration, Ease::OutBounce);
    }
    return true;
}

void SimpleBarrier::SetOpen() {
    SetCurrentState(m_openState);
    m_gateRoot->SetLocalPosition(m_openPosition);
}

void SimpleBarrier::SetClosed() {
    SetCurrentState(m_closeState);
    m_gateRoot->SetLocalPosition(m_closePosition);
}

void PopupTrigger::Awake() {
    m_controller = GetComponent<InteractionController>();
    if (m_controller) m_controller->OnStateChanged.Add(this, &PopupTrigger::HandleStateChange);
}

void PopupTrigger::OnDestroy() {
    if (m_controller) m_controller->OnStateChanged.RemoveAll(this);
}
