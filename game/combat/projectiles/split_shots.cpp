/*
 * Breaks one shot into many in mid-air, by elapsed time for one weapon and by height or a sensor
 * ahead for the other. While it flies, each is turned to face along its velocity, because the fan
 * and the cone are laid out in its own frame. The pieces leave from its position at its current
 * speed, and only then does BlowUp play the burst, stop the shot and return it to the pool.
 */
#include "game/combat/projectiles/split_shots.h"

#include "engine/physics/physics.h"
#include "engine/reflection/reflect.h"
#include "game/combat/effects/effects.h"

REFLECT(CannisterShot, WeaponProjectile) {
    FIELD(m_projectilePrefab);
    FIELD(m_delayTimer);
    FIELD(m_fullSpread);
    FIELD(m_numSplits);
}

REFLECT(GrapeShot, WeaponProjectile) {
    FIELD(m_grapePrefab);
    FIELD(m_numGrapes);
    FIELD(m_maxSpread);
    FIELD(m_explodeHeight);
    FIELD(m_minExplodeTime);
    FIELD(m_aheadVectorDistance);
}

namespace {

void FaceAlongFlight(Projectile& shot) {
    if (const Rigidbody* body = shot.cachedRigidbody()) {
        const Vector3 velocity = body->Velocity();
        // A nearly still shot has no direction to face and keeps its rotation.
        if (Length(velocity) > 1e-5f) shot.GetTransform().SetRotation(LookRotation(velocity));
    }
}

float SpeedOf(Projectile& shot) {
    const Rigidbody* body = shot.cachedRigidbody();
    return body ? Length(body->Velocity()) : 0;
}

/// A local direction in the shot's own frame, turned and scaled with it but not moved.
Vector3 ToWorldDirection(const Transform& shot, const Vector3& local) {
    return Vector3(shot.LocalToWorld() * Vector4(local, 0));
}

void PlayBurst(Projectile& shot) {
    EffectsManager::Instance().Play(EffectsManager::EffectType::CannonBallExplosion, shot.GetTransform().Position());
}

}  // namespace

Vector3 CannisterShot::Fire(const Vector3& fireFrom, Vector3 velocity) {
    const Vector3 launched = WeaponProjectile::Fire(fireFrom, velocity);
    if (Rigidbody* body = cachedRigidbody()) body->SetAngularVelocity({});
    m_timer = m_delayTimer;
    return launched;
}

void CannisterShot::Update() {
    WeaponProjectile::Update();
    // The base update returns a shot that has been under water too long, and it must not split
    // after that.
    if (!GetGameObject().ActiveSelf()) return;
    FaceAlongFlight(*this);
    m_timer -= Time::DeltaTime();
    if (m_timer > 0) return;
    const float speed = SpeedOf(*this);
    const Vector3 from = GetTransform().Position();
    // The fan is centred on the flight: 60 degrees and 6 pellets give -30, -18, -6, 6, 18 and 30.
    float angle = -m_fullSpread / 2;
    for (int i = 0; static_cast<float>(i) < m_numSplits; ++i) {
        const int tilt = Random().Range(-2, 2);
        const Vector3 local =
            AngleAxis(static_cast<float>(tilt), Axis::Right) * (AngleAxis(angle, Axis::Up) * Axis::Forward);
        if (m_projectilePrefab) {
            // Fired without a shooter, whose velocity is already part of this shot's speed and
            // would otherwise be added twice.
            Projectile::FireWithVelocity(nullptr, *m_projectilePrefab, from,
                                         ToWorldDirection(GetTransform(), local) * speed);
        }
        angle += m_fullSpread / (m_numSplits - 1);
    }
    BlowUp();
}

void CannisterShot::BlowUp() {
    // Played before the base call, which returns the shot to the pool.
    PlayBurst(*this);
    WeaponProjectile::BlowUp();
}

Vector3 GrapeShot::Fire(const Vector3& fireFrom, Vector3 velocity) {
    const Vector3 launched = WeaponProjectile::Fire(fireFrom, velocity);
    if (Rigidbody* body = cachedRigidbody()) body->SetAngularVelocity({});
    // Counts up here, as flight time, where CannisterShot counts down.
    m_timer = 0;
    m_layerMask = LayerMask::Of(NameToLayer("target_sen"));
    return launched;
}

void GrapeShot::Update() {
    WeaponProjectile::Update();
    if (!GetGameObject().ActiveSelf()) return;
    FaceAlongFlight(*this);
    const Rigidbody* body = cachedRigidbody();
    const Vector3 position = GetTransform().Position();
    // Never bursts while climbing, so a launch from below the burst height does not set it off.
    const bool descending = body && body->Velocity().y < 0;
    if (descending && m_timer >= m_minExplodeTime) {
        const bool low = position.y < m_explodeHeight;
        // The ray follows the flight because the shot was turned along it above; it sees only
        // target sensors.
        const bool imminent =
            !low && Physics::Raycast({position, GetTransform().Forward()}, m_aheadVectorDistance, m_layerMask);
        if (low || imminent) {
            const float speed = SpeedOf(*this);
            for (int i = 0; i < m_numGrapes; ++i) {
                // One angle leans the grape off the axis and the other rolls it around. A spread
                // of 30 allows a lean of up to 15 degrees, and as the lean is drawn evenly, grapes
                // crowd towards the centre.
                const float a = Random().Range(0.0f, m_maxSpread / 2);
                const float b = Random().Range(0.0f, 360.0f);
                const Vector3 local = AngleAxis(b, Axis::Forward) * (AngleAxis(a, Axis::Right) * Axis::Forward);
                if (m_grapePrefab) {
                    Projectile::FireWithVelocity(nullptr, *m_grapePrefab, position,
                                                 ToWorldDirection(GetTransform(), local) * speed);
                }
            }
            BlowUp();
            return;
        }
    }
    m_timer += Time::DeltaTime();
}

void GrapeShot::BlowUp() {
    PlayBurst(*this);
    WeaponProjectile::BlowUp();
}
