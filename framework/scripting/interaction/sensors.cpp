/*
 * Two providers that turn what happens in the scene into state changes. The trigger sensor keeps a
 * running count of the colliders inside it and compares that with a threshold on every enter and
 * exit. The look-at sensor keeps no count and tests its screen position every frame. Both rely on
 * ChangeState refusing the current state, so listeners hear only real changes.
 */
#include "framework/scripting/interaction/sensors.h"

#include "engine/assets/content_check.h"
#include "engine/device/screen.h"
#include "engine/physics/collider.h"
#include "engine/reflection/reflect.h"
#include "engine/render/camera.h"

REFLECT(InteractionSensor, InteractionStateProvider) {
    FIELD(m_enterState);
    FIELD(m_exitState);
    FIELD(m_count);
    FIELD(m_tagList);
    FIELD(m_objects);
}

void InteractionSensor::Reset() {
    m_entered = 0;
    // Set directly, so listeners are not told. Colliders still inside are no longer counted until
    // they enter again.
    SetCurrentState(m_exitState);
}

bool InteractionSensor::Counts(const Collider& collider) const {
    const auto holdsIt = [&](const Transform* object) { return object && collider.GetTransform().IsChildOf(*object); };
    // A listed object counts whatever its tag, but the list narrows nothing while there are no
    // tags.
    return FindIf(m_objects, holdsIt) || m_tagList.empty() || Contains(m_tagList, collider.Tag());
}

void InteractionSensor::OnTriggerEnter(Collider& other) {
    // With a count of 2, the first collider gives 1 and changes nothing, the second gives 2 and
    // enters, and a third asks again and is refused.
    if (Counts(other) && ++m_entered >= m_count) ChangeState(m_enterState);
}

void InteractionSensor::OnTriggerExit(Collider& other) {
    if (Counts(other) && --m_entered < m_count) ChangeState(m_exitState);
    // A collider that was inside during a Reset takes the count to -1 when it leaves; kept, that
    // would demand one extra collider later.
    m_entered = std::max(m_entered, 0);
}

void InteractionSensor::DrawGizmos(Gizmos& gizmos) {
    InteractionStateProvider::DrawGizmos(gizmos);
    if (const Collider* volume = GetComponent<Collider>()) {
        const Bounds bounds = volume->WorldBounds();
        gizmos.Tint = Color::Blue;
        gizmos.WireBox(bounds.center, bounds.Size());
    }
}

REFLECT(InteractionLookAtSensor, InteractionStateProvider) {
    FIELD(m_lookingAwayStateIndex);
    FIELD(m_lookingAtStateIndex);
    FIELD(m_visibleSectionStart);
    FIELD(m_visibleSectionEnd);
}

void InteractionLookAtSensor::Check(ContentCheck& check) const {
    if (!HasIndex(m_availableStates, m_lookingAwayStateIndex) || !HasIndex(m_availableStates, m_lookingAtStateIndex)) {
        check.Problem("both of a look-at sensor's indexes must lie within m_availableStates");
    }
}

bool InteractionLookAtSensor::IsLookedAt() const {
    const Camera* camera = Camera::Main();
    if (!camera) return false;
    const Vector3 onScreen = camera->WorldToScreenPoint(GetTransform().Position());
    const float width = Screen::Size().x;
    // A point behind the camera has no positive z and is ruled out first. On a screen 1920 wide,
    // the default band runs from 480 to 1440.
    return onScreen.z > 0 && onScreen.x >= m_visibleSectionStart * width && onScreen.x <= m_visibleSectionEnd * width;
}
