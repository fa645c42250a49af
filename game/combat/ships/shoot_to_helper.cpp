/*
 * Copies the position of a tracked transform onto its own every frame. The fleet's events choose
 * the ship: HandleCreateShip latches onto one and tracks its root, HandleZonesChanged moves the
 * track to a zone marker, and HandleRemoveShip lets go so that a later creation can latch again.
 */
#include "game/combat/ships/shoot_to_helper.h"

#include "engine/reflection/reflect.h"
#include "game/combat/ship.h"
#include "game/combat/ship_manager.h"
#include "game/combat/ships/ship_zones.h"

REFLECT(ShootToHelper, CachedBehaviour) { METHOD(ForceUpdate); }

void ShootToHelper::Start() {
    if (!ShipManager::Available()) return;
    ShipManager& fleet = ShipManager::Instance();
    fleet.OnCreateShip.Add(this, &ShootToHelper::HandleCreateShip);
    fleet.OnRemoveShip.Add(this, &ShootToHelper::HandleRemoveShip);
    // An enemy present before the subscription raises no event here, so it goes through the same
    // handler and its checks.
    if (fleet.EnemyShips() && !fleet.EnemyShips()->empty()) HandleCreateShip(fleet.EnemyShips()->front().Get());
}

void ShootToHelper::OnDestroy() {
    if (m_enemyShip) m_enemyShip->OnActiveZonesChanged.RemoveAll(this);
    if (!ShipManager::Available()) return;
    ShipManager::Instance().OnCreateShip.RemoveAll(this);
    ShipManager::Instance().OnRemoveShip.RemoveAll(this);
}

void ShootToHelper::ForceUpdate() {
    if (m_track) GetTransform().SetPosition(m_track->Position());
}

void ShootToHelper::HandleCreateShip(Ship* ship) {
    if (!ship || m_enemyShip) return;
    if (ShipManager::Available() && ship == ShipManager::Instance().PlayerShip()) return;
    m_enemyShip = ship;
    ship->OnActiveZonesChanged.Add(this, &ShootToHelper::HandleZonesChanged);
    m_zones = ship->GetComponentInChildren<ShipZones>(Inactive::Include);
    m_track = &ship->GetTransform();
}

void ShootToHelper::HandleRemoveShip(Ship* ship) {
    // The removal of no ship, or of one not followed, changes nothing.
    if (!ship || ship != m_enemyShip.Get()) return;
    ship->OnActiveZonesChanged.RemoveAll(this);
    m_enemyShip = nullptr;
    m_track = nullptr;
}

void ShootToHelper::HandleZonesChanged(const std::vector<int>* zones) {
    // A null or empty list keeps the present track, so the helper stays with the last zone.
    if (!zones || zones->empty() || !m_zones || !m_zones->GetGameObject().ActiveInHierarchy()) return;
    // Only the first entry counts: {2, 0} selects marker 2. If it has no marker, the track becomes
    // null and the helper stands still.
    GameObject* zone = m_zones->GetZoneTransform(zones->front());
    m_track = zone ? &zone->GetTransform() : nullptr;
}
