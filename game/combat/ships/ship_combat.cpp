/*
 * Fires a computer ship's broadside: the bearing to the target picks a flank, and a random port
 * there launches one shot at the player ship. FireCannon checks arc and range first; FireFlank
 * then works out the aim. The flanks and the owning ship are looked up once at the start, and a
 * flank without ports fires nothing.
 */
#include "game/combat/ships/ship_combat.h"

#include "engine/reflection/reflect.h"
#include "game/combat/effects/effects.h"
#include "game/combat/projectiles/projectile.h"
#include "game/combat/ship.h"
#include "game/combat/ship_manager.h"
#include "game/combat/turrets/cannon.h"

REFLECT(DummyCannon) { FIELD(localPosition); }

REFLECT(DummyCannons, Component) {
    FIELD(cannons);
    METHOD(CreateDummyCannons);
}

REFLECT(ShipCombat, Component) {
    FIELD(m_projectile);
    FIELD(m_leftCannonsRoot);
    FIELD(m_rightCannonsRoot);
    FIELD(m_shootAngleRange);
}

Vector3 DummyCannons::GetCannonPosition(int index) const {
    if (cannons.empty()) return GetTransform().Position();
    // The empty list has to be handled first, since its upper bound would be -1, below the lower
    // one, which clamp does not allow.
    index = std::clamp(index, 0, CountOf(cannons) - 1);
    return GetTransform().TransformPoint(cannons[index].localPosition);
}

void DummyCannons::CreateDummyCannons() {
    cannons.clear();
    for (Cannon* cannon : GetComponentsInChildren<Cannon>(Inactive::Include))
        cannons.push_back({cannon->GetTransform().LocalPosition()});
}

void ShipCombat::Start() {
    m_ownerShip = GetComponentInParent<Ship>();
    if (m_leftCannonsRoot) m_leftCannons = m_leftCannonsRoot->GetComponent<DummyCannons>();
    if (m_rightCannonsRoot) m_rightCannons = m_rightCannonsRoot->GetComponent<DummyCannons>();
}

bool ShipCombat::FireCannon(IShotTarget& target) {
    GameObject* owner = target.Owner();
    if (!owner || !m_ownerShip) return false;
    Vector3 d = owner->GetTransform().Position() - GetTransform().Position();
    // Height is dropped so that arc and range are both measured on the level.
    d.y = 0;
    // 0 is straight off the right beam, 90 ahead or astern, 180 straight off the left. With a
    // range of 60, targets at 50 and 130 pass and one at 80 does not.
    const float a = Angle(GetTransform().Right(), d);
    if (!(a < m_shootAngleRange || a > 180 - m_shootAngleRange)) return false;
    if (!(Length(d) < m_ownerShip->MaxShotDistance())) return false;
    FireFlank(a < 90 ? m_rightCannons.Get() : m_leftCannons.Get());
    return true;
}

void ShipCombat::FireFlank(DummyCannons* flank) {
    if (!flank || flank->cannons.empty() || !m_projectile || !ShipManager::Available()) return;
    Ship* player = ShipManager::Instance().PlayerShip();
    if (!player) return;
    const Vector3 from = flank->GetCannonPosition(Random().Range(0, CountOf(flank->cannons)));
    Vector3 aim;
    const float t = Ship::CalculateAimTarget(*m_ownerShip, *player, aim);
    // A result of zero or less counts as no shot, so nothing is launched and no effect plays.
    if (t <= 0) return;
    aim = Ship::AlterAccuracy(*m_ownerShip, aim, 0.8f);
    Projectile& shot = Projectile::FireAtTarget(m_ownerShip.Get(), *m_projectile, from, aim, t);
    const Vector3 velocity = shot.cachedRigidbody() ? shot.cachedRigidbody()->Velocity() : Axis::Forward;
    EffectsManager::Instance().Play(EffectsManager::EffectType::CannonFire, from, LookRotation(velocity), nullptr);
}
