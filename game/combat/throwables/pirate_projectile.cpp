/*
 * Flies a thrown character that stays animated until it strikes something it can knock out, then
 * goes limp and blows up the shot it struck. Fire launches it, OnHitTarget makes the switch to the
 * rag doll, and Update handles the splash and the end of the flight. Reset, Stop and BlowUp each
 * switch the rag doll off again.
 */
#include "game/combat/throwables/pirate_projectile.h"

#include "engine/animation/animator.h"
#include "engine/physics/physics.h"
#include "engine/reflection/reflect.h"
#include "game/combat/effects/effects.h"
#include "game/combat/throwables/ragdoll.h"
#include "game/combat/throwables/throwable_projectile.h"

REFLECT(PirateProjectile, Projectile) {
    FIELD(m_animator);
    FIELD(m_ragDoll);
    FIELD(m_ragDollForce);
}

namespace {

constexpr float FlightTime = 10;  ///< Seconds in flight before it is put away.
constexpr float SunkDepth = -2;   ///< Below this it has sunk.

}  // namespace

bool PirateProjectile::RagDollMode() const { return m_ragDoll && m_ragDoll->InRagDoll(); }

void PirateProjectile::Reset() {
    Projectile::Reset();
    // Cleared so that the next flight can splash and expire again.
    m_splashMade = false;
    m_keepAlive = false;
    if (m_ragDoll) m_ragDoll->DisableRagDoll();
}

void PirateProjectile::Stop() {
    if (m_ragDoll) m_ragDoll->DisableRagDoll();
    Projectile::Stop();
}

void PirateProjectile::BlowUp() {
    if (m_ragDoll) m_ragDoll->DisableRagDoll();
    Projectile::BlowUp();
}

Vector3 PirateProjectile::Fire(const Vector3& fireFrom, Vector3 velocity) {
    // Added first, so the facing, the body's velocity and the returned value all include the
    // shooter's motion.
    if (IShotBy* shooter = ShotBy()) velocity += shooter->Velocity();
    GetTransform().SetPosition(fireFrom);
    GetGameObject().SetActive(true);
    Vector3 facing = Normalized(velocity);
    // The vertical part is replaced, so the character always faces downwards: for a level throw,
    // between about 27 and 45 degrees below the horizon. The next step swings it sideways, and the
    // flight path is unaffected.
    facing.y = -Random().Range(0.5f, 1.0f);
    facing = AngleAxis(Random().Range(-90.0f, 45.0f), Axis::Up) * facing;
    GetTransform().SetRotation(LookRotation(Normalized(facing)));
    if (m_animator) m_animator->SetTrigger("thrown");
    if (Rigidbody* body = cachedRigidbody()) {
        body->SetVelocity(velocity);
        body->SetAngularVelocity({});
    }
    return velocity;
}

void PirateProjectile::Update() {
    m_timer += Time::DeltaTime();
    const Vector3 position = m_ragDoll ? m_ragDoll->Position() : GetTransform().Position();
    // The splash comes once, at the surface; the character then sinks on to SunkDepth before it is
    // blown up.
    if (!m_splashMade && position.y < 0) {
        m_splashMade = true;
        EffectsManager::Instance().Play(EffectsManager::EffectType::WaterSplash, position);
    }
    // This holds off only the ending: the timer and the splash above carry on.
    if (m_keepAlive) return;
    if (m_timer > FlightTime || position.y < SunkDepth) BlowUp();
}

void PirateProjectile::OnHitTarget(GameObject& other, const Vector3& position) {
    // Once limp, it ignores further hits.
    if (RagDollMode() || !ThrowableProjectile::KnocksOut(other)) return;
    Projectile::OnHitTarget(other, position);
    // The rag doll is enabled before the push below is applied to it.
    if (m_ragDoll) m_ragDoll->EnableRagDoll();
    Projectile* shot = other.GetComponent<Projectile>();
    if (!shot) return;
    if (m_ragDoll) {
        // A push from below and a little aside.
        m_ragDoll->ApplyForce(m_ragDollForce, {Random().Range(-2.0f, 2.0f), -2, Random().Range(-2.0f, 2.0f)}, 12);
    }
    // Blown up before the event, so OnDeflection listeners see the struck shot after its end.
    shot->BlowUp();
    (*ThrowableProjectile::OnDeflection)(*this, other, position);
}

void PirateProjectile::Deflect(const Vector3& direction, float force) {
    // Negated to match OnHitTarget, where a push from below is given as -2 in y.
    if (m_ragDoll) m_ragDoll->ApplyForce(force, -direction, 12);
}

void PirateProjectile::ReturnInstance() {
    if (ProjectileManager::Available()) ProjectileManager::Instance().ReturnInstance(*this);
}
