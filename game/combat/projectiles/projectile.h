#pragma once

#include "engine/core.h"
#include "engine/physics/physics.h"
#include "framework/core/cached_behaviour.h"
#include "framework/core/pools/pool_manager.h"
#include "game/combat/projectiles/shot_roles.h"

/// The shared states of the pooled shots.
enum class ProjectileState {
    Inactive = 0,
    Airbourne = 1,
    InWater = 2,
    Destroyed = 3,
    Floating = 4,
    Landed = 5,
    Explode = 6
};

/// A pooled shot with a body: fired from the pool, flying under gravity, and taken back when it is done.
class Projectile : public CachedBehaviour, public IShotSettings, public ContactListener {
public:
    /// Each time its object is disabled.
    Event<Projectile&> OnProjectileDisabled;

    /// An inactive copy of the template from the pool, which stays so until it is fired.
    static Projectile& Create(const Projectile& prefab, IShotBy* shotBy);
    static Projectile& FireAtTarget(IShotBy* shotBy, const Projectile& prefab, const Transform& fireFrom,
                                    const Vector3& target);
    static Projectile& FireAtTarget(IShotBy* shotBy, const Projectile& prefab, const Vector3& fireFrom,
                                    const Vector3& target, float time);
    static Projectile& FireWithVelocity(IShotBy* shotBy, const Projectile& prefab, const Vector3& fireFrom,
                                        const Vector3& velocity);

    /// The shooter's, else 10.
    float Damage() const override;
    /// The shooter's, else 50.
    float MinShotDistance() const override;
    /// The shooter's, else 150.
    float MaxShotDistance() const override;
    /// The shooter's, else 30.
    float MaxShotElevation() const override;
    virtual bool IsLive() const { return true; }

    /// Puts the shot back as it is when fired.
    virtual void Reset();
    /// Halts the body and turns the collider off.
    virtual void Stop();
    virtual void FireAtTarget(const Vector3& fireFrom, const Vector3& target);
    /// Arrives after `time` seconds.
    virtual void FireAtTarget(const Vector3& fireFrom, const Vector3& target, float time);
    /// Gives the velocity the body was given: this one plus the shooter's.
    virtual Vector3 Fire(const Vector3& fireFrom, Vector3 velocity);
    /// Stops it and returns it to the pool.
    virtual void BlowUp();
    virtual void OnHitTarget(GameObject& other, const Vector3& position);
    Vector3 CalculateVelocityVector(const Vector3& fireFrom, const Vector3& target) override;
    /// Blasts every destructible within `radius` but the shooter's own, falling off linearly to none at the radius.
    void ApplyDamage(float radius);

    Transform* Target() const { return m_target; }
    void SetTarget(Transform* target) { m_target = target; }
    IShotBy* ShotBy() const { return m_shotBy; }
    /// A pooled shot is switched on before it learns who fired it.
    virtual void SetShotBy(IShotBy* shotBy) { m_shotBy = shotBy; }
    /// Whether it struck a target's sensor.
    bool Success() const { return m_success; }
    float ExplosionRadius() const { return m_explosionRadius; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter(const Collision& collision) override;

    float m_explosionRadius = 20;
    Ref<Collider> m_collider;  ///< Switched off when the shot stops or hits.
    float m_timer = 0;         ///< Seconds in the current phase, which the variants advance.
    /// What it has collided with since it was fired.
    std::vector<Ref<GameObject>> m_hitList;

private:
    REFLECTED(Projectile);

    Ref<Transform> m_target;
    Ref<IShotBy> m_shotBy;
    bool m_success = false;
};

/// The pool of every shot, one pool per template.
class ProjectileManager final : public PoolManager<ProjectileManager, Projectile> {
private:
    REFLECTED(ProjectileManager);
};
