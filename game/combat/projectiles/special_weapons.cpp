/*
 * Adds three weapons to the common shot: a bomb run by phases, a homing rocket and a launcher of
 * several rockets. The bomb's launch and hits only change its phase, and Update polls the machine
 * that does the rest. The rocket is steered in fixed steps, its body following the true path while
 * a separate node sways around it. The launcher does not fly; it stores its launch and repeats it
 * for each rocket, handing on its own target. The inherited timer means something else in each: a
 * phase count, the age of the waver, or the wait until the next rocket.
 */
#include "game/combat/projectiles/special_weapons.h"

#include <cmath>

#include "engine/physics/physics.h"
#include "engine/reflection/reflect.h"
#include "framework/motion/projectile_utils.h"
#include "game/combat/damage/debris.h"
#include "game/combat/destructable.h"
#include "game/combat/effects/effects.h"

REFLECT(Bomb, WeaponProjectile) {
    FIELD(m_fuseTime);
    FIELD(m_explosionDamage);
    FIELD(m_buoyancy);
}

REFLECT(RocketMortar, WeaponProjectile) {
    FIELD(m_waverRoot);
    FIELD(m_waverDuration);
    FIELD(m_waverDistance);
    FIELD(m_spinSpeed);
    FIELD(m_waverTotal);
}

REFLECT(MultiRocketMortar, WeaponProjectile) {
    FIELD(m_rocketPRefab);
    FIELD(m_numRockets);
    FIELD(m_delay);
}

namespace {

void PlayBurst(const Vector3& position) {
    EffectsManager::Instance().Play(EffectsManager::EffectType::CannonBallExplosion, position);
}

}  // namespace

Vector3 Bomb::CalculateVelocityVector(const Vector3& fireFrom, const Vector3& target) {
    // Height zero is the sea, so a target at (40, 12, 90) is aimed at as (40, 0, 90).
    const Vector3 sea(target.x, 0, target.z);
    const float speed = ProjectileUtils::DistanceToVelocity(fireFrom, sea, MaxShotElevation());
    return ProjectileUtils::CalculateVelocityVectorGivenSpeed(fireFrom, sea, speed);
}

Vector3 Bomb::Fire(const Vector3& fireFrom, Vector3 velocity) {
    const Vector3 launched = WeaponProjectile::Fire(fireFrom, velocity);
    // Buoyancy stays off in flight and comes on when the InWater phase begins.
    if (m_buoyancy) m_buoyancy->SetEnabled(false);
    // Built at the first launch and kept for later flights of the same pooled bomb.
    if (!m_fsm) m_fsm.emplace(this, &Bomb::UpdateState);
    m_fsm->ChangeState(ProjectileState::Airbourne);
    return launched;
}

// The base update is left out because it would return a bomb after three seconds below height
// zero, whatever its fuse.
void Bomb::Update() {
    // The phase machine alone: the bomb splashes, floats and goes back to the pool by its own phases.
    if (m_fsm && GetGameObject().ActiveSelf()) m_fsm->Poll();
}

void Bomb::StopDrifting() {
    // Sideways motion ends and a fifth of the vertical speed stays: (8, -20, 3) becomes (0, -4,
    // 0).
    if (Rigidbody* body = cachedRigidbody()) body->SetVelocity({0, 0.2f * body->Velocity().y, 0});
}

void Bomb::UpdateState(ProjectileState state) {
    // The fuse burns in every phase, so flight time counts: of 10 seconds, a bomb that lands after
    // 4 has 6 left.
    m_fuse -= Time::DeltaTime();
    const bool enter = m_fsm->enter();
    const bool execute = m_fsm->execute();
    const float height = GetTransform().Position().y;
    switch (state) {
        case ProjectileState::Inactive:
            if (enter && ProjectileManager::Available()) ProjectileManager::Instance().ReturnInstance(*this);
            break;
        case ProjectileState::Airbourne:
            if (enter) {
                // The qualified call is needed, since the bomb's own Damage returns the very field
                // being set.
                m_bombDamage = WeaponProjectile::Damage();
                m_fuse = m_fuseTime;
            } else if (execute && height < 0) {
                m_fsm->ChangeState(ProjectileState::InWater);
            }
            break;
        case ProjectileState::InWater:
            if (enter) {
                StopDrifting();
                if (m_buoyancy) m_buoyancy->SetEnabled(true);
                m_timer = 0;
                EffectsManager::Instance().Play(EffectsManager::EffectType::WaterSplash, GetTransform().Position());
                // Raised on entry, before the blast can read it through Damage. A bomb that
                // strikes a target in flight skips this and bursts at the weapon's damage.
                m_bombDamage = m_explosionDamage;
            } else if (execute && m_fuse < 0) {
                m_fsm->ChangeState(ProjectileState::Explode);
            }
            break;
        case ProjectileState::Landed:
            if (enter) {
                StopDrifting();
                m_timer = 0;
                m_bombDamage = m_explosionDamage;
            } else if (execute) {
                m_timer += Time::DeltaTime();
                if (m_fuse < 0) {
                    m_fsm->ChangeState(ProjectileState::Explode);
                } else if (height < 0) {
                    // A bomb that rolls off the land into the sea goes on with the same fuse.
                    m_fsm->ChangeState(ProjectileState::InWater);
                }
            }
            break;
        case ProjectileState::Explode:
            if (enter) {
                // Only deals the blast; the bomb returns to the pool later, through Destroyed and
                // Inactive.
                BlowUp();
                m_fsm->ChangeState(ProjectileState::Destroyed);
            }
            break;
        case ProjectileState::Destroyed:
            if (enter) {
                m_timer = 0;
            } else if (execute && ++m_timer > 1) {
                // Counts polls, not seconds: the bomb goes on the second one after its burst.
                m_fsm->ChangeState(ProjectileState::Inactive);
            }
            break;
        case ProjectileState::Floating: break;
    }
}

void Bomb::OnHitTarget(GameObject& other, const Vector3& position) {
    if (!m_fsm) return;
    if (other.Layer() == NameToLayer("environment_col")) {
        // Skips the base handling, so the collider stays on and the bomb can rest on the ground or
        // still strike something else.
        m_fsm->ChangeState(ProjectileState::Landed);
        return;
    }
    WeaponProjectile::OnHitTarget(other, position);
    m_fsm->ChangeState(ProjectileState::Explode);
}

Transform* RocketMortar::FindTarget(const Vector3& target) {
    Transform* nearest = nullptr;
    float nearestDistance = 0;
    for (Collider* collider : Physics::OverlapSphere(target, 100, LayerMask::Of(NameToLayer("target_sen")))) {
        Destructable* destructable = collider->GetComponentInParent<Destructable>();
        if (!destructable || destructable->NormalisedDamage() >= 1) continue;
        // Measured to the destructible's node rather than to the collider found, so all colliders
        // of one destructible give the same distance.
        const float distance = Distance(destructable->GetTransform().Position(), target);
        if (!nearest || distance < nearestDistance) {
            nearest = &destructable->GetTransform();
            nearestDistance = distance;
        }
    }
    return nearest;
}

void RocketMortar::FireAtTarget(const Vector3& fireFrom, const Vector3& target) {
    Fire(fireFrom, CalculateVelocityVector(fireFrom, target));
    // Set even when nothing is found, which drops a target left from an earlier flight.
    SetTarget(FindTarget(target));
}

Vector3 RocketMortar::Fire(const Vector3& fireFrom, Vector3 velocity) {
    const Vector3 launched = WeaponProjectile::Fire(fireFrom, velocity);
    // Removes the tumble of the base launch, as FixedUpdate sets the rotation itself.
    if (Rigidbody* body = cachedRigidbody()) body->SetAngularVelocity({});
    m_timer = 0;
    m_spin = 0;
    // Starts from the present place, so that the first step does not take its direction from the
    // last flight.
    m_prevPos = m_waverRoot ? m_waverRoot->Position() : GetTransform().Position();
    m_rotationOffset = Random().Range(0.0f, 360.0f);
    return launched;
}

void RocketMortar::FixedUpdate() {
    Rigidbody* body = cachedRigidbody();
    if (!body) return;
    const float dt = Time::FixedDeltaTime;
    // Runs from 0 to 1 over the waver and then stays at 1; with a duration of 1.5 seconds it is
    // 0.5 after 0.75.
    const float w = Clamp01(m_timer / m_waverDuration);
    const Vector3 velocity = body->Velocity();
    const float speed = Length(velocity);
    if (Target() && speed > 0) {
        const Vector3 direction = velocity / speed;
        const Vector3 toTarget = Target()->Position() - body->Position();
        // The vector to the target is not normalised, so this is the distance still ahead along
        // the flight. Once the target is beside or behind, the rocket flies on without turning
        // back.
        if (Dot(direction, toTarget) > 0.2f) {
            // The turning limit grows with the waver, from none at launch to its full rate at the
            // end. Only the direction changes; the speed is put back below.
            const Vector3 turned = RotateTowards(direction, Normalized(toTarget), w * dt * 90);
            body->SetVelocity(Normalized(turned) * speed);
        }
    }
    const auto smoothstep = [](float a, float b, float x) { return a + (b - a) * (3 * x * x - 2 * x * x * x); };
    // Rises from 0 to 1 in the first half and falls back in the second, so the sway begins and
    // ends on the true path.
    const float envelope = w <= 0.5f ? smoothstep(0, 1, Clamp01(2 * w)) : smoothstep(1, 0, Clamp01(2 * (w - 0.5f)));
    if (Length(body->Velocity()) > 1e-5f) {
        GetTransform().SetRotation(LookRotation(body->Velocity()) *
                                   AngleAxis(m_spin + m_rotationOffset, Axis::Forward));
    }
    m_spin += m_spinSpeed * dt;
    if (m_waverRoot) {
        // At a quarter of the waver, 1080 degrees gives 270, whose sine is -1; with an envelope of
        // 0.5 and a distance of 10 the sway is -5.
        const float sway = std::sin(w * m_waverTotal * DegToRad) * m_waverDistance * envelope;
        m_waverRoot->SetLocalPosition({sway, 0, 0});
        const Vector3 now = m_waverRoot->Position();
        // The visible rocket faces along its own swaying path; a step too short to give a
        // direction leaves it as it was.
        if (Distance(now, m_prevPos) > 1e-5f) m_waverRoot->SetRotation(LookRotation(now - m_prevPos));
        m_prevPos = now;
    }
    m_timer += dt;
}

void RocketMortar::OnHitTarget(GameObject& other, const Vector3& position) {
    WeaponProjectile::OnHitTarget(other, position);
    WeaponProjectile::BlowUp();
    PlayBurst(GetTransform().Position());
}

void MultiRocketMortar::FireAtTarget(const Vector3& fireFrom, const Vector3& target) {
    Fire(fireFrom, CalculateVelocityVector(fireFrom, target));
    SetTarget(RocketMortar::FindTarget(target));
}

Vector3 MultiRocketMortar::Fire(const Vector3& fireFrom, Vector3 velocity) {
    const Vector3 launched = WeaponProjectile::Fire(fireFrom, velocity);
    // The launcher waits where it was fired, without touching anything; this follows the base
    // launch, which makes the body dynamic again.
    if (Rigidbody* body = cachedRigidbody()) body->SetKinematic(true);
    if (m_collider) m_collider->SetEnabled(false);
    // No wait for the first rocket, which leaves on the next update.
    m_timer = 0;
    m_count = 0;
    m_velocity = launched;
    m_fireFrom = fireFrom;
    return launched;
}

void MultiRocketMortar::Update() {
    WeaponProjectile::Update();
    // The base update may just have returned the launcher to the pool.
    if (!GetGameObject().ActiveSelf()) return;
    m_timer -= Time::DeltaTime();
    if (m_timer > 0) return;
    if (m_rocketPRefab) {
        Projectile& rocket = Create(*m_rocketPRefab, ShotBy());
        // Calling Fire directly skips the rocket's own search, so it homes on the target found for
        // the launcher.
        rocket.SetTarget(Target());
        // The recorded launch already carries the shooter's velocity, which the rocket's own launch adds again.
        const Vector3 shooter = ShotBy() ? ShotBy()->Velocity() : Vector3();
        rocket.Fire(m_fireFrom, m_velocity - shooter);
    }
    m_timer = m_delay;
    // Counts even when no rocket template is set, so the launcher still finishes.
    if (++m_count >= m_numRockets) {
        Stop();
        if (ProjectileManager::Available()) ProjectileManager::Instance().ReturnInstance(*this);
    }
}
