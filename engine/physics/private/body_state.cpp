/*
 * Carries one rigidbody through a physics step by way of a Bullet body whose origin is the centre
 * of mass. `Begin` takes the pose and clears the last step's data, `Include` grows a box around
 * the solid colliders, and `Load` turns that box, the velocities and the forces into solver input.
 * Once the solver has changed the velocities, `Integrate` and `StorePose` move the body and write
 * it back. `StopShort` may then shorten the way, after which the pose must be stored again before
 * `End` measures it.
 */
#include "engine/physics/private/body_state.h"

#include "engine/base/log.h"
#include "engine/base/time.h"

namespace Engine {
namespace {

constexpr float StepTime = Time::FixedDeltaTime;

// The clamp makes a drag of `1 / StepTime` or more stop the body; without it the factor would turn
// negative and reverse the motion.
float Damping(float drag) { return Clamp01(1 - drag * StepTime); }

}  // namespace

BodyState::BodyState(Rigidbody& body) : owner(body), solved(1, nullptr, nullptr) {
    solved.setFriction(Friction);
    solved.setFlags(0);
}

void BodyState::Begin() {
    m_start = owner.Position();
    dynamic = !owner.m_kinematic && IsFinite(m_start);
    depth = 0;
    for (const Transform* at = owner.GetTransform().Parent(); at; at = at->Parent()) ++depth;
    joinedTo.clear();
    sweep = moved;
    reach = 1;
    m_frame = ToBullet(m_start, owner.Rotation());
    m_solid.reset();
}

// The box is measured in the body's own frame, so its axes turn with the body and the inertia
// needs only a diagonal.
void BodyState::Include(const ShapeAt& shape) {
    const Bounds bounds = BoundsOf({shape.shape, m_frame.inverseTimes(shape.pose)});
    if (!m_solid) m_solid = bounds;
    m_solid->Encapsulate(bounds);
}

// Half of gravity before the move and half after it put free flight exactly on p + vt + gt²/2.
Vector3 BodyState::HalfStepOf(const Vector3& gravity) const {
    return owner.m_useGravity ? gravity * (StepTime / 2) : Vector3();
}

void BodyState::Load(const Vector3& gravity) {
    // One sum tests all four vectors: a NaN or infinity in any term survives it, and opposite
    // infinities make a NaN.
    if (!IsFinite(owner.m_velocity + owner.m_angularVelocity + owner.m_force + owner.m_torque)) {
        Log::Warning("{0}: a velocity or force that is not a number was dropped", owner.Path());
        owner.Sleep();
    }
    const Bounds box = m_solid.value_or(Bounds::FromSize({}, Vector3(1)));
    const Vector3 squares = box.extents * box.extents;
    const float mass = owner.SafeMass();
    m_centerOfMass = ToBullet(box.center);
    // For half extents (1, 2, 3) and mass 3 the squares are (1, 4, 9), their sum 14, and the
    // inertia (13, 10, 5).
    solved.setMassProps(mass, ToBullet((squares.x + squares.y + squares.z - squares) * mass / 3.0f));
    // This also brings the world inertia tensor up to date, which the torque below relies on.
    solved.setCenterOfMassTransform(btTransform(m_frame.getBasis(), m_frame(m_centerOfMass)));

    const Vector3 velocity = owner.m_velocity + owner.m_force * (StepTime / mass) + HalfStepOf(gravity);
    const Vector3 turn = FromBullet(solved.getInvInertiaTensorWorld() * ToBullet(owner.m_torque * StepTime));
    const Vector3 spin = ClampLength(owner.m_angularVelocity + turn, owner.m_maxSpin);
    solved.setLinearVelocity(ToBullet(velocity * Damping(owner.m_drag)));
    solved.setAngularVelocity(ToBullet(spin * Damping(owner.m_angularDrag)));
}

void BodyState::Integrate(const Vector3& gravity) {
    btTransform next;
    solved.predictIntegratedTransform(StepTime, next);
    solved.setWorldTransform(next);
    const Vector3 velocity = FromBullet(solved.getLinearVelocity());
    sweep = velocity * StepTime;
    owner.m_velocity = velocity + HalfStepOf(gravity);
    owner.m_angularVelocity = FromBullet(solved.getAngularVelocity());
}

void BodyState::StorePose() {
    const btTransform& pose = solved.getWorldTransform();
    // The solver's origin is the centre of mass, so the object's origin lies at minus that offset
    // in its frame.
    owner.GetTransform().SetPosition(FromBullet(pose(-m_centerOfMass)));
    owner.GetTransform().SetRotation(FromBullet(pose.getRotation()));
}

// With a sweep of 2 and a `reach` of 0.25 the body goes back 1.5 and keeps a sweep of 0.5.
// Rotation and velocity stay as they are.
void BodyState::StopShort() {
    solved.getWorldTransform().getOrigin() -= ToBullet(sweep * (1 - reach));
    sweep *= reach;
}

void BodyState::End() {
    end = owner.Position();
    // A kinematic body's stride is only what `MovePosition` asked for; a dynamic one adds the
    // distance it really went.
    stride = std::exchange(moved, {}) + (dynamic ? end - m_start : Vector3());
    owner.m_force = owner.m_torque = {};
}

}  // namespace Engine
