#pragma once

#include <memory>
#include <optional>

#include <BulletCollision/CollisionShapes/btConvexShape.h>

#include "engine/physics/collider.h"
#include "engine/physics/private/bullet_maths.h"

namespace Engine {

/// A convex shape somewhere in the world.
struct ShapeAt {
    const btConvexShape& shape;
    btTransform pose;

    ShapeAt Shifted(const Vector3& by) const {
        return {shape, btTransform(pose.getBasis(), pose.getOrigin() + ToBullet(by))};
    }
};

/// A collider's shape at its object's scale and pose.
struct PlacedShape {
    std::unique_ptr<btConvexShape> convex;
    Vector3 scale;
    float thickness = 0;  ///< Half its least extent.
    btTransform pose;
    Bounds bounds;
    std::uint32_t poseVersion = 0;

    operator ShapeAt() const { return {*convex, pose}; }
};

/// The shortest way between two shapes.
struct Gap {
    float width;     ///< Negative where they overlap by less than their margins.
    Vector3 normal;  ///< From the second to the first.
    Vector3 point;   ///< On the second.
};

Bounds BoundsOf(const ShapeAt& at);
/// None where they overlap by more than their margins. A round shape's margin is its radius.
std::optional<Gap> GapBetween(const ShapeAt& a, const ShapeAt& b);
bool Overlap(const ShapeAt& a, const ShapeAt& b);

/// Where `moving` first touches `still` as it slides along a unit direction; none if it starts inside. The hit names no
/// collider.
std::optional<RaycastHit> Sweep(const ShapeAt& moving, const Vector3& direction, float maxDistance,
                                const ShapeAt& still);
std::optional<RaycastHit> CastSphere(const Ray& ray, float radius, float maxDistance, const PlacedShape& target);

}  // namespace Engine
