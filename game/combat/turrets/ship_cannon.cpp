/*
 * Raises a barrel toward its target and launches shots from the muzzle. `SetElevation` turns only
 * the pivot and reports the angle still to go, leaving the heading to whatever turns the cannon.
 * The firing methods share one path: align the projectile with the muzzle, launch it, then play
 * the recoil animation and the muzzle effect. Without a muzzle transform, the cannon's own stands
 * in.
 */
#include "game/combat/turrets/ship_cannon.h"

#include "engine/animation/clip_player.h"
#include "engine/reflection/reflect.h"
#include "game/combat/effects/effects.h"
#include "game/combat/projectiles/projectile.h"

REFLECT(ShipCannon, Cannon) {
    FIELD_AS(m_fireFrom, "FireFrom");
    FIELD_AS(m_wheels, "Wheels");
    FIELD(m_elevationPivot);
    FIELD(m_animation);
}

float ShipCannon::SetElevation(IShotSettings& settings, const Vector3& target) {
    Transform& cannon = GetTransform();
    const Vector3 toTarget = target - cannon.Position();
    const Vector3 flat(toTarget.x, 0, toTarget.z);
    // A target straight above or below has no heading, so no turn is assumed.
    const Quaternion yaw = SquaredLength(flat) > 0 ? LookRotation(flat) : Quaternion();
    // The target brought round into the barrel's present heading, as if the cannon already faced it.
    const Vector3 facing = cannon.Rotation() * Inverse(yaw) * toTarget + cannon.Position();
    Transform& muzzle = m_fireFrom ? *m_fireFrom : cannon;
    const Vector3 launch = settings.CalculateVelocityVector(muzzle.Position(), facing);
    // Without a pivot or a launch velocity there is nothing to turn, and 0 reports no angle left.
    if (!m_elevationPivot || SquaredLength(launch) <= 0) return 0;
    const Quaternion wanted = LookRotation(launch);
    // Turns at most 90 degrees a second: with 30 degrees to go, a frame of 0.02 s turns 1.8 and
    // returns 28.2.
    m_elevationPivot->SetRotation(RotateTowards(m_elevationPivot->Rotation(), wanted, 90 * Time::DeltaTime()));
    return std::abs(Angle(m_elevationPivot->Rotation(), wanted));
}

void ShipCannon::SpinWheels(float angle) {
    // An angle of 10 over a frame of 0.02 s rolls each wheel by 1 degree.
    const float degrees = angle * 5 * Time::DeltaTime();
    for (const Ref<Transform>& wheel : m_wheels) {
        if (wheel) wheel->SetLocalRotation(wheel->LocalRotation() * AngleAxis(degrees, Axis::Forward));
    }
}

Projectile* ShipCannon::Fire(IShotBy* shotBy, const Vector3& target) {
    if (!m_projectilePrefab) return nullptr;
    Projectile& projectile = Projectile::Create(*m_projectilePrefab, shotBy);
    Fire(target, projectile);
    return &projectile;
}

void ShipCannon::Fire(const Vector3& target, Projectile& projectile) {
    Transform& muzzle = m_fireFrom ? *m_fireFrom : GetTransform();
    // Set before the launch, so the projectile already points along the barrel when `FireAtTarget`
    // runs.
    projectile.GetTransform().SetRotation(muzzle.Rotation());
    projectile.FireAtTarget(muzzle.Position(), target);
    Fired(projectile);
}

void ShipCannon::Fire(const Vector3& target, Projectile& projectile, float time) {
    Transform& muzzle = m_fireFrom ? *m_fireFrom : GetTransform();
    projectile.GetTransform().SetRotation(muzzle.Rotation());
    projectile.FireAtTarget(muzzle.Position(), target, time);
    Fired(projectile);
}

void ShipCannon::Fired(Projectile&) {
    if (m_animation) m_animation->Play();
    // The effect plays with or without an animation.
    EffectsManager::Instance().Play(EffectsManager::EffectType::CannonFire, m_fireFrom ? *m_fireFrom : GetTransform());
}
