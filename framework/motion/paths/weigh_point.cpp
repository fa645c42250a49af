/*
 * Tests a place against a marker's circle on the ground, and draws the marker while it is
 * selected.
 */
#include "framework/motion/paths/weigh_point.h"

#include "engine/reflection/reflect.h"
#include "framework/scripting/interaction/interaction_state_provider.h"

REFLECT(WeighPoint, CachedBehaviour) { FIELD(Radius); }

bool WeighPoint::IsInside(const Vector3& place) const {
    const Vector3 away = position() - place;
    // Height is left out, and comparing squares spares a square root. A place exactly on the rim
    // is outside.
    return away.x * away.x + away.z * away.z < Radius * Radius;
}

void WeighPoint::DrawGizmos(Gizmos& gizmos) {
    if (!InteractionStateProvider::IsSelected(*this)) return;
    gizmos.Tint = {0, 0.6f, 0.6f, 0.5f};
    gizmos.Sphere(position(), 5);
    gizmos.Tint.a = 0.8f;
    gizmos.WireSphere(position(), 5);
}
