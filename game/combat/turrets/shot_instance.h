#pragma once

#include "engine/core.h"

class IShotBy;
class Projectile;
class ShipCannon;

/// A shot waiting in a turret's queue for its cannon to come round and rise: where it goes, which cannon fires it,
/// and the projectile already taken from the pool, whose limits shape the aim.
struct ShotInstance {
    Vector3 m_target;
    Ref<Transform> m_targetTransform;  ///< What the projectile is told it aims at.
    Ref<ShipCannon> m_cannon;
    Ref<IShotBy> m_shotBy;
    bool m_fireBlank = false;  ///< Turn and elevate, but fire nothing.
    Ref<Projectile> m_projectile;

    /// Tells the projectile its target and has the cannon fire it.
    void Fire();
    /// Returns the projectile, if it still holds one, to the pool.
    void Release();
};
