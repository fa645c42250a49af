#pragma once

#include "engine/core.h"
#include "engine/physics/collider.h"

class Projectile;

/// What a shot did to a target: the argument of "OnHitByProjectile", copied with the message.
struct HitByEvent {
    HitByEvent(Projectile* projectile, Collider* collider, float damage)
        : projectile(projectile), collider(collider), damage(damage) {}

    Projectile* projectile;
    /// The target's collider that was hit.
    Collider* collider;
    float damage;
};
