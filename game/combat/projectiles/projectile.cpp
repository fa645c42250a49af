/*
 * Launches pooled shots, filters their collisions and deals blast damage. The static creators take
 * an instance from the pool, give it its shooter and only then launch it, and the launches that
 * aim work out a velocity first; all of them end in Fire. Enabling the object clears what the last
 * flight left, so one instance can serve many flights. A collision that passes the filters goes to
 * the virtual OnHitTarget, where variants add their own ending. The shooter may be null, and then
 * default limits apply and no object is exempt from hits or blasts.
 */
#include "game/combat/projectiles/projectile.h"

#include <cmath>
#include <map>

#include "engine/reflection/reflect.h"
#include "framework/motion/projectile_utils.h"
#include "game/combat/destructable.h"
#include "game/progress/game_stats.h"

REFLECT(Projectile, CachedBehaviour) {
    FIELD(m_explosionRadius);
    FIELD(m_collider);
}

REFLECT(ProjectileManager, PoolManager<ProjectileManager, Projectile>) {}

namespace {

int TargetSensorLayer() { return NameToLayer("target_sen"); }

float SquaredDistance(const Bounds& box, const Vector3& point) {
    // Zero when the point lies inside the box, so such a target takes the full damage of a blast.
    return SquaredLength(box.ClosestPoint(point) - point);
}

}  // namespace

Projectile& Projectile::Create(const Projectile& prefab, IShotBy* shotBy) {
    Projectile& shot = ProjectileManager::Instance().CreateInstance(prefab);
    // Must come before any launch: aiming reads the shooter's distances and elevation, and Fire
    // adds its velocity.
    shot.SetShotBy(shotBy);
    return shot;
}

Projectile& Projectile::FireAtTarget(IShotBy* shotBy, const Projectile& prefab, const Transform& fireFrom,
                                     const Vector3& target) {
    Projectile& shot = Create(prefab, shotBy);
    // A virtual call, so a variant such as RocketMortar runs its own override and picks its homing
    // target too.
    shot.FireAtTarget(fireFrom.Position(), target);
    return shot;
}

Projectile& Projectile::FireAtTarget(IShotBy* shotBy, const Projectile& prefab, const Vector3& fireFrom,
                                     const Vector3& target, float time) {
    Projectile& shot = Create(prefab, shotBy);
    shot.FireAtTarget(fireFrom, target, time);
    return shot;
}

Projectile& Projectile::FireWithVelocity(IShotBy* shotBy, const Projectile& prefab, const Vector3& fireFrom,
                                         const Vector3& velocity) {
    Projectile& shot = Create(prefab, shotBy);
    shot.Fire(fireFrom, velocity);
    return shot;
}

float Projectile::Damage() const { return m_shotBy ? m_shotBy->Damage() : 10; }
float Projectile::MinShotDistance() const { return m_shotBy ? m_shotBy->MinShotDistance() : 50; }
float Projectile::MaxShotDistance() const { return m_shotBy ? m_shotBy->MaxShotDistance() : 150; }
float Projectile::MaxShotElevation() const { return m_shotBy ? m_shotBy->MaxShotElevation() : 30; }

Vector3 Projectile::CalculateVelocityVector(const Vector3& fireFrom, const Vector3& target) {
    return ProjectileUtils::CalculateVelocityVector(fireFrom, target, MinShotDistance(), MaxShotDistance(),
                                                    MaxShotElevation());
}

void Projectile::Awake() {
    m_hitList.reserve(10);
    if (!m_collider) m_collider = GetComponent<Collider>();
}

void Projectile::OnEnable() {
    // Without this, an object struck in an earlier flight would be ignored in the next one.
    m_hitList.clear();
    m_timer = 0;
    Reset();
}

void Projectile::OnDisable() { OnProjectileDisabled(*this); }

void Projectile::Reset() {
    if (Rigidbody* body = cachedRigidbody()) {
        // Undoes what Stop did to the body and collider; a reused shot would otherwise hang still
        // and touch nothing.
        body->SetKinematic(false);
        body->SetUseGravity(true);
    }
    if (m_collider) m_collider->SetEnabled(true);
    m_success = false;
    GetGameObject().SendMessage("OnResetProjectile", this);
}

void Projectile::Stop() {
    if (Rigidbody* body = cachedRigidbody()) {
        // The velocities are cleared before the body turns kinematic.
        body->SetVelocity({});
        body->SetAngularVelocity({});
        body->Sleep();
        body->SetKinematic(true);
        body->SetUseGravity(false);
    }
    if (m_collider) m_collider->SetEnabled(false);
}

void Projectile::FireAtTarget(const Vector3& fireFrom, const Vector3& target) {
    Fire(fireFrom, CalculateVelocityVector(fireFrom, target));
}

void Projectile::FireAtTarget(const Vector3& fireFrom, const Vector3& target, float time) {
    Fire(fireFrom, ProjectileUtils::CalculateVelocityVectorGivenTime(fireFrom, target, time));
}

Vector3 Projectile::Fire(const Vector3& fireFrom, Vector3 velocity) {
    // The caller passes a velocity without the shooter's: (0, 10, 20) from a shooter moving at (5,
    // 0, 0) leaves as (5, 10, 20).
    if (m_shotBy) velocity += m_shotBy->Velocity();
    GetTransform().SetPosition(fireFrom);
    // Activated once in place but before the body gets its velocity, because OnEnable resets the
    // body to dynamic.
    GetGameObject().SetActive(true);
    GetTransform().SetRotation(LookRotation(velocity));
    if (Rigidbody* body = cachedRigidbody()) {
        body->SetVelocity(velocity);
        // A tumble about the level axis across the flight, as fast as the horizontal speed: (0,
        // 10, 20) gives (-20, 0, 0), and a vertical shot gets none.
        body->SetAngularVelocity(Cross(velocity, Axis::Up));
    }
    return velocity;
}

void Projectile::BlowUp() {
    Stop();
    // With no pool manager available the shot is only stopped.
    if (ProjectileManager::Available()) ProjectileManager::Instance().ReturnInstance(*this);
}

void Projectile::OnCollisionEnter(const Collision& collision) {
    if (!IsLive()) return;
    GameObject& other = collision.otherObject;
    // Each object counts once per flight, however often the shot touches it.
    if (Contains(m_hitList, &other)) return;
    if (GameObject* owner = m_shotBy ? m_shotBy->Owner() : nullptr) {
        // Covers the owner and everything below it, and returns before the object is recorded.
        if (other.GetTransform().IsChildOf(owner->GetTransform())) return;
    }
    m_hitList.push_back(&other);
    OnHitTarget(other, GetTransform().Position());
}

void Projectile::OnHitTarget(GameObject& other, const Vector3&) {
    // Any accepted hit ends further contacts, but only one on a target's sensor counts as a
    // success. No damage is dealt here.
    if (m_collider) m_collider->SetEnabled(false);
    if (other.Layer() != TargetSensorLayer()) return;
    m_success = true;
    GameStats::ShotHit(*this);
}

void Projectile::ApplyDamage(float radius) {
    const Vector3 centre = GetTransform().Position();
    struct Nearest {
        Collider* collider;
        float squaredDistance;
    };
    // Ordered by when each destructible was first seen, so that a blast does the same every run.
    std::vector<std::pair<Ref<Destructable>, Nearest>> nearest;
    for (Collider* collider : Physics::OverlapSphere(centre, radius, LayerMask::Of(TargetSensorLayer()))) {
        Destructable* destructable = collider->GetComponentInParent<Destructable>();
        if (!destructable) continue;
        const float squaredDistance = SquaredDistance(collider->WorldBounds(), centre);
        // A destructible may have several sensors in the sphere; keeping only the nearest means it
        // is hit once, by its closest part.
        auto* known = FindIf(nearest, [&](const auto& entry) { return entry.first == destructable; });
        if (!known) {
            nearest.push_back({destructable, {collider, squaredDistance}});
        } else if (squaredDistance < known->second.squaredDistance) {
            known->second = {collider, squaredDistance};
        }
    }
    GameObject* owner = m_shotBy ? m_shotBy->Owner() : nullptr;
    for (const auto& [destructable, hit] : nearest) {
        // Messages go out only after the search is complete. The owner is compared as an object,
        // not by hierarchy as in OnCollisionEnter.
        if (!destructable || (owner && &destructable->GetGameObject() == owner)) continue;
        // With a radius of 20, a sensor 5 units away gives 0.75, so a damage of 500 arrives as
        // 375.
        const float falloff = 1 - std::min(1.0f, std::max(0.0f, std::sqrt(hit.squaredDistance) / radius));
        destructable->GetGameObject().SendMessage("OnHitByProjectile",
                                                  HitByEvent(this, hit.collider, Damage() * falloff));
    }
}
