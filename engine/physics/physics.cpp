/*
 * Answers queries by visiting the colliders on the mask one by one. Casts all end in
 * `SphereCastAll`, a ray being a sphere of radius 0, and `OverlapSphere` makes its own round.
 * Results are gathered afresh for each call.
 */
#include "engine/physics/physics.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "engine/physics/physics_settings.h"
#include "engine/physics/private/simulation.h"

namespace Engine::Physics {

Vector3 Gravity() { return PhysicsSettings::Get().Gravity; }

std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, LayerMask mask) {
    // Gathers and sorts every hit to return one, so it costs no less than `RaycastAll`.
    const std::vector<RaycastHit> hits = RaycastAll(ray, maxDistance, mask);
    return hits.empty() ? std::nullopt : std::optional(hits.front());
}

std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, LayerMask mask) {
    return SphereCastAll(ray, 0, maxDistance, mask);
}

std::vector<RaycastHit> SphereCastAll(const Ray& ray, float radius, float maxDistance, LayerMask mask) {
    std::vector<RaycastHit> hits;
    Simulation::Get().ForEachCollider(mask, [&](Collider& collider, const PlacedShape& shape) {
        // The cast sees only a shape, so the collider is filled in here.
        if (const auto hit = CastSphere(ray, radius, maxDistance, shape)) hits.emplace_back(*hit).collider = &collider;
    });
    // Stable, so hits at equal distances keep the order in which their colliders were visited.
    std::ranges::stable_sort(hits, {}, &RaycastHit::distance);
    return hits;
}

std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, LayerMask mask) {
    const btSphereShape sphere(radius);
    const ShapeAt placed{sphere, ToBullet(center, {})};
    std::vector<Collider*> found;
    Simulation::Get().ForEachCollider(mask, [&](Collider& collider, const PlacedShape& shape) {
        // A cheap test against the bounding box spares most distant colliders the exact one. A
        // centre inside the box is at distance 0 and passes.
        const bool near = Distance(shape.bounds.ClosestPoint(center), center) <= radius;
        if (near && Overlap(placed, shape)) found.push_back(&collider);
    });
    return found;
}

}  // namespace Engine::Physics
