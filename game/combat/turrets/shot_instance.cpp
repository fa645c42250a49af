/*
 * Fires a queued shot through its cannon or returns its projectile; Release then clears the
 * reference, so calling it again does nothing.
 */
#include "game/combat/turrets/shot_instance.h"

#include "game/combat/projectiles/projectile.h"
#include "game/combat/turrets/ship_cannon.h"

void ShotInstance::Fire() {
    if (!m_projectile || !m_cannon) return;
    m_projectile->SetTarget(m_targetTransform.Get());
    m_cannon->Fire(m_target, *m_projectile);
}

void ShotInstance::Release() {
    if (!m_projectile) return;
    if (ProjectileManager::Available()) ProjectileManager::Instance().ReturnInstance(*m_projectile);
    m_projectile = nullptr;
}
