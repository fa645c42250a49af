#pragma once

#include <optional>

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include "engine/physics/private/body_state.h"

namespace Engine {

/// One stretch of time during which a collider is enabled. It outlasts that until the next step, so that what still
/// points to it can tell that it is over.
struct ColliderProxy {
    Collider* collider = nullptr;  ///< None once it is over.
    std::int64_t id = 0;           ///< Counts up, and orders everything that must be the same in every run.
    bool trigger = false;
    bool bound = false;  ///< Whether `body` is up to date.
    BodyState* body = nullptr;

    // As of this step.
    const PlacedShape* shape = nullptr;
    std::optional<std::uint32_t> poseVersion;
    bool changed = true;
    bool present = false;  ///< Whether it meets others.
    int layer = 0;
    Bounds swept;  ///< Around its whole way.
    btDbvtNode* leaf = nullptr;
    btCollisionObject obstacle;

    bool IsDynamic() const { return body && body->dynamic; }
    Vector3 Sweep() const { return body ? body->sweep : Vector3(); }
    /// What a contact with it pushes against.
    btCollisionObject& Solid() { return IsDynamic() ? body->solved : obstacle; }
};

}  // namespace Engine
