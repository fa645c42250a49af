#pragma once

#include <optional>
#include <vector>

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/physics/private/placed_shape.h"
#include "engine/physics/rigidbody.h"

namespace Engine {

inline constexpr float Friction = 0.75f;

/// A body as the solver sees it. Each step fills it from the component and its transform and then writes the result
/// back, so game code may change either at any time between steps.
struct BodyState {
    explicit BodyState(Rigidbody& body);

    // The parts of a step, in order. All but the first and the last are for dynamic bodies only.

    void Begin();
    /// Counts a solid collider towards the centre of mass and the inertia, which are those of a box around them all.
    void Include(const ShapeAt& shape);
    void Load(const Vector3& gravity);
    void Integrate(const Vector3& gravity);
    void StorePose();
    /// Takes back the part of the step after `reach`.
    void StopShort();
    void End();

    Rigidbody& owner;
    btRigidBody solved;  ///< At the centre of mass.
    bool dynamic = false;
    int depth = 0;  ///< In the hierarchy.
    std::vector<const BodyState*> joinedTo;

    Vector3 moved;    ///< By `MovePosition` since the last step.
    Vector3 sweep;    ///< The way along which this step looks for contacts, ending where the body is.
    float reach = 1;  ///< The share of the sweep before its first impact.
    Vector3 stride;   ///< How far the last step took it,
    Vector3 end;      ///< and where to.

private:
    Vector3 HalfStepOf(const Vector3& gravity) const;

    btTransform m_frame;
    std::optional<Bounds> m_solid;  ///< In that frame.
    btVector3 m_centerOfMass;
    Vector3 m_start;
};

}  // namespace Engine
