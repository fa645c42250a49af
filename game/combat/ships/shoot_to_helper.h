#pragma once

#include <vector>

#include "framework/core/cached_behaviour.h"

class Ship;
class ShipZones;

/// A marker that keeps itself on the battle's first enemy ship, and on its first active zone once it has some, so
/// that scripted actions can turn the player's view and turret onto it.
class ShootToHelper final : public CachedBehaviour {
public:
    /// Moves onto what it follows at once; without a track it stays.
    void ForceUpdate();

private:
    REFLECTED(ShootToHelper);
    void Start() override;
    void Update() override { ForceUpdate(); }
    void OnDestroy() override;
    void HandleCreateShip(Ship* ship);
    void HandleRemoveShip(Ship* ship);
    void HandleZonesChanged(const std::vector<int>* zones);

    Ref<Ship> m_enemyShip;
    Ref<ShipZones> m_zones;
    Ref<Transform> m_track;
};
