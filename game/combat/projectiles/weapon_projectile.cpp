/*
 * Makes a weapon shot splash as it sinks below height zero and returns it to the pool after three
 * seconds there.
 */
#include "game/combat/projectiles/weapon_projectile.h"

#include "engine/reflection/reflect.h"
#include "game/combat/effects/effects.h"

REFLECT(WeaponProjectile, Projectile) {
    FIELD(m_damage);
    FIELD(m_minDistance);
    FIELD(m_maxDistance);
    FIELD(m_maxElevation);
}

void WeaponProjectile::Reset() {
    Projectile::Reset();
    m_belowWaterTimer = 0;
}

void WeaponProjectile::Update() {
    const Vector3 position = GetTransform().Position();
    if (position.y >= 0) return;
    // The timer is zero only until the first update below the surface, so the splash does not
    // repeat.
    if (m_belowWaterTimer <= 0 && m_collider && m_collider->Enabled()) {
        EffectsManager::Instance().Play(EffectsManager::EffectType::WaterSplash, position);
    }
    m_belowWaterTimer += Time::DeltaTime();
    if (m_belowWaterTimer > 3 && ProjectileManager::Available()) ProjectileManager::Instance().ReturnInstance(*this);
}
