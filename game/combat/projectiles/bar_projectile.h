#pragma once

#include "game/combat/projectiles/weapon_projectile.h"

class GameObjectGroups;

/// A spinning bar or chain that flies a low, guided arc at a set speed, then falls; it passes through targets, whose
/// hit handlers take the damage, and breaks on scenery and solid objects.
class BarProjectile : public WeaponProjectile {
public:
    Vector3 Fire(const Vector3& fireFrom, Vector3 velocity) override;
    /// Aimed so that the guided flight reaches the target's distance at its speed, or the longest flight it has.
    Vector3 CalculateVelocityVector(const Vector3& fireFrom, const Vector3& target) override;
    void OnHitTarget(GameObject& other, const Vector3& position) override;

private:
    REFLECTED(BarProjectile);
    void FixedUpdate() override;

    float m_speed = 40;              ///< Horizontal units per second.
    float m_gravity = -1;            ///< Vertical acceleration of the guided flight.
    float m_maxDuration = 5;         ///< Seconds of guided flight.
    Ref<GameObjectGroups> m_groups;  ///< Model variants, one shown per flight.
    float m_spinDelay = 0.2f;
    Vector3 m_velocity;
};

/// The kinds of bar shot, which the statistics tell apart.
class BarAngel final : public BarProjectile {
    REFLECTED(BarAngel);
};
class BarShot final : public BarProjectile {
    REFLECTED(BarShot);
};
class ChainAngel final : public BarProjectile {
    REFLECTED(ChainAngel);
};
class ChainShot final : public BarProjectile {
    REFLECTED(ChainShot);
};
