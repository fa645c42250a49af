#pragma once

#include <optional>

#include "framework/core/simple_fsm.h"
#include "game/combat/projectiles/weapon_projectile.h"

class Buoyancy;

/// A bomb with a fuse: it bursts at once on what it strikes, else lies where it lands or floats, and bursts harder when
/// the fuse runs out.
class Bomb final : public WeaponProjectile {
public:
    /// What the bomb deals now: the weapon's damage in flight, its explosion damage once it is down.
    float Damage() const override { return m_bombDamage; }
    void Reset() override { WeaponProjectile::Reset(); }
    Vector3 Fire(const Vector3& fireFrom, Vector3 velocity) override;
    /// The blast, at the present damage; the phases put the bomb away.
    void BlowUp() override { ApplyDamage(m_explosionRadius); }
    void OnHitTarget(GameObject& other, const Vector3& position) override;
    /// At the sea below the target, on the flatter arc; its range does not limit it.
    Vector3 CalculateVelocityVector(const Vector3& fireFrom, const Vector3& target) override;
    ProjectileState State() const { return m_fsm ? m_fsm->state() : ProjectileState::Inactive; }

private:
    REFLECTED(Bomb);
    void Update() override;
    void UpdateState(ProjectileState state);
    void StopDrifting();

    float m_fuseTime = 10;  ///< Seconds from launch.
    float m_explosionDamage = 500;
    Ref<Buoyancy> m_buoyancy;
    std::optional<SimpleFSM<ProjectileState>> m_fsm;
    float m_fuse = 0;
    float m_bombDamage = 0;
};

/// A rocket whose visible body weaves as it leaves, and that homes on the nearest intact target near its aim point.
class RocketMortar final : public WeaponProjectile {
public:
    /// The node of the intact destructible nearest to `target` within 100 units, if any.
    static Transform* FindTarget(const Vector3& target);

    void FireAtTarget(const Vector3& fireFrom, const Vector3& target) override;
    Vector3 Fire(const Vector3& fireFrom, Vector3 velocity) override;
    /// Any contact bursts it; the target's hit handler takes the damage.
    void OnHitTarget(GameObject& other, const Vector3& position) override;

private:
    REFLECTED(RocketMortar);
    void FixedUpdate() override;

    Ref<Transform> m_waverRoot;  ///< The visible rocket.
    float m_waverDuration = 1.5f;
    float m_waverDistance = 10;
    float m_spinSpeed = 720;    ///< Degrees per second.
    float m_waverTotal = 1080;  ///< Degrees of sine over the waver.
    float m_spin = 0;
    Vector3 m_prevPos;
    float m_rotationOffset = 0;
};

/// A launcher that sends its rockets one after another along the path of its own launch, and then goes.
class MultiRocketMortar final : public WeaponProjectile {
public:
    void FireAtTarget(const Vector3& fireFrom, const Vector3& target) override;
    Vector3 Fire(const Vector3& fireFrom, Vector3 velocity) override;

private:
    REFLECTED(MultiRocketMortar);
    void Update() override;

    Ref<WeaponProjectile> m_rocketPRefab;
    int m_numRockets = 3;
    float m_delay = 0.1f;  ///< Seconds between rockets.
    int m_count = 0;
    Vector3 m_velocity;  ///< The launch, the shooter's velocity included.
    Vector3 m_fireFrom;
};
