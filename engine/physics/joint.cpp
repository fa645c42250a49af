/*
 * Registers joints with the simulation while they are enabled and builds their Bullet constraints.
 * `TakeHold` records where the joint sits relative to the other body, or to the world. The
 * subclasses' `MakeConstraint` then joins two bodies at the frames it is given, as a hinge or as a
 * cone with limits.
 */
#include "engine/physics/joint.h"

#include <BulletDynamics/ConstraintSolver/btConeTwistConstraint.h>
#include <BulletDynamics/ConstraintSolver/btHingeConstraint.h>

#include "engine/assets/content_check.h"
#include "engine/physics/private/simulation.h"
#include "engine/reflection/reflect.h"

namespace Engine {

REFLECT(Joint, Component) {
    FIELD_AS(m_connectedBody, "connectedBody");
    FIELD_AS(m_anchor, "anchor");
    FIELD_AS(m_axis, "axis");
    FIELD_AS(m_breakForce, "breakForce");
}

void Joint::OnEnable() { Simulation::Get().Add(*this); }
void Joint::OnDisable() { Simulation::Get().Remove(*this); }

void Joint::Check(ContentCheck& check) const {
    if (!GetComponent<Rigidbody>()) check.Problem("a joint needs a Rigidbody on its object");
    if (m_connectedBody && m_connectedBody == GetComponent<Rigidbody>()) check.Problem("a joint needs another body");
}

void Joint::SetAxis(const Vector3& axis) {
    m_axis = axis;
    // The old hold was measured with the old axis.
    m_hold.reset();
}

void Joint::TakeHold() {
    Rigidbody* body = m_connectedBody;
    // A named body comes first. Otherwise the search starts at the parent, so that it cannot find
    // the body on the joint's own object.
    if (const Transform* parent = GetTransform().Parent(); parent && !body) {
        body = parent->GetComponentInParent<Rigidbody>();
    }
    // Without a body the rotation is the identity and the origin is zero, which leaves the hold in
    // world space. With an unturned body at (5, 0, 0), an anchor at (7, 1, 0) is held at (2, 1,
    // 0).
    const Quaternion toBody = body ? Inverse(body->Rotation()) : Quaternion();
    m_hold = Hold{body, toBody * (WorldAnchor() - (body ? body->Position() : Vector3())), toBody * WorldFrame()};
}

REFLECT(HingeJoint, Joint) {}

std::unique_ptr<btTypedConstraint> HingeJoint::MakeConstraint(btRigidBody& own, btRigidBody& other,
                                                              const btTransform& inOwn,
                                                              const btTransform& inOther) const {
    // Bullet's hinge turns about z, which is the joint's axis in both frames, so they pass
    // unchanged.
    return std::make_unique<btHingeConstraint>(own, other, inOwn, inOther);
}

REFLECT(BallJoint, Joint) {
    FIELD_AS(m_swing, "swing");
    FIELD_AS(m_twist, "twist");
}

std::unique_ptr<btTypedConstraint> BallJoint::MakeConstraint(btRigidBody& own, btRigidBody& other,
                                                             const btTransform& inOwn,
                                                             const btTransform& inOther) const {
    // Bullet twists about x.
    const btTransform xAlongAxis = ToBullet({}, FromToRotation(Axis::Right, Axis::Forward));
    // Multiplying on the right turns each frame about its own origin, which lays its x along the
    // joint's axis and keeps the anchor in place.
    auto cone = std::make_unique<btConeTwistConstraint>(own, other, inOwn * xAlongAxis, inOther * xAlongAxis);
    // Equal swing limits both ways make the cone round. Bullet takes radians.
    cone->setLimit(m_swing * DegToRad, m_swing * DegToRad, m_twist * DegToRad);
    return cone;
}

}  // namespace Engine
