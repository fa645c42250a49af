/*
 * Lets a level script steer the camera and bring ships into battle. Both actions find their ships
 * by the route a ship is following, looking at the player's ship first and then at the enemies. A
 * camera cut hands a frame to the main controller when it starts and, if told to wait, polls that
 * controller on each tick. Ship activation does its work at once in StartNode: feature flags
 * first, then the ships' updates, the display and the focus, and last the request to start the
 * battle.
 */
#include "game/script/camera_actions.h"

#include "engine/reflection/reflect.h"
#include "framework/motion/cameras/camera_controller.h"
#include "framework/motion/paths/follow_script.h"
#include "game/battle/hud/hud.h"
#include "game/battle/the_game.h"
#include "game/combat/ship_manager.h"
#include "game/combat/ships/shoot_to_helper.h"

using enum Kestrune::BT::NodeResult;

namespace Actions {

REFLECT(CameraCutAction, CameraPos) {
    FIELD(m_otherCamera);
    FIELD(m_trackPath);
    FIELD(m_useDefaults);
    FIELD(m_interpTime);
    FIELD(m_interpSmooth);
    FIELD(m_waitForCompletion);
}

REFLECT(ActivateShipAction::FeatureChange) {
    FIELD(Features);
    FIELD(Mode);
}

REFLECT(ActivateShipAction, Kestrune::BT::ActionNode) {
    FIELD(m_paths);
    FIELD(m_features);
    FIELD(m_lookAt);
}

namespace {

ShipManager* Fleet() { return ShipManager::Available() ? &ShipManager::Instance() : nullptr; }

}  // namespace

ICameraFrame& CameraCutAction::CameraFrame() {
    if (m_otherCamera) return *m_otherCamera;
    return *this;
}

// Looked up when first needed and again whenever the held reference is empty, so a cut may be
// created before the main controller exists.
CameraController* CameraCutAction::CamController() {
    if (!m_controller) m_controller = CameraController::Main();
    return m_controller.Get();
}

Vector3 CameraCutAction::Position() const {
    if (const std::optional<Vector3> target = Target()) return *target + m_positionOffset;
    return GetTransform().Position();
}

Ship* CameraCutAction::GetShip() const {
    if (!m_trackPath) return nullptr;
    const ShipManager* fleet = Fleet();
    if (!fleet) return nullptr;
    if (Ship* player = fleet->PlayerShip(); player && player->Following() == m_trackPath.Get()) return player;
    if (fleet->EnemyShips())
        for (const Ref<Ship>& ship : *fleet->EnemyShips())
            if (ship && ship->Following() == m_trackPath.Get()) return ship.Get();
    return nullptr;
}

void CameraCutAction::Initialise() {
    if (Ship* ship = GetShip()) SetTargetTransform(&ship->GetTransform());
}

void CameraCutAction::StartNode() {
    CameraController* controller = CamController();
    if (!controller) return;
    // The authored blend time and smoothing count only when the defaults are off.
    if (m_useDefaults) {
        controller->SetCamera(CameraFrame());
    } else {
        controller->SetCamera(CameraFrame(), m_interpTime, m_interpSmooth);
    }
}

void CameraCutAction::TickNode() {
    if (!m_waitForCompletion) return SetResult(Success);
    const CameraController* controller = CamController();
    // A wait ends only when the main controller's current frame is the one this cut asked for and
    // its blend has finished. Checking Finished() alone could take the end of some other frame's
    // blend for this one.
    const bool done = controller && controller->Current() == &CameraFrame() && controller->Finished();
    SetResult(done ? Success : Running);
}

FeatureMode ActivateShipAction::FeatureChange::GetMode(ShipEnabledFeatures feature) const {
    // With Features holding Turret and Firing and Mode Enabled, asking for Turret gives Enabled
    // and asking for Sailing gives Leave.
    return HasAny(Features, feature) ? Mode : FeatureMode::Leave;
}

std::vector<Ship*> ActivateShipAction::SelectedShips() const {
    std::vector<Ship*> ships;
    const ShipManager* fleet = Fleet();
    if (!fleet) return ships;
    const auto onRoute = [&](const Ship& ship) {
        // A ship that follows no route is rejected first, so an empty entry in m_paths cannot
        // select it.
        return ship.Following() && Contains(m_paths, Ref<FollowScript>(ship.Following()));
    };
    if (Ship* player = fleet->PlayerShip(); player && onRoute(*player)) ships.push_back(player);
    if (fleet->EnemyShips())
        for (const Ref<Ship>& ship : *fleet->EnemyShips())
            if (ship && onRoute(*ship)) ships.push_back(ship.Get());
    return ships;
}

void ActivateShipAction::StartNode() {
    const std::vector<Ship*> ships = SelectedShips();
    const Ship* player = Fleet() ? Fleet()->PlayerShip() : nullptr;
    bool playerStarted = false;
    uint32_t changed = 0;
    // Changes apply in list order, so when two entries name the same feature the later one
    // decides. An entry that enables Battle also calls StartBattle on each selected ship, before
    // that ship's flags are written.
    for (const FeatureChange& change : m_features) {
        for (int i = 0; i < CountOf(ships); ++i) {
            Ship& ship = *ships[i];
            if (HasAny(change.Features, ShipEnabledFeatures::Battle) && change.Mode == FeatureMode::Enabled) {
                ship.StartBattle();
                playerStarted |= &ship == player;
            }
            if (change.Mode == FeatureMode::Leave) continue;
            for (const ShipEnabledFeatures feature :
                 {ShipEnabledFeatures::Battle, ShipEnabledFeatures::Sailing, ShipEnabledFeatures::Turret,
                  ShipEnabledFeatures::Firing, ShipEnabledFeatures::Throwing, ShipEnabledFeatures::ImpactZones}) {
                if (!HasAny(change.Features, feature)) continue;
                // The flags are read afresh for each feature, which keeps what StartBattle or an
                // earlier entry has just set.
                ShipEnabledFeatures flags = ship.EnabledFeatures();
                if (change.Mode == FeatureMode::Enabled) {
                    flags = flags | feature;
                } else {
                    flags = flags & ~feature;
                }
                ship.SetEnabledFeatures(flags);
                changed |= 1u << (i % 32);
            }
        }
    }
    // Ships are told only after all entries have been applied, so a ship touched by three entries
    // gets one FeaturesUpdates call, with its final flags.
    for (int i = 0; i < CountOf(ships); ++i)
        if (changed & (1u << (i % 32))) ships[i]->FeaturesUpdates();
    if (Hud* hud = Hud::Instance()) {
        hud->SetGroup("ShipBattle");
        hud->SetIndicatorsOn(true);
    }
    if (m_lookAt) {
        if (ShootToHelper* marker = m_lookAt->GetComponent<ShootToHelper>()) marker->ForceUpdate();
        if (Ship* ship = Fleet() ? Fleet()->PlayerShip() : nullptr) ship->SetFocus(m_lookAt.Get());
    }
    // The battle is requested only if an entry enabled Battle on the player's own ship; starting
    // enemies alone does not request it.
    if (playerStarted)
        if (TheGame* game = TheGame::Instance()) game->RequestBattleStart();
    SetResult(Success);
}

}  // namespace Actions
