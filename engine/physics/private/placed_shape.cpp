/*
 * Answers distance, overlap and cast questions about convex shapes, all of them built on
 * `GapBetween`. `Sweep` asks it again after each advance until the shapes all but touch, and
 * `CastSphere` is a sweep of a ball that first rules out targets whose bounds the ray misses.
 */
#include "engine/physics/private/placed_shape.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

namespace Engine {
namespace {

constexpr float TouchDistance = 1e-3f;
constexpr int MaxAdvances = 32;

// Narrows the stretch of the ray that lies within the box on every axis so far. An offset of 5, an
// extent of 1 and a direction of 0.5 give 10 ± 2, so 8 to 12.
bool RayMeetsBox(const Ray& ray, float maxDistance, const Bounds& box) {
    float enter = 0;
    float leave = maxDistance;
    for (int axis = 0; axis < 3; ++axis) {
        const float offset = box.center[axis] - ray.origin[axis];
        // Dividing by zero could give NaN here; a ray parallel to these faces is either between
        // them all the way or never.
        if (ray.direction[axis] == 0) {
            if (std::abs(offset) > box.extents[axis]) return false;
            continue;
        }
        const float middle = offset / ray.direction[axis];
        const float half = box.extents[axis] / std::abs(ray.direction[axis]);
        enter = std::max(enter, middle - half);
        leave = std::min(leave, middle + half);
    }
    return enter <= leave;
}

}  // namespace

Bounds BoundsOf(const ShapeAt& at) {
    btVector3 min, max;
    at.shape.getAabb(at.pose, min, max);
    return Bounds::FromMinMax(FromBullet(min), FromBullet(max));
}

std::optional<Gap> GapBetween(const ShapeAt& a, const ShapeAt& b) {
    btGjkEpaSolver2::sResults found;
    const btVector3 guess = a.pose.invXform(b.pose.getOrigin()) * -1;
    if (!btGjkEpaSolver2::Distance(&a.shape, a.pose, &b.shape, b.pose, guess, found)) return std::nullopt;
    const Vector3 normal = FromBullet(a.pose.getBasis() * found.normal);
    // Bullet measures between the cores without their margins. Cores 0.1 apart with margins of
    // 0.04 each leave a width of 0.02; at 0.05 apart it is -0.03. The witness point moves out by
    // the second margin for the same reason.
    return Gap{found.distance - a.shape.getMargin() - b.shape.getMargin(), normal,
               FromBullet(found.witnesses[1]) + normal * b.shape.getMargin()};
}

bool Overlap(const ShapeAt& a, const ShapeAt& b) {
    const std::optional<Gap> gap = GapBetween(a, b);
    // No gap means an overlap deeper than the margins, not a failure to be ignored.
    return !gap || gap->width <= 0;
}

// Bullet's own casts stop some hundredths short and give rough points, so this advances on its exact distances: no
// convex shape lies nearer than the plane through its closest point.
std::optional<RaycastHit> Sweep(const ShapeAt& moving, const Vector3& direction, float maxDistance,
                                const ShapeAt& still) {
    std::optional<Gap> gap = GapBetween(moving, still);
    if (!gap || gap->width < 0) return std::nullopt;

    float travelled = 0;
    for (int i = 0; i < MaxAdvances; ++i) {
        const float closing = -Dot(direction, gap->normal);
        // Moving away or along the surface can never close the gap. Written as a negation, the
        // test also rejects NaN.
        if (!(closing > MinLength)) return std::nullopt;
        // A gap of 2 closed at 0.5 per unit allows an advance of 4 without passing the plane.
        const float advance = gap->width / closing;
        travelled += advance;
        if (travelled > maxDistance) return std::nullopt;

        const std::optional<Gap> next = GapBetween(moving.Shifted(direction * travelled), still);
        // The advance went too deep to measure, so the hit is put on the last known plane, moved
        // sideways by as much as the shape was.
        if (!next)
            return RaycastHit{nullptr, gap->point + ProjectOnPlane(direction * advance, gap->normal), gap->normal,
                              travelled};
        if (next->width < TouchDistance) return RaycastHit{nullptr, next->point, next->normal, travelled};
        gap = next;
    }
    return std::nullopt;
}

std::optional<RaycastHit> CastSphere(const Ray& ray, float radius, float maxDistance, const PlacedShape& target) {
    if (!IsFinite(ray.origin + ray.direction + target.bounds.center)) return std::nullopt;
    if (!RayMeetsBox(ray, maxDistance, {target.bounds.center, target.bounds.extents + radius})) return std::nullopt;
    const btSphereShape sphere(radius);
    return Sweep({sphere, ToBullet(ray.origin, {})}, ray.direction, maxDistance, target);
}

}  // namespace Engine
