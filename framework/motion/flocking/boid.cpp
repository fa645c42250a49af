/*
 * Moves a boid by the combined forces of its steering behaviours. `Awake` sorts them once,
 * `Calculate` adds them up within the force budget, and `FixedUpdate` turns the sum into velocity,
 * movement and facing before it informs the animator. The manager only gathers the members, for
 * behaviours that look at neighbours.
 */
#include "framework/motion/flocking/boid.h"

#include "engine/assets/content_check.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflection/reflect.h"

namespace Boids {

REFLECT(SteeringBehaviour, Component) {
    FIELD(m_priority);
    FIELD(m_weight);
}

int SteeringBehaviour::Compare(const SteeringBehaviour& x, const SteeringBehaviour& y) {
    return x.m_priority < y.m_priority ? 1 : x.m_priority > y.m_priority ? -1 : 0;
}

void SteeringBehaviour::Awake() { m_boid = GetComponent<Boid>(); }

REFLECT(BoidManager, Component) {}

void BoidManager::Start() {
    const std::vector<Boid*> members = GetComponentsInChildren<Boid>();
    m_boids.assign(members.begin(), members.end());
}

REFLECT(Boid, Component) {
    FIELD(m_mass);
    FIELD(m_maxSpeed);
    FIELD(m_maxForce);
    FIELD(m_maxTurnRate);
    FIELD(m_lockX);
    FIELD(m_lockY);
    FIELD(m_lockZ);
    FIELD(m_animator);
}

void Boid::Check(ContentCheck& check) const {
    if (!GetComponent<Rigidbody>() || m_mass <= 0)
        check.Problem("a boid needs a Rigidbody beside it, and a mass above 0");
}

void Boid::Awake() {
    for (SteeringBehaviour* behaviour : GetComponents<SteeringBehaviour>()) {
        if (behaviour->Enabled()) m_steeringBehaviours.push_back(behaviour);
    }
    // Stable, so behaviours of equal priority keep the order in which `GetComponents` gave them.
    std::ranges::stable_sort(m_steeringBehaviours,
                             [](const auto& x, const auto& y) { return SteeringBehaviour::Compare(*x, *y) < 0; });
}

Vector3 Boid::Calculate() const {
    Vector3 sum;
    for (const Ref<SteeringBehaviour>& behaviour : m_steeringBehaviours) {
        const Vector3 force = behaviour->Calculate() * behaviour->Weight();
        // The budget is measured against the length of the sum, so opposing forces free some of
        // it. With a limit of 100 and a sum 70 long, a force of 50 is cut to 30 and lower
        // priorities get nothing.
        const float remaining = m_maxForce - Length(sum);
        if (Length(force) >= remaining) return sum + Normalized(force) * remaining;
        sum += force;
    }
    return sum;
}

void Boid::FixedUpdate() {
    // A lock removes force, not velocity. The velocity starts at zero and changes only here, so a
    // locked axis never gains any.
    m_steeringForce = Calculate() * Vector3(!m_lockX, !m_lockY, !m_lockZ);
    m_velocity = ClampLength(m_velocity + m_steeringForce / m_mass, m_maxSpeed);

    Rigidbody& body = Require(GetComponent<Rigidbody>());
    const float heading = GetTransform().EulerAngles().y;
    body.MovePosition(body.Position() + m_velocity * Time::DeltaTime());
    // Below a speed of 0.1 the boid keeps its facing, since a velocity near zero gives no steady
    // direction.
    if (SquaredLength(m_velocity) > 0.01f) body.MoveRotation(LookRotation(m_velocity));
    m_angularVelocity.y = DeltaAngle(heading, GetTransform().EulerAngles().y) / Time::DeltaTime();
    if (m_animator) Animate();
}

void Boid::Animate() const {
    m_animator->SetFloat("speed", Clamp01(Length(m_velocity) / m_maxSpeed));
    m_animator->SetFloat("direction", Clamp(m_angularVelocity.y / m_maxTurnRate, -1, 1));
}

void Boid::DrawGizmos(Gizmos& gizmos) {
    gizmos.Tint = Color::Blue;
    gizmos.Line(GetTransform().Position(), GetTransform().Position() + m_steeringForce);
}

}  // namespace Boids
