#pragma once

#include "game/combat/projectiles/weapon_projectile.h"

/// A shot that splits into a flat fan of pellets shortly after it leaves the muzzle.
class CannisterShot final : public WeaponProjectile {
public:
    Vector3 Fire(const Vector3& fireFrom, Vector3 velocity) override;
    /// A burst where it is, then back to the pool.
    void BlowUp() override;

private:
    REFLECTED(CannisterShot);
    void Update() override;

    Ref<Projectile> m_projectilePrefab;  ///< The pellet.
    float m_delayTimer = 0.25f;          ///< Seconds before it splits.
    float m_fullSpread = 60;             ///< Degrees across the fan.
    float m_numSplits = 6;
};

/// A shot that bursts into a cone of grapes as it comes down near its target.
class GrapeShot final : public WeaponProjectile {
public:
    Vector3 Fire(const Vector3& fireFrom, Vector3 velocity) override;
    void BlowUp() override;

private:
    REFLECTED(GrapeShot);
    void Update() override;

    Ref<Projectile> m_grapePrefab;
    int m_numGrapes = 20;
    float m_maxSpread = 30;  ///< Degrees across the cone.
    float m_explodeHeight = 10;
    float m_minExplodeTime = 1.5f;     ///< Seconds of flight before it may burst.
    float m_aheadVectorDistance = 20;  ///< How far ahead an imminent hit is looked for.
    LayerMask m_layerMask;
};
