/*
 * Lays directions onto a turret's deck and keeps the set of cannons standing on its ring. The deck
 * functions remove the part along the turret's up axis and fall back to an existing rotation when
 * too little is left to give a heading. The cannon functions share an optional list whose slots
 * can be empty, so each loop skips null entries.
 */
#include "game/combat/turrets/cannon_ring.h"

#include "framework/core/game_object_groups.h"
#include "game/combat/turrets/ship_cannon.h"

namespace CannonRing {

Vector3 DeckDirection(const Transform& turret, const Vector3& from, const Vector3& dest) {
    const Vector3 up = turret.Up();
    const Vector3 d = dest - from;
    // With up (0, 1, 0), a difference of (3, 4, 0) loses its height of 4 and becomes (3, 0, 0).
    // This relies on up having unit length.
    return d - up * Dot(up, d);
}

Quaternion DeckProjection(const Transform& turret, const Quaternion& rotation) {
    const Vector3 up = turret.Up();
    const Vector3 forward = rotation * Axis::Forward;
    const Vector3 flat = forward - up * Dot(up, forward);
    // A forward axis almost along up leaves no usable heading. Squares are compared, which saves a
    // root.
    if (SquaredLength(flat) <= MinLength * MinLength) return rotation;
    return LookRotation(flat, up);
}

Quaternion DeckLook(const Transform& turret, const Vector3& from, const Vector3& dest) {
    const Vector3 d = DeckDirection(turret, from, dest);
    // A destination straight above or below keeps the turret's present heading.
    if (SquaredLength(d) <= MinLength * MinLength) return DeckProjection(turret, turret.Rotation());
    return LookRotation(d, turret.Up());
}

ShipCannon* GetBestCannon(const Transform& ring, const Cannons& cannons, const Vector3& target) {
    if (!cannons) return nullptr;
    const Vector3 d = target - ring.Position();
    ShipCannon* best = nullptr;
    float bestAngle = 180;
    for (const Ref<ShipCannon>& cannon : *cannons) {
        if (!cannon) continue;
        const float angle = Angle(cannon->GetTransform().Forward(), d);
        // The strict comparison keeps the earlier cannon on a tie; `!best` lets one pointing
        // exactly 180 degrees away still be chosen.
        if (angle < bestAngle || !best) {
            best = cannon.Get();
            bestAngle = angle;
        }
    }
    return best;
}

void AddCannons(Transform& ring, Cannons& cannons, int num, const ShipCannon* prefab, int stage) {
    AddCannons(ring, cannons, num, num <= 0 ? 0.0f : 360.0f / static_cast<float>(num), prefab, stage);
}

void AddCannons(Transform& ring, Cannons& cannons, int num, float spread, const ShipCannon* prefab, int stage) {
    if (!prefab) return;
    // Done before the count is tested, so asking for no cannons leaves an empty list rather than
    // none.
    if (!cannons) cannons.emplace();
    if (num <= 0) return;
    // Centred on the ring's forward axis; the halving truncates, so an even count leans one way.
    float angle = -static_cast<float>((num - 1) / 2) * spread;  // NOLINT(bugprone-integer-division)
    for (int i = 0; i < num; ++i, angle += spread) {
        // `i` grows by one, so a single new slot is enough. Slots past `num` keep their cannons.
        if (i >= CountOf(*cannons)) cannons->emplace_back();
        Ref<ShipCannon>& slot = (*cannons)[i];
        if (!slot) slot = &Instantiate(*prefab);
        Transform& cannon = slot->GetTransform();
        cannon.SetParent(&ring, Keep::LocalPose);
        cannon.SetLocalPosition({});
        cannon.SetLocalRotation(AngleAxis(angle, Axis::Up));
        if (auto* groups = slot->GetComponent<GameObjectGroups>()) groups->SetSelectedIndex(stage);
    }
}

void RemoveCannons(Cannons& cannons) {
    if (!cannons) return;
    for (Ref<ShipCannon>& cannon : *cannons) {
        if (cannon) {
            // Detached first, so it is off the ring at once, whenever the destruction takes
            // effect.
            cannon->GetTransform().SetParent(nullptr);
            Destroy(&cannon->GetGameObject());
        }
        cannon = nullptr;
    }
    cannons.reset();
}

void SpinWheels(const Cannons& cannons, float angle) {
    if (!cannons) return;
    for (const Ref<ShipCannon>& cannon : *cannons) {
        if (cannon) cannon->SpinWheels(angle);
    }
}

}  // namespace CannonRing
