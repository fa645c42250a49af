#pragma once

#include <optional>
#include <vector>

#include "engine/core.h"

class ShipCannon;

/// The cannons on a ring pivot that turns about a turret's up axis: the deck turret's and the fixed gun ring's.
namespace CannonRing {

using Cannons = std::optional<std::vector<Ref<ShipCannon>>>;

/// From `from` to `dest`, less its part along the turret's up axis.
Vector3 DeckDirection(const Transform& turret, const Vector3& from, const Vector3& dest);
/// The rotation looking along the rotation's forward axis laid onto the deck, with the turret's up as up.
Quaternion DeckProjection(const Transform& turret, const Quaternion& rotation);
/// The rotation from `from` toward `dest` on the deck.
Quaternion DeckLook(const Transform& turret, const Vector3& from, const Vector3& dest);

/// The cannon whose barrel points nearest to the target; ties keep the earlier one. None without cannons.
ShipCannon* GetBestCannon(const Transform& ring, const Cannons& cannons, const Vector3& target);
/// Places `num` cannons `spread` degrees apart about the ring's up axis, centred on its forward axis, reusing the live
/// ones in their slots and showing upgrade `stage` on each.
void AddCannons(Transform& ring, Cannons& cannons, int num, float spread, const ShipCannon* prefab, int stage);
/// 360 / `num` degrees apart.
void AddCannons(Transform& ring, Cannons& cannons, int num, const ShipCannon* prefab, int stage);
/// Destroys every cannon; the list becomes none.
void RemoveCannons(Cannons& cannons);
void SpinWheels(const Cannons& cannons, float angle);

}  // namespace CannonRing
