/*
 * Gives level objects interaction states that objectives can watch. A barrier turns a state change
 * into movement of its gate, and takes its changes from a controller on the same object. A swipe
 * target goes from inactive to active when its collector reports a change, and Update completes it
 * after a quiet second with enough throwables inside. Both remember in Start the state they began
 * in, which is where Reset returns them.
 */
#include "game/battle/objectives/scene_objects.h"

#include "engine/animation/tween.h"
#include "engine/reflection/reflect.h"
#include "engine/render/camera.h"
#include "framework/scripting/interaction/interaction_controller.h"
#include "game/battle/scene_root.h"
#include "game/combat/throwables/throwable_projectile.h"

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

REFLECT(SwipeTarget, InteractionStateProvider) {
    FIELD(m_inactiveState);
    FIELD(m_activeState);
    FIELD(m_completeState);
    FIELD(m_uiWidget);
    FIELD(m_uiCounter);
    FIELD(m_uiProgress);
    FIELD(m_numRequired);
}

void SwipeTarget::Start() {
    if (SceneRoot* root = SceneRoot::Instance()) root->AddTarget(*this);
    // Read before the collector can report anything, so that Reset goes back to the state set in
    // the scene.
    m_defaultState = CurrentState();
    m_collector = GetComponentInChildren<ThrowableCollector>();
    if (m_collector) m_collector->OnQuantityChanged.Add(this, &SwipeTarget::HandleQuantityChanged);
    if (m_uiWidget) {
        m_uiWidget->SetCamera(Camera::Main());
        m_uiRectTransform = m_uiWidget->GetComponent<RectTransform>();
    }
    ShowProgress(0);
}

void SwipeTarget::OnDestroy() {
    // Availability is asked first, since the root may be gone already when a level is torn down.
    if (SceneRoot::Available()) SceneRoot::Instance()->RemoveTarget(*this);
}

void SwipeTarget::ShowProgress(int count) {
    // Extra throwables do not show: 5 collected with 3 needed reads "3/3" with a full bar.
    count = std::clamp(count, 0, m_numRequired);
    if (m_uiCounter) m_uiCounter->SetText(Format("{0}/{1}", count, m_numRequired));
    if (m_uiProgress) m_uiProgress->SetFillAmount(m_numRequired != 0 ? static_cast<float>(count) / m_numRequired : 0);
}

void SwipeTarget::HandleQuantityChanged(ThrowableCollector& collector) {
    const int count = CountOf(collector.Throwables());
    // Arrivals beyond the number needed do not put the completion off.
    if (count <= m_numRequired) m_delayTimer = 0;
    // Only an inactive target wakes up here; a completed one stays completed until Reset.
    if (CurrentState() == m_inactiveState) ChangeState(m_activeState);
    ShowProgress(count);
}

void SwipeTarget::Update() {
    m_delayTimer += Time::DeltaTime();
    // With 3 needed, the third arrival restarts the timer and completion follows a second later,
    // even if a fourth lands in between.
    if (CurrentState() == m_activeState && m_delayTimer >= 1 && m_collector &&
        CountOf(m_collector->Throwables()) >= m_numRequired) {
        // The state changes before the collector is emptied, so a quantity report caused by the
        // emptying finds the target completed and cannot activate it again.
        ChangeState(m_completeState);
        if (m_uiWidget) m_uiWidget->GetGameObject().SetActive(false);
        m_collector->Empty();
    }
    if (m_uiRectTransform) {
        if (const Camera* camera = Camera::Main())
            m_uiRectTransform->GetTransform().SetRotation(LookRotation(camera->GetTransform().Forward()));
    }
}

void SwipeTarget::Reset() {
    // Emptying comes first: if it reports a new quantity, the state and counter that the handler
    // sets are overwritten below.
    if (m_collector) m_collector->Empty();
    SetCurrentState(m_defaultState);
    ShowProgress(0);
    if (m_uiWidget) m_uiWidget->GetGameObject().SetActive(true);
}

REFLECT(PopupTrigger, CachedBehaviour) { FIELD(m_groupName); }

void SimpleBarrier::Start() {
    m_defaultState = CurrentState();
    m_controller = GetComponent<InteractionController>();
    if (m_controller) m_controller->OnStateChanged.Add(this, &SimpleBarrier::HandleControllerChange);
}

bool SimpleBarrier::ChangeState(InteractionState* desiredState) {
    // A change that the base class refuses leaves the gate where it is.
    if (!InteractionStateProvider::ChangeState(desiredState)) return false;
    if (desiredState == m_openState) {
        TweenLocalPosition(*m_gateRoot, m_openPosition, m_duration);
    } else if (desiredState == m_closeState) {
        TweenLocalPosition(*m_gateRoot, m_closePosition, m_duration, Ease::OutBounce);
    }
    return true;
}

// Goes round ChangeState, so the gate jumps into place without a tween.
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

// Takes back the subscription made in Awake, so that the controller keeps no handler of a
// destroyed trigger.
void PopupTrigger::OnDestroy() {
    if (m_controller) m_controller->OnStateChanged.RemoveAll(this);
}
