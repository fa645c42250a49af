/*
 * Turns a flock's urges into forces and picks where its boids head. `Seek` and `Seperation` work
 * out a force from present positions and change nothing, so the gizmos can call `Calculate` too.
 * `RandomTarget` feeds `Seek`: on arrival it moves the boid from one target's list to another's,
 * and the lengths of those lists are its measure of crowding.
 */
#include "framework/motion/flocking/behaviours.h"

#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/reflection/reflect.h"
#include "engine/render/camera.h"

namespace Boids {
namespace {

Vector3 PlaceOf(const SceneElement& element) { return element.GetTransform().Position(); }

void DrawForce(Gizmos& gizmos, SteeringBehaviour& behaviour, const Color& colour) {
    gizmos.Tint = colour;
    gizmos.Line(PlaceOf(behaviour), PlaceOf(behaviour) + behaviour.Calculate());
}

}  // namespace

REFLECT(BoidTarget, Component) {}

void BoidTarget::DrawGizmos(Gizmos& gizmos) {
    gizmos.Tint = Color::Yellow;
    gizmos.Sphere(PlaceOf(*this), 1);
}

REFLECT(Seek, SteeringBehaviour) { FIELD(m_target); }

// The force is the wanted velocity less the present one, so it fades to zero once the boid heads
// for the target at full speed. With a top speed of 10 and 4 already reached that way, it is 6.
Vector3 Seek::Calculate() {
    if (!m_target) return {};
    return Normalized(PlaceOf(*m_target) - PlaceOf(*this)) * m_boid->MaxSpeed() - m_boid->Velocity();
}

void Seek::DrawGizmos(Gizmos& gizmos) {
    DrawForce(gizmos, *this, Color::Green);
    gizmos.Tint = Color::Black;
    if (m_target) gizmos.Line(PlaceOf(*this), PlaceOf(*m_target));
}

REFLECT(Seperation, SteeringBehaviour) {}

Vector3 Seperation::Calculate() {
    Vector3 push;
    if (!m_boid->Manager()) return push;
    for (const Boid* other : m_boid->Manager()->Boids()) {
        const Vector3 away = other ? PlaceOf(*this) - PlaceOf(*other) : Vector3();
        // Zero means no neighbour, the boid itself or one at the same spot, and none of these
        // gives a direction. At 25 units the push is 2500 / 625 = 4.
        const float squared = SquaredLength(away);
        if (squared > 0 && squared < m_seperationDistanceSqr)
            push += Normalized(away) * (m_seperationDistanceSqr / squared);
    }
    return push;
}

void Seperation::DrawGizmos(Gizmos& gizmos) { DrawForce(gizmos, *this, Color::Red); }

REFLECT(RandomTarget, Component) { FIELD(Targets); }

void RandomTarget::Awake() {
    m_seek = GetComponent<Seek>();
    m_boid = GetComponent<Boid>();
}

void RandomTarget::Update() {
    constexpr float ArrivalDistance = 5;
    m_timer -= Time::DeltaTime();
    const BoidTarget* target = m_seek->Target();
    if (target && Distance(PlaceOf(*target), PlaceOf(*this)) < ArrivalDistance) SelectTarget();
}

void RandomTarget::SelectTarget() {
    // Leaving the old list first keeps the boid from counting itself there, so the same target may
    // be drawn again.
    if (BoidTarget* previous = m_seek->Target()) RemoveFirst(previous->Boids, m_boid);
    std::vector<BoidTarget*> quietest;
    for (BoidTarget* target : Targets) {
        if (!target) continue;
        // A smaller crowd discards the candidates so far and an equal one joins them: crowds of 2,
        // 1 and 1 leave the last two to draw from.
        if (!quietest.empty() && target->Boids.size() < quietest.front()->Boids.size()) quietest.clear();
        if (quietest.empty() || target->Boids.size() == quietest.front()->Boids.size()) quietest.push_back(target);
    }
    if (quietest.empty()) return;
    BoidTarget* chosen = quietest[Random().Range(0, CountOf(quietest))];
    m_timer = Random().Range(5.0f, 10.0f);
    m_seek->SetTarget(chosen);
    m_seek->Target()->Boids.push_back(m_boid);
}

}  // namespace Boids

REFLECT(BoidTest, Component) { FIELD(m_target); }

void BoidTest::Update() {
    if (!Input::PointerHeld()) return;
    const Ray ray = Require(Camera::Main()).ScreenPointToRay(Input::PointerPosition());
    if (const auto hit = Physics::Raycast(ray, 1000)) m_target->SetPosition(hit->point);
}
