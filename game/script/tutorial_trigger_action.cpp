/*
 * Decides a tutorial condition in two ways that meet in the node's result. Ammo, the player's
 * health and the state of the enemy fleet are read on each tick, while hits on enemies arrive
 * through events of the ships' destructables. Initialise has to run first, as it stores the
 * player's ship and adds the listeners.
 */
#include "game/script/tutorial_trigger_action.h"

#include "engine/reflection/reflect.h"
#include "game/combat/destructable.h"
#include "game/combat/ship_manager.h"
#include "game/combat/turrets/ammo_manager.h"

using enum Kestrune::BT::NodeResult;

namespace Actions {

REFLECT(TutorialTriggerAction, Kestrune::BT::ActionNode) {
    FIELD(m_tutorialType);
    FIELD(m_value);
    FIELD(m_waitForCondition);
}

std::vector<Ship*> TutorialTriggerAction::WatchedShips() {
    std::vector<Ship*> ships;
    if (!ShipManager::Available()) return ships;
    const ShipManager& fleet = ShipManager::Instance();
    if (fleet.EnemyShips())
        for (const Ref<Ship>& ship : *fleet.EnemyShips())
            if (ship) ships.push_back(ship.Get());
    if (Ship* player = fleet.PlayerShip()) ships.push_back(player);
    return ships;
}

void TutorialTriggerAction::Initialise() {
    const Ship* player = ShipManager::Available() ? ShipManager::Instance().PlayerShip() : nullptr;
    // The player's ship is stored before the check for a destructable, so the ammo condition works
    // without one. It is listened to as well, and the handlers sort its events out through
    // IsPlayers.
    for (Ship* ship : WatchedShips()) {
        Destructable* destructable = ship->GetDestructable();
        if (ship == player) {
            m_playerShip = ship;
            m_playerDestructable = destructable;
        }
        if (!destructable) continue;
        destructable->OnDamaged.Add(this, &TutorialTriggerAction::HandleDamaged);
        destructable->OnDestroyed.Add(this, &TutorialTriggerAction::HandleDestroyed);
    }
}

void TutorialTriggerAction::CloseDown() {
    for (Ship* ship : WatchedShips()) {
        if (Destructable* destructable = ship->GetDestructable()) {
            destructable->OnDamaged.Remove(this, &TutorialTriggerAction::HandleDamaged);
            destructable->OnDestroyed.Remove(this, &TutorialTriggerAction::HandleDestroyed);
        }
    }
}

void TutorialTriggerAction::TickNode() {
    switch (m_tutorialType) {
        case TutorialType::LowAmmo:
            // Reaching the value is enough: with `m_value` 5 the node succeeds at 5 rounds or
            // fewer.
            if (m_playerShip && m_playerShip->Ammo() && m_playerShip->Ammo()->TotalAmmo() <= m_value)
                SetResult(Success);
            break;
        case TutorialType::LowHealth:
            // The ship is low once its damage has come within `m_value` of a wreck, as for the enemies.
            if (m_playerDestructable && m_playerDestructable->NormalisedDamage() >= 1 - m_value) SetResult(Success);
            break;
        case TutorialType::EnemyDestroyed: {
            // One enemy still afloat is enough to clear this. Empty references are passed over,
            // and with no enemies listed it stays true.
            bool allDown = true;
            if (ShipManager::Available() && ShipManager::Instance().EnemyShips())
                for (const Ref<Ship>& ship : *ShipManager::Instance().EnemyShips())
                    if (ship && !ship->Destroyed()) allDown = false;
            if (allDown) SetResult(Success);
            break;
        }
        // Nothing to read here: HandleDamaged sets the result for these two.
        case TutorialType::EnemyHit:
        case TutorialType::EnemyLowHealth: break;
    }
    // A node that does not wait fails on its first tick unless the condition holds by then. A hit
    // from before the start does not count, as StartNode sets the result back to Running.
    if (!m_waitForCondition && Result() != Success) SetResult(Failure);
}

// The cast matters because the interface part of an object may lie at another address than the
// object. Without a stored player destructable the answer is false.
bool TutorialTriggerAction::IsPlayers(const IDestructable& destructable) const {
    return &destructable == static_cast<const IDestructable*>(m_playerDestructable.Get());
}

void TutorialTriggerAction::HandleDamaged(IDestructable& destructable, float, Transform*) {
    if (IsPlayers(destructable)) return;
    // Tested only when damage arrives, so an enemy that is already low counts at its next hit.
    if (m_tutorialType == TutorialType::EnemyLowHealth && destructable.NormalisedDamage() >= 1 - m_value)
        SetResult(Success);
    if (m_tutorialType == TutorialType::EnemyHit) SetResult(Success);
}

void TutorialTriggerAction::HandleDestroyed(IDestructable& destructable, Transform*) {
    if (!IsPlayers(destructable) && m_tutorialType == TutorialType::EnemyDestroyed) SetResult(Success);
}

}  // namespace Actions
