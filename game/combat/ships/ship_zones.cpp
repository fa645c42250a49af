/*
 * Shows and hides marker objects that stand for zones of a ship. Awake hides them all and
 * subscribes to the ship's zone changes. Each change first hides every marker and then shows the
 * listed ones, so no earlier selection has to be remembered.
 */
#include "game/combat/ships/ship_zones.h"

#include "engine/reflection/reflect.h"
#include "game/combat/ship.h"

REFLECT(ShipZones, Component) {
    FIELD(m_ship);
    FIELD(m_zones);
}

GameObject* ShipZones::GetZoneTransform(int zone) const {
    // With three markers, 0 to 2 pass, while -1 and 3 give null.
    if (zone < 0 || zone >= CountOf(m_zones)) return nullptr;
    return m_zones[zone].Get();
}

void ShipZones::TurnZonesOff() {
    for (const Ref<GameObject>& marker : m_zones) {
        if (marker) marker->SetActive(false);
    }
}

void ShipZones::HandleZoneChange(const std::vector<int>* activeZones) {
    TurnZonesOff();
    if (!activeZones) return;
    for (const int zone : *activeZones) {
        if (GameObject* marker = GetZoneTransform(zone)) marker->SetActive(true);
    }
}

void ShipZones::Awake() {
    TurnZonesOff();
    // The player ship's zones never change with damage, so it shows none.
    if (m_ship && !m_ship->IsPlayer()) m_ship->OnActiveZonesChanged.Add(this, &ShipZones::HandleZoneChange);
}

void ShipZones::OnDestroy() {
    if (m_ship) m_ship->OnActiveZonesChanged.RemoveAll(this);
}
