#pragma once

#include "game/combat/projectiles/projectile.h"

/// A shot with limits of its own, and damage of its own when it has some: the base of the special weapons and of
/// the shot variants. One that sinks splashes once and goes back to the pool after three seconds under water.
class WeaponProjectile : public Projectile {
public:
    /// Its own when above 0, else the shooter's, else 10.
    float Damage() const override { return m_damage > 0 ? m_damage : Projectile::Damage(); }
    float MinShotDistance() const override { return m_minDistance; }
    float MaxShotDistance() const override { return m_maxDistance; }
    float MaxShotElevation() const override { return m_maxElevation; }
    void Reset() override;

protected:
    void Update() override;

    float m_damage = 0;
    float m_minDistance = 50;
    float m_maxDistance = 150;
    float m_maxElevation = 45;
    float m_belowWaterTimer = 0;  ///< Seconds below the sea surface.

private:
    REFLECTED(WeaponProjectile);
};
