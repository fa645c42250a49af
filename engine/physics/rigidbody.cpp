/*
 * Keeps the velocities and pending pushes of a body, and registers its state with the simulation
 * while the component is enabled. Forces and torques pile up for the step, while impulses and
 * velocity changes alter the velocity at once. An explosion is worked out from the bounds of the
 * body's own solid colliders and ends as one force and one torque.
 */
#include "engine/physics/rigidbody.h"

#include "engine/assets/content_check.h"
#include "engine/physics/private/simulation.h"
#include "engine/reflection/reflect.h"

namespace Engine {

REFLECT(Rigidbody, Component) {
    FIELD_AS(m_mass, "mass");
    FIELD_AS(m_drag, "drag");
    FIELD_AS(m_angularDrag, "angularDrag");
    FIELD_AS(m_maxSpin, "maxSpin");
    FIELD_AS(m_useGravity, "gravity");
    FIELD_AS(m_kinematic, "kinematic");
}

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

void Rigidbody::Check(ContentCheck& check) const {
    if (!(m_mass > 0)) check.Problem("a body's mass must be above 0");
}

void Rigidbody::OnEnable() {
    if (!m_state) m_state = std::make_unique<BodyState>(*this);
    // The state outlives a disable and MovePosition still adds to it meanwhile, so old travel is
    // dropped before the simulation gets it.
    m_state->moved = m_state->stride = {};
    Simulation::Get().Add(*m_state);
    RebindColliders();
}

void Rigidbody::OnDisable() {
    Simulation::Get().Remove(*m_state);
    m_force = m_torque = {};
    RebindColliders();
}

void Rigidbody::RebindColliders() {
    for (Collider* collider : GetComponentsInChildren<Collider>()) {
        if (collider->m_proxy) collider->m_proxy->bound = false;
    }
}

float Rigidbody::SafeMass() const { return std::max(m_mass, 1e-4f); }

void Rigidbody::MovePosition(const Vector3& position) {
    // The travel is measured before the transform changes; afterwards the difference would be
    // zero.
    if (m_state) m_state->moved += position - Position();
    GetTransform().SetPosition(position);
}

void Rigidbody::Sleep() { m_velocity = m_angularVelocity = m_force = m_torque = {}; }

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (m_kinematic) return;
    switch (mode) {
        case ForceMode::Force: m_force += force; break;
        case ForceMode::Impulse: m_velocity += force / SafeMass(); break;
        case ForceMode::VelocityChange: m_velocity += force; break;
    }
}

void Rigidbody::AddTorque(const Vector3& torque) {
    if (!m_kinematic) m_torque += torque;
}

void Rigidbody::AddExplosionForce(float force, const Vector3& center, float radius, float upwards) {
    std::optional<Bounds> solid;
    for (const Collider* collider : GetComponentsInChildren<Collider>()) {
        // A child can carry a body of its own, whose colliders must not count here.
        if (!collider->Enabled() || collider->IsTrigger() || collider->AttachedBody() != this) continue;
        if (!solid) solid = collider->WorldBounds();
        solid->Encapsulate(collider->WorldBounds());
    }
    const Bounds bounds = solid.value_or(Bounds{Position()});
    const float distance = Distance(bounds.ClosestPoint(center), center);
    // Written so that a radius of zero or a NaN also ends here, ahead of the division by the
    // radius.
    if (!(distance < radius)) return;

    const Vector3 source = center - Axis::Up * upwards;
    const Vector3 pushed = bounds.Contains(source) ? bounds.center : bounds.ClosestPoint(source);
    const Vector3 direction = Approximately(pushed, source) ? Axis::Up : Normalized(pushed - source);
    // With force 100 and radius 10, a nearest point 5 away gives a push of 50.
    const Vector3 push = direction * force * (1 - distance / radius);
    AddForce(push);
    AddTorque(Cross(pushed - bounds.center, push));
}

}  // namespace Engine
