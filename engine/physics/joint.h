#pragma once

#include <memory>
#include <optional>

#include "engine/physics/rigidbody.h"

class btRigidBody;
class btTransform;
class btTypedConstraint;

namespace Engine {

/// Ties the body on its object, while that is dynamic, to another: the one it names, else the nearest above it, else
/// the world. The two do not collide. A joint that breaks is destroyed.
class Joint : public Component {
public:
    /// In the object's own space.
    Vector3 GetAxis() const { return m_axis; }
    /// The joint takes hold anew, with the bodies where they then are.
    void SetAxis(const Vector3& axis);
    /// At 0 it breaks in the next step.
    float BreakForce() const { return m_breakForce; }
    void SetBreakForce(float force) { m_breakForce = force; }

protected:
    /// Fixes the present pose as the joint's pose of rest.
    void TakeHold();

private:
    REFLECTED(Joint);
    friend class Simulation;
    void OnEnable() override;
    void OnDisable() override;
    void Check(ContentCheck& check) const override;

    struct Hold {
        Ref<Rigidbody> body;  ///< None for the world.
        Vector3 position;     ///< Of the joint, from that body and along its axes.
        Quaternion rotation;
    };

    /// The joint's axis is the z axis of both frames.
    virtual std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& own, btRigidBody& other,
                                                              const btTransform& inOwn,
                                                              const btTransform& inOther) const = 0;
    /// Called for each step in which its body is not dynamic.
    virtual void Rest() { m_hold.reset(); }
    Vector3 WorldAnchor() const { return GetTransform().TransformPoint(m_anchor); }
    Quaternion WorldFrame() const { return GetTransform().Rotation() * LookRotation(m_axis); }

    Ref<Rigidbody> m_connectedBody;
    Vector3 m_anchor;
    Vector3 m_axis = Axis::Right;
    float m_breakForce = Infinity;
    std::optional<Hold> m_hold;
};

/// Turns freely about its axis. It takes hold wherever its body is when that becomes dynamic.
class HingeJoint final : public Joint {
private:
    REFLECTED(HingeJoint);
    std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& own, btRigidBody& other, const btTransform& inOwn,
                                                      const btTransform& inOther) const override;
};

/// A rag doll's joint, whose axis runs along the limb. Its limits are measured from the pose in which it wakes.
class BallJoint final : public Joint {
private:
    REFLECTED(BallJoint);
    void Awake() override { TakeHold(); }
    void Rest() override {}
    std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& own, btRigidBody& other, const btTransform& inOwn,
                                                      const btTransform& inOther) const override;

    float m_swing = 45;  ///< Degrees that the axis may lean to any side.
    float m_twist = 20;  ///< Degrees either way about the axis.
};

}  // namespace Engine
