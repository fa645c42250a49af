/*
 * Flies a pooled shot in two phases. For m_maxDuration seconds the body is kinematic and
 * FixedUpdate moves it by m_velocity; after that physics takes over, and three seconds later the
 * shot goes back to the pool. CalculateVelocityVector solves the launch for the same speed and
 * gravity that the guided flight uses, so the two must change together.
 */
#include "game/combat/projectiles/bar_projectile.h"

#include "engine/reflection/reflect.h"
#include "framework/core/game_object_groups.h"
#include "framework/motion/projectile_utils.h"
#include "game/combat/effects/effects.h"

REFLECT(BarProjectile, WeaponProjectile) {
    FIELD(m_speed);
    FIELD(m_gravity);
    FIELD(m_maxDuration);
    FIELD(m_groups);
}
REFLECT(BarAngel, BarProjectile) {}
REFLECT(BarShot, BarProjectile) {}
REFLECT(ChainAngel, BarProjectile) {}
REFLECT(ChainShot, BarProjectile) {}

Vector3 BarProjectile::Fire(const Vector3& fireFrom, Vector3 velocity) {
    const Vector3 launched = WeaponProjectile::Fire(fireFrom, velocity);
    if (Rigidbody* body = cachedRigidbody()) {
        body->SetAngularVelocity({});
        body->SetKinematic(true);
        body->SetVelocity(launched);
    }
    // Set anew for each flight, since a reused shot still holds the values its last flight left
    // behind.
    m_spinDelay = 0.2f;
    m_velocity = launched;
    m_timer = m_maxDuration;
    if (m_groups && !m_groups->Groups().empty()) {
        m_groups->SetSelectedIndex(Random().Range(0, CountOf(m_groups->Groups())));
    }
    return launched;
}

void BarProjectile::FixedUpdate() {
    Rigidbody* body = cachedRigidbody();
    if (!body) return;
    const float dt = Time::FixedDeltaTime;
    if (m_timer > 0) {
        const Vector3 next = body->Position() + m_velocity * dt;
        m_velocity.y += m_gravity * dt;
        body->MovePosition(next);
        m_spinDelay -= dt;
        if (m_spinDelay <= 0) GetTransform().Rotate({0, 720 * dt, 0});
        m_timer -= dt;
        if (m_timer <= 0) {
            // Made dynamic first, then given the velocity reached so far, so that the fall carries
            // on from the guided arc.
            body->SetKinematic(false);
            body->SetVelocity(m_velocity);
        }
        return;
    }
    m_timer -= dt;
    if (m_timer < -3 && ProjectileManager::Available()) ProjectileManager::Instance().ReturnInstance(*this);
}

Vector3 BarProjectile::CalculateVelocityVector(const Vector3& fireFrom, const Vector3& target) {
    const Vector3 launch = WeaponProjectile::CalculateVelocityVector(fireFrom, target);
    const Vector3 heading = Normalized(Vector3(launch.x, 0, launch.z));
    // The time the guided flight takes to cover the distance to the target at its speed, so that it arrives there.
    const float distance = Length(Vector3(target.x - fireFrom.x, 0, target.z - fireFrom.z));
    // At speed 40 a target 100 units off takes 2.5 s. Beyond 200 units the time stays at 5 s, and
    // the guided flight ends short of the target.
    const float time = std::min(distance / m_speed, m_maxDuration);
    Vector3 velocity = heading * m_speed;
    velocity.y = ProjectileUtils::CalculateVerticalVelocity(target.y - fireFrom.y, m_gravity, time);
    return velocity;
}

void BarProjectile::OnHitTarget(GameObject& other, const Vector3&) {
    const int layer = other.Layer();
    if (layer != NameToLayer("environment_col") && layer != NameToLayer("object_solid_col")) return;
    Stop();
    // Played before the shot is returned, while its transform still marks the place of impact.
    EffectsManager::Instance().Play(EffectsManager::EffectType::CannonBallExplosion, GetTransform().Position());
    if (ProjectileManager::Available()) ProjectileManager::Instance().ReturnInstance(*this);
}
