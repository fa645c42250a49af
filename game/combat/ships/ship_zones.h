#pragma once

#include <vector>

#include "engine/core.h"

class Ship;

/// The markers over a computer ship's active target zones, which show the player where to aim.
class ShipZones final : public Component {
public:
    /// The marker of that zone; none for a zone without one.
    GameObject* GetZoneTransform(int zone) const;
    void TurnZonesOff();
    /// Shows the markers of exactly those zones; none turns them all off.
    void HandleZoneChange(const std::vector<int>* activeZones);

private:
    REFLECTED(ShipZones);
    void Awake() override;
    void OnDestroy() override;

    Ref<Ship> m_ship;
    std::vector<Ref<GameObject>> m_zones;  ///< The marker of zone n at index n.
};
