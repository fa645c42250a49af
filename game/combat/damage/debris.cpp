/*
 * Keeps wreckage afloat and throws it out. The spawner takes a piece from the pool, places it and
 * gives it a speed; `Buoyancy` then holds it up at each physics step, and the piece's Destructable
 * hides it or brings it back.
 */
#include "game/combat/damage/debris.h"

#include "engine/physics/physics.h"
#include "engine/reflection/reflect.h"
#include "game/combat/destructable.h"

REFLECT(Buoyancy, Component) {
    FIELD(m_height);
    FIELD(m_lift);
    FIELD(m_damping);
}

REFLECT(Debri, CachedBehaviour) { FIELD(m_model); }

REFLECT(DebriManager, PoolManager<DebriManager, Debri>) {}

REFLECT(DebriSpawner, Component) {
    FIELD(m_minDelay);
    FIELD(m_maxDelay);
    FIELD(m_throwStrength);
}

void Buoyancy::FixedUpdate() {
    if (!m_body) m_body = GetComponent<Rigidbody>();
    if (!m_body || m_body->IsKinematic()) return;
    const float depth = m_height - GetTransform().Position().y;
    if (depth <= 0) return;
    const float gravity = -Physics::Gravity().y;
    const Vector3 velocity = m_body->Velocity();
    // With a gravity of 10 and a lift of 3, a still body 0.5 deep gets 10 * (1 + 1.5) = 25 upward,
    // which leaves 15 after gravity. Rising at 5, it loses 10 of that to the damping of 2.
    const float lift = gravity * (1 + m_lift * depth) - velocity.y * m_damping;
    m_body->AddForce(Axis::Up * (lift * Time::FixedDeltaTime), ForceMode::VelocityChange);
}

void Debri::Awake() {
    m_destructable = GetComponent<Destructable>();
    m_buoyancy = GetComponent<Buoyancy>();
    if (m_destructable) {
        m_destructable->OnDestroyed.Add(this, &Debri::HandleDestroyed);
        m_destructable->OnReset.Add(this, &Debri::HandleReset);
    }
}

void Debri::HandleDestroyed(IDestructable&, Transform*) {
    // The object itself stays active; a kinematic body just stops where it is, and `Buoyancy`
    // passes it over.
    if (Rigidbody* body = cachedRigidbody()) body->SetKinematic(true);
    if (m_buoyancy) m_buoyancy->SetEnabled(false);
    if (m_model) m_model->SetActive(false);
}

void Debri::HandleReset(IDestructable&) {
    if (m_buoyancy) m_buoyancy->SetEnabled(true);
    if (m_model) m_model->SetActive(true);
    // The body is released last, when its buoyancy is already back on.
    if (Rigidbody* body = cachedRigidbody()) body->SetKinematic(false);
}

void DebriSpawner::Update() {
    m_timer -= Time::DeltaTime();
    // The timer starts at zero, so the first throw comes with the first frame that takes any time.
    if (m_timer >= 0) return;
    m_timer = Random().Range(m_minDelay, m_maxDelay);
    Debri& piece = DebriManager::Instance().CreateInstance();
    const Transform& own = GetTransform();
    Vector3 direction = Random().Range(0, 2) == 1 ? -own.Right() : own.Right();
    // For a level spawner, adding 1 to 3 upward to a sideways length of 1 gives a throw between 45
    // and about 72 degrees. Normalizing afterwards keeps the speed the same at every angle.
    direction.y += Random().Range(1.0f, 3.0f);
    direction = Normalized(direction);
    piece.GetTransform().SetPosition(own.Position());
    piece.GetGameObject().SetActive(true);
    if (Rigidbody* body = piece.cachedRigidbody())
        body->AddForce(direction * m_throwStrength, ForceMode::VelocityChange);
}
