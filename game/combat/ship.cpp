/*
 * Runs one ship from level start to sinking: it wires the hull's damage to the zone groups, steers
 * along a route, supplies shot figures and aim, and fits out the model with paint, sails and
 * cannons. `Awake` finds child parts, `Start` hooks the events and calls `Reset`, which rebuilds
 * the zones and their order for a fight. From then on `m_currentZoneGroup` drives damage: hits
 * pass through `DamageCalculator`, and `HandleDamaged` moves on to the next group. Many paths
 * branch on `m_isPlayer`, so it has to be set before `Start`. Paint and sail changes need the
 * private materials that `CreateMaterialInstance` makes.
 */
#include "game/combat/ship.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/reflection/reflect.h"
#include "engine/render/material.h"
#include "framework/core/extension_methods.h"
#include "framework/core/states/state_machine.h"
#include "framework/motion/cameras/camera_pos.h"
#include "framework/motion/paths/follow_script.h"
#include "framework/motion/paths/weigh_point_follow.h"
#include "framework/motion/projectile_utils.h"
#include "game/battle/objectives/tag_lookup.h"
#include "game/battle/scene_root.h"
#include "game/battle/the_game.h"
#include "game/combat/captain.h"
#include "game/combat/damage/explosions.h"
#include "game/combat/damage/hit_flash.h"
#include "game/combat/destructable.h"
#include "game/combat/effects/water_splash.h"
#include "game/combat/ships/sails.h"
#include "game/combat/ships/ship_bob.h"
#include "game/combat/ships/ship_combat.h"
#include "game/combat/ships/ship_model_info.h"
#include "game/combat/ships/ship_zones.h"
#include "game/combat/throwables/deflector_swipe.h"
#include "game/combat/turrets/ammo_manager.h"
#include "game/combat/turrets/ship_turret.h"
#include "game/harbour/harbor_scene.h"
#include "game/items/attachment_points.h"
#include "game/items/cosmetic_items.h"
#include "game/items/equipment_items.h"
#include "game/items/property_values.h"
#include "game/items/ship_compositor.h"
#include "game/items/ship_properties.h"
#include "game/progress/data_access.h"
#include "game/progress/game_manager.h"
#include "game/progress/game_stats.h"
#include "game/script/dialog_manager.h"

// The methods listed take no argument, so zone breaks and sail tears appear as wrappers with the
// zone or level fixed. References absent here, such as the destructible and the ammo, are looked
// up in `Start` or handed over through their setters.
REFLECT(Ship, StateBehaviour) {
    FIELD(m_shipClass);
    FIELD(m_modelInfo);
    FIELD(m_birdsEyeView);
    FIELD(m_sinkCamera);
    FIELD_AS(m_cameraPoints, "CameraPoints");
    FIELD(m_stateMachine);
    FIELD(m_shipWake);
    FIELD(m_shipTurret);
    FIELD_AS(m_shipCombat, "ShipCombat");
    FIELD_AS(m_attachmentPoints, "AttachmentPoints");
    FIELD(m_sailsData);
    FIELD(m_sailsAO);
    METHOD(Activate);
    METHOD(StartBattle);
    METHOD(EndBattle);
    METHOD(FeaturesUpdates);
    METHOD(SinkShip);
    METHOD(OpenSails);
    METHOD(RolledSails);
    METHOD(ShowDestroyedShip);
    METHOD(BlowUpShip);
    METHOD(BlowUpZones);
    METHOD(BlowZone0);
    METHOD(BlowZone1);
    METHOD(BlowZone2);
    METHOD(BlowZone3);
    METHOD(BlowZone4);
    METHOD(BlowZone5);
    METHOD(BlowZone6);
    METHOD(SetSailDamage0);
    METHOD(SetSailDamage3);
    METHOD(SetSailDamageFull);
    METHOD(ReverToTemplate);
}

namespace {
/// A computer ship's guns never aim closer than this.
constexpr float ComputerMinShotDistance = 75;

// A ship without the stat counts as 0 instead of failing.
float StatValue(const Kestrune::PropertyValue* value) { return value ? value->Value : 0; }
}  // namespace

// Call it before `Start`: that is where a computer ship gets its zone damage and, through `Reset`,
// loses its turret, and marking the ship later undoes neither. Sails torn here show only on sail
// materials that already exist; `CreateMaterialInstance` repeats the step for copies made
// afterwards.
void Ship::SetIsPlayer(bool isPlayer) {
    m_isPlayer = isPlayer;
    if (!isPlayer) return;
    if (const UIGlobalDataStore* global = DataAccess::GlobalData()) HandleRepairSails(global->NumSails());
}

// Two gates have to agree: the ship's own feature and the dialog's flags. The flags are shared,
// not per ship, so a dialog that disables movement holds back computer ships too, and their
// `TargetVelocity` then reads as zero.
bool Ship::SailingEnabled() const {
    return HasFeature(ShipEnabledFeatures::Sailing) && !HasAny(DialogManager::Flags(), TutorialFlags::DisableMovement);
}
bool Ship::TurretEnabled() const {
    return HasFeature(ShipEnabledFeatures::Turret) && !HasAny(DialogManager::Flags(), TutorialFlags::DisableLook);
}
bool Ship::FiringEnabled() const { return HasFeature(ShipEnabledFeatures::Firing) && DialogManager::FiringEnabled(); }

// The parameter is moved from on the first line, so the manager has to be given the member, not
// the parameter.
void Ship::SetProperties(std::shared_ptr<ShipProperties> properties) {
    m_shipProperties = std::move(properties);
    if (auto* manager = GetComponent<Kestrune::PropertyValueManager>()) manager->SetPropertySet(m_shipProperties);
}

// Zones -------------------------------------------------------------------------------------------------------------

const std::vector<int>* Ship::ActiveZones() const {
    // Both ends are real states: -1 means that no group is active yet, and a position equal to the
    // size of the order means that the last group has been passed.
    if (m_currentZoneGroup < 0 || m_currentZoneGroup >= CountOf(m_zoneGroupOrder)) return nullptr;
    // Two lookups: the position picks an entry of the order, and that entry picks the group. With
    // groups {0,3}, {1}, {2}, {4}, {5} and order 3, 1, 4, 2, 0, position 0 gives group 3, which is
    // zone 4. The pointer leads into `m_zoneGroups`, so it goes stale when `SetZoneGroups`
    // rebuilds the list.
    return &m_zoneGroups[m_zoneGroupOrder[m_currentZoneGroup]];
}

// Tells listeners on each call, even when the group stays the same, and hands them null when the
// position is outside the order.
void Ship::SetCurrentZoneGroup(int group) {
    m_currentZoneGroup = group;
    OnActiveZonesChanged(ActiveZones());
}

// Looks again while nothing is found, so markers that arrive with a model after `Awake` are still
// picked up. Inactive children count, because `FeaturesUpdates` switches the markers' object off.
ShipZones* Ship::Zones() {
    if (!m_zones) m_zones = GetComponentInChildren<ShipZones>(Inactive::Include);
    return m_zones.Get();
}

void Ship::SetZoneGroups() {
    // Zone 0 shares its group with one drawn zone, and the other zones stand alone. A draw of 3
    // gives {0,3}, {1}, {2}, {4}, {5}: five groups, with the main hull in group 0. Zone 1 is below
    // the range, so it is not paired with the hull.
    const int paired = Random().Range(2, 5);
    m_zoneGroups = {{0, paired}};
    for (int zone = 1; zone < ZoneCount; ++zone) {
        if (zone != paired) m_zoneGroups.push_back({zone});
    }
    // The index of a name is its zone number, which `DamageCalculator` relies on. Keep the list in
    // zone order and as long as `ZoneCount`.
    m_zoneNames = {"ship_zone_0", "ship_zone_1", "ship_zone_2", "ship_zone_3", "ship_zone_4", "ship_zone_5"};
}

// Matches by tag among the children, inactive ones included, and leaves colliders that are not
// triggers alone. Before `SetZoneGroups` has filled the names it matches nothing.
void Ship::EnableZoneTriggers(bool enabled) {
    for (Collider* collider : GetComponentsInChildren<Collider>(Inactive::Include)) {
        if (collider->IsTrigger() && Contains(m_zoneNames, collider->Tag())) collider->SetEnabled(enabled);
    }
}

float Ship::DamageCalculator(const HitByEvent& hit) const {
    // A hit without a collider, or on one with a foreign tag, becomes zone -1. No group holds -1,
    // so such a hit is halved while a group is active.
    const auto found = hit.collider ? std::ranges::find(m_zoneNames, hit.collider->Tag()) : m_zoneNames.end();
    const int zone = found == m_zoneNames.end() ? -1 : static_cast<int>(found - m_zoneNames.begin());
    const std::vector<int>* active = ActiveZones();
    // With zone 4 active, a hit of 20 on zone 4 does 20 and the same hit on zone 2 does 10.
    // Without an active group each hit counts in full.
    if (active && std::ranges::find(*active, zone) == active->end()) return hit.damage * 0.5f;
    return hit.damage;
}

// Hooked up for computer ships only. It uses the hull's total damage, not the zone that was hit:
// aiming at the active zones matters because `DamageCalculator` lets those hits do more.
void Ship::HandleDamaged(IDestructable& destructable, float, Transform*) {
    const int groups = CountOf(m_zoneGroups);
    // Cuts the damage range into equal steps, one for each group. With five groups a step is 0.2,
    // so a damage of 0.45 gives 0.45 / 0.2 = 2.25, position 2. Full damage gives 5, one past the
    // order, and `ActiveZones` then returns none.
    const int target = static_cast<int>(destructable.NormalisedDamage() / (1.0f / static_cast<float>(groups)));
    // At -1 the zone fight has not begun, and damage alone does not start it. The second test
    // keeps the position from going back and ignores hits that stay within the same step.
    if (m_currentZoneGroup == -1 || m_currentZoneGroup >= target) return;
    // Read before the position changes, so that the break-up and the event below concern the group
    // just beaten and not the next one.
    const std::vector<int>* active = ActiveZones();
    // Zone 0 is the main hull: it goes with the whole ship, never on its own.
    if (active && m_modelInfo) {
        for (const int zone : *active) {
            if (zone != 0) m_modelInfo->BlowZone(zone);
        }
    }
    if (OnZoneDestroyed.HasHandlers()) {
        // Without markers, or without a zone to mark, listeners get no marker.
        ShipZones* zones = Zones();
        // The group's first zone stands for all of it, so the main hull's group is marked at zone
        // 0 and not at its paired zone.
        GameObject* marker = zones && active && !active->empty() ? zones->GetZoneTransform(active->front()) : nullptr;
        OnZoneDestroyed(m_currentZoneGroup, marker ? &marker->GetTransform() : nullptr);
    }
    // Comes last: a listener of `OnZoneDestroyed` that asks for the active zones still sees the
    // beaten group, and `OnActiveZonesChanged` follows with the new one.
    SetCurrentZoneGroup(target);
}

void Ship::FeaturesUpdates() {
    ShipZones* zones = Zones();
    if (!zones) return;
    zones->GetGameObject().SetActive(HasFeature(ShipEnabledFeatures::ImpactZones));
    // Repeats the active zones even though they have not changed, so that listeners can refresh
    // after the markers' object was switched. A ship without markers returns above and sends
    // nothing.
    OnActiveZonesChanged(ActiveZones());
}

// Roles -------------------------------------------------------------------------------------------------------------

Vector3 Ship::position() const { return GetTransform().Position(); }
void Ship::SetPosition(const Vector3& position) { GetTransform().SetPosition(position); }
Quaternion Ship::rotation() const { return GetTransform().Rotation(); }
void Ship::SetRotation(const Quaternion& rotation) { GetTransform().SetRotation(rotation); }

// A computer ship reports zero even while it sails. `TargetVelocity` has no such test, so shooters
// still lead a moving computer ship.
Vector3 Ship::ShooterVelocity() const { return m_isPlayer && SailingEnabled() ? Locomotion.Velocity : Vector3{}; }
Vector3 Ship::TargetVelocity() const { return SailingEnabled() ? Locomotion.Velocity : Vector3{}; }

float Ship::Damage() const { return m_shipProperties ? StatValue(m_shipProperties->Damage()) : 0; }
float Ship::MaxShotDistance() const { return m_shipProperties ? StatValue(m_shipProperties->MaxShotDistance()) : 0; }
float Ship::MaxShotElevation() const { return m_shipProperties ? StatValue(m_shipProperties->MaxShotElevation()) : 0; }
// The player's minimum is its maximum, as the turret has always worked.
float Ship::MinShotDistance() const { return m_isPlayer ? MaxShotDistance() : ComputerMinShotDistance; }

// A computer ship passes 75 as the minimum and its distance stat as the maximum; for the player
// both limits are the same figure.
Vector3 Ship::CalculateVelocityVector(const Vector3& fireFrom, const Vector3& target) {
    return ProjectileUtils::CalculateVelocityVector(fireFrom, target, MinShotDistance(), MaxShotDistance(),
                                                    MaxShotElevation());
}

// Life --------------------------------------------------------------------------------------------------------------

void Ship::Awake() {
    m_bob = GetComponentInChildren<ShipBob>();
    if (!m_stateMachine) m_stateMachine = GetComponentInChildren<StateMachine>();
    if (m_shipWake) m_shipWake->SetActive(false);
    m_zones = GetComponentInChildren<ShipZones>(Inactive::Include);
    if (!m_shipCombat) m_shipCombat = GetComponentInChildren<ShipCombat>();
    // From where it starts, not from the origin, so that a ship at rest shows no wake on its first frame.
    m_lastPos = position();
}

// Fills in only what was not set beforehand, so a destructible or ammo manager handed over by
// setter is kept.
void Ship::Start() {
    if (!m_destructable) m_destructable = GetComponent<Destructable>();
    if (!m_ammo) m_ammo = GetComponent<AmmoManager>();
    if (m_destructable && !m_isPlayer) {
        // The function captures this ship, which is why `OnDestroy` has to take it off the
        // destructible again.
        m_destructable->SetDamageCalculator([this](const HitByEvent& hit) { return DamageCalculator(hit); });
        m_destructable->OnDamaged.Add(this, &Ship::HandleDamaged);
    }
    // Has to follow the lookups above, since it resets the destructible and the ammo, and precede
    // the turret block below, since it removes a computer ship's turret and clears the reference.
    Reset();
    if (GameManager* manager = GameManager::Instance()) {
        // Both events carry the number of sails, so one handler serves a repair as well as a use.
        manager->OnRepairSails.Add(this, &Ship::HandleRepairSails);
        manager->OnUseSails.Add(this, &Ship::HandleRepairSails);
    }
    if (m_shipTurret) {
        m_shipTurret->SetShip(this);
        m_shipTurret->SetEnabled(false);
    }
}

void Ship::Execute() {
    if (m_bob) m_bob->SetSpeed(Locomotion.CurrentSpeed);
}

void Ship::Update() {
    const float dt = Time::DeltaTime();
    // A frame without time would divide by zero. Returning before `m_lastPos` is stored means that
    // a move made meanwhile counts in the next timed frame.
    if (dt <= 0 || !m_shipWake) return;
    const float speed = Distance(m_lastPos, position()) / dt;
    // The wake shows above 1 unit a second: 0.05 units in 0.02 seconds is 2.5, so it shows. Speed
    // is measured from the position itself, so any movement counts, not just that of the route.
    m_shipWake->SetActive(speed * speed > 1 && !m_destroyed);
    m_lastPos = position();
}

// Undoes what `Start` hooked up, so that neither the destructible nor the game manager calls a
// ship that is gone. The removals also run for a player ship, which had no damage handler.
void Ship::OnDestroy() {
    if (m_destructable) {
        m_destructable->OnDamaged.RemoveAll(this);
        m_destructable->SetDamageCalculator(nullptr);
    }
    if (m_stateMachine) m_stateMachine->Stop();
    if (m_materialInstances) m_materialInstances->Clear();
    if (m_compositorOutput) m_compositorOutput->Release();
    m_compositorOutput = nullptr;
    if (GameManager* manager = GameManager::Instance()) {
        manager->OnRepairSails.RemoveAll(this);
        manager->OnUseSails.RemoveAll(this);
    }
}

void Ship::Reset() {
    m_destroyed = false;
    // A sunk ship comes back whole: its break-up is put back together and its hull, sails, masts and the dressing of
    // a whole deck shown again before anything else runs.
    for (ExplosionTriggerSet* set : GetComponentsInChildren<ExplosionTriggerSet>(Inactive::Include)) set->ResetSet();
    // Its pieces splash again when they next go under.
    for (WaterSplash* splash : GetComponentsInChildren<WaterSplash>(Inactive::Include)) splash->Reset();
    if (m_modelInfo) {
        m_modelInfo->ShowFullShip();
        m_modelInfo->ShowStaticDressing();
    }
    if (m_stateMachine) m_stateMachine->Reset();
    if (m_destructable) m_destructable->Reset();
    if (m_ammo) m_ammo->ResetAmmo();
    // The player's deflector sleeps until the fight; a computer ship's turret goes for good.
    if (m_shipTurret && m_isPlayer) {
        if (auto* deflector = m_shipTurret->GetComponentInChildren<DeflectorSwipe>(Inactive::Include))
            deflector->GetGameObject().SetActive(false);
    }
    if (m_shipTurret && !m_isPlayer) {
        Destroy(&m_shipTurret->GetGameObject());
        // Cleared at once so that later code sees no turret: `Start` skips its setup,
        // `UpdateCannons` does nothing and `CalculateAimTarget` aims at the ship's own transform.
        m_shipTurret = nullptr;
    }
    // Has to come before the triggers are enabled, because they are matched against the names that
    // it fills in.
    SetZoneGroups();
    EnableZoneTriggers(true);
    // These are positions in `m_zoneGroups`, not zone numbers. Six zones with one paired to the
    // hull leave four single groups, 1 to 4; a change to `ZoneCount` or to the pairing has to be
    // matched here, or `ActiveZones` could index past the groups.
    m_zoneGroupOrder = ExtensionMethods::Ranzomize(std::vector<int>{1, 2, 3, 4});
    // The group that holds the main hull always comes last.
    m_zoneGroupOrder.push_back(0);
    // No group is active after a reset, so hits do full damage and no zone breaks until
    // `SetCurrentZoneGroup` is called with a position of 0 or more.
    SetCurrentZoneGroup(-1);
    FeaturesUpdates();
}

// Routes ------------------------------------------------------------------------------------------------------------

void Ship::SetPath(FollowScript& toFollow) {
    // Set first, because `NormalizedPathDistance` at the end measures along this route. The
    // settings and the agent go into `Locomotion` before the route's `Reset` receives it.
    m_following = &toFollow;
    Locomotion.Settings = toFollow.Settings();
    Locomotion.Agent = this;
    Locomotion.DesiredSpeed = Require(toFollow.Settings()).DefaultSpeed();
    toFollow.Reset(Locomotion);
    ResetTurret();
    m_distanceAlongPath = NormalizedPathDistance(nullptr);
}

void Ship::SetPath(const QuestTag* pathTag) {
    const SceneRoot* root = SceneRoot::Instance();
    if (!root) return;
    if (const std::vector<FollowScript*> routes = FindWithTag<FollowScript>(*root, pathTag); !routes.empty()) {
        SetPath(*routes.front());
    }
}

CameraPos* Ship::TurretCam() const { return m_shipTurret ? m_shipTurret->CameraView() : nullptr; }

void Ship::ResetTurret() {
    if (!m_shipTurret) return;
    m_shipTurret->FaceLookAt(rotation());
}

void Ship::SetFocus(Transform* node) {
    if (node) SetFocus(node->Position());
}

void Ship::SetFocus(const Vector3& position) {
    if (!m_shipTurret) return;
    m_shipTurret->FaceLookAt(position);
    m_shipTurret->AimAt(position);
}

// Returns 0 without a route or without a path on it, the same value as `m_distanceAlongPath`
// starts with.
float Ship::NormalizedPathDistance(const IPathPoint* nextPoint) const {
    const FollowablePath* path = m_following ? m_following->Path() : nullptr;
    return path ? path->GetNormalizedDistance(position(), nextPoint) : 0;
}

// Sets the desired speed afresh on each call, so a ship that was held at 0 picks up its route
// speed once sailing is allowed again. While held, the route is not moved at all.
void Ship::FollowPath(bool intro) {
    if (!m_following) return;
    if (SailingEnabled() || intro) {
        Locomotion.DesiredSpeed = Require(m_following->Settings()).DefaultSpeed();
        m_following->Move(Locomotion, Time::DeltaTime());
    } else {
        Locomotion.DesiredSpeed = 0;
    }
}

// Applies to way-point routes; on another kind of route, or on none, the call does nothing.
void Ship::JumpToPathSnapshot(int index) {
    if (auto* route = Cast<WeighPointFollow>(m_following)) route->JumpToSnapshot(index, Locomotion);
}

// Fighting ----------------------------------------------------------------------------------------------------------

ShipTurret* Ship::Turret() const { return m_shipTurret.Get(); }
ShipCombat* Ship::Combat() const { return m_shipCombat.Get(); }

// Latches while the game is paused and lets go once the pointer is neither held nor just released.
// A touch that closes the pause menu thus still reads as paused on the frame it lifts, and input
// returns on the next one. Call it each frame, since the latch is only updated here.
bool Ship::PauseInput() {
    const bool paused = TheGame::Instance() && TheGame::Instance()->GamePaused();
    m_debounce = paused || (m_debounce && (Input::PointerHeld() || Input::PointerReleased()));
    return m_debounce;
}

void Ship::SinkShip() {
    // Set before the rest, because `Update` would otherwise show the wake again while the wreck
    // still moves.
    m_destroyed = true;
    if (m_shipCombat) m_shipCombat->SetEnabled(false);
    BlowUpShip();
    EnableZoneTriggers(false);
    if (m_shipWake) m_shipWake->SetActive(false);
    // Sent last, so that listeners find the ship marked destroyed, its guns off and its triggers
    // disabled.
    OnShipDestroyed(*this);
}

Material* Ship::DefaultMaterial() const { return m_modelInfo ? m_modelInfo->DefaultMaterial() : nullptr; }

void Ship::ShowShip(bool mode) {
    if (!m_modelInfo) return;
    if (mode) {
        m_modelInfo->ShowFullShip();
        m_modelInfo->SetSailsOpen(true);
    } else {
        m_modelInfo->ShowDeckOnly();
    }
}

void Ship::OpenSails() {
    if (m_modelInfo) m_modelInfo->ShowOpenSails();
}
void Ship::RolledSails() {
    if (m_modelInfo) m_modelInfo->ShowRolledSails();
}
void Ship::ShowDestroyedShip() {
    if (m_modelInfo) m_modelInfo->ShowDestroyedShip();
}
void Ship::BlowUpShip() {
    if (m_modelInfo) m_modelInfo->Explode();
}
void Ship::BlowUpZones() {
    for (int zone = 1; zone <= 6; ++zone) BlowZone(zone);
}
void Ship::BlowZone(int zone) {
    if (m_modelInfo) m_modelInfo->BlowZone(zone);
}

// The ammo is told before the event goes out, so a listener that reads the ammo sees it with this
// shot taken into account.
void Ship::ShotFired() {
    if (m_ammo) m_ammo->ShotFired();
    GameStats::ShotFired(*this);
    OnShotFired(*this);
}

// Does not rely on the order of the hits: each accepted hit shortens `maxDistance`, so later ones
// have to be nearer. Hits at 80, 40 and 60 take 80, then 40, and skip 60. With no target the
// result is null and `targetPos` is the origin.
Destructable* Ship::FindTarget(const Ray& ray, float maxDistance, Vector3& targetPos) const {
    targetPos = {};
    Destructable* best = nullptr;
    for (const RaycastHit& hit : Physics::RaycastAll(ray, maxDistance, LayerMask::Of(NameToLayer("target_sen")))) {
        if (hit.distance >= maxDistance || !hit.collider) continue;
        Destructable* found = hit.collider->GetComponentInParent<Destructable>();
        // Passing over its own hull without shortening the distance lets the ray reach targets
        // behind it.
        if (!found || found == m_destructable.Get()) continue;
        maxDistance = hit.distance;
        targetPos = hit.point;
        best = found;
    }
    return best;
}

float Ship::CalculateAimTarget(IShotBy& shotBy, Ship& targetShip, Vector3& targetPos) {
    // A computer ship has no turret after its reset, so the aim then falls on the ship's
    // transform.
    const Transform& aimed = targetShip.Turret() ? targetShip.Turret()->GetTransform() : targetShip.GetTransform();
    targetPos = aimed.Position();
    targetPos.y = 3;
    const Vector3 from = Require(shotBy.Owner()).GetTransform().Position();
    ProjectileUtils::ProjectileData data;
    data.fireFrom = from;
    // Works in the target's frame: the target's motion is taken off the shooter's, so two ships
    // with equal velocities need no lead.
    data.relativeVelocity = shotBy.Velocity() - targetShip.TargetVelocity();
    data.target = targetPos;
    data.maxDistance = ProjectileUtils::CalculateReducedMaxDistance(from, targetPos, shotBy.MinShotDistance(),
                                                                    shotBy.MaxShotDistance());
    data.maxElevation = shotBy.MaxShotElevation();
    // `targetPos` is first the spot aimed at and is here replaced by the lead point. The flight
    // time is read from `data` after this call.
    targetPos = ProjectileUtils::CalculateMovingTarget(data);
    return data.time;
}

Vector3 Ship::AlterAccuracy(const IShotBy& shotBy, const Vector3& targetPos, float accuracy) {
    // At a range of 120, a draw within the accuracy scatters the shot up to 2 units around the aim
    // point and any other draw up to 12. The offset lies in a sphere, so the height shifts as
    // well.
    const float range = Distance(Require(shotBy.Owner()).GetTransform().Position(), targetPos);
    // A miss spreads over a tenth of the range.
    const float spread = accuracy >= Random().Value() ? 2 : range * 0.1f;
    return targetPos + Random().InsideUnitSphere() * spread;
}

// Paint -------------------------------------------------------------------------------------------------------------

void Ship::UpdateMaterial(Material& material, const SwatchItem* paint, const PatternItem* pattern) {
    if (paint) {
        material.SetColor("_ShipColor0", paint->Color0);
        material.SetColor("_ShipColor1", paint->Color1);
        material.SetColor("_ShipColor2", paint->Color2);
        material.SetColor("_TrimColor0", paint->Trim0);
        material.SetColor("_TrimColor1", paint->Trim1);
        if (pattern && pattern->UseShipPaint) {
            material.SetColor("_PatternColor0", paint->PatternColor0);
            material.SetColor("_PatternColor1", paint->PatternColor1);
            material.SetColor("_PatternColor2", paint->PatternColor2);
        }
    }
    if (!pattern) {
        material.SetTexture("_PatternTex", nullptr);
        return;
    }
    material.SetTexture("_PatternTex", pattern->Resource().Load<Texture>());
    // The paint's pattern colours were set above when there is a paint; going on would overwrite
    // them with the pattern's own.
    if (pattern->UseShipPaint) return;
    material.SetColor("_PatternColor0", pattern->Color0);
    material.SetColor("_PatternColor1", pattern->Color1);
    material.SetColor("_PatternColor2", pattern->Color2);
}

// The choice is remembered even before the ship has its own material, and `CreateMaterialInstance`
// applies a waiting paint to the new hull copy.
void Ship::SetPaint(SwatchItem* item) {
    m_paint = item;
    if (m_materialInstance) UpdateMaterial(*m_materialInstance, m_paint.Get(), m_pattern.Get());
}

void Ship::SetPattern(PatternItem* pattern) {
    m_pattern = pattern;
    if (m_materialInstance) UpdateMaterial(*m_materialInstance, m_paint.Get(), m_pattern.Get());
}

void Ship::SetSails(SailItem* item) {
    Texture* insignia = item ? item->Resource().Load<Texture>() : nullptr;
    if (!m_materialInstances) return;
    // Goes through hull and sail copies alike, so the property test picks out the materials that
    // show an insignia.
    for (Material* material : m_materialInstances->Instances) {
        if (material && material->HasProperty("_Insignia")) material->SetTexture("_Insignia", insignia);
    }
}

void Ship::SetSailsAO(Texture* texture) {
    for (Material* material : m_sailMaterials) {
        if (material) material->SetTexture("_AOTex", texture);
    }
}

// Recognises a sail's design by the texture it wears now, intact or torn, and swaps in the same
// design's texture for the level. With four textures in a design, level 10 is clamped to index 3
// and a negative level to 0. A texture from neither design is left alone.
void Ship::SetSailDamage(int level) {
    if (!m_sailsData) return;
    for (Material* material : m_sailMaterials) {
        if (!material) continue;
        Texture* current = material->MainTexture();
        for (const std::vector<Ref<Texture>>* design : {&m_sailsData->SailsDamage1, &m_sailsData->SailsDamage2}) {
            if (!current || !Contains(*design, Ref<Texture>(current))) continue;
            material->SetMainTexture((*design)[std::clamp(level, 0, CountOf(*design) - 1)].Get());
            break;
        }
    }
}

void Ship::HandleRepairSails(int numSails) {
    if (!m_isPlayer) return;
    const UIGlobalDataStore* global = DataAccess::GlobalData();
    // With a maximum of 5 sails and 3 left, the level is 2; a full set gives 0, intact.
    if (global) SetSailDamage(global->MaxSails() - numSails);
}

void Ship::CreateMaterialInstance() {
    m_materialInstances = std::make_shared<MaterialInstances>();
    m_materialInstance = nullptr;
    if (Material* hull = DefaultMaterial()) {
        m_materialInstance = &CopyAsset(*hull);
        // Maps the shared template to this ship's copy, so that painting one ship leaves the
        // others that use the template unchanged.
        m_materialInstances->Lut[hull] = m_materialInstance;
        m_materialInstances->Instances.push_back(m_materialInstance);
    }
    m_sailMaterials.clear();
    if (m_sailsData) {
        for (Material* sail : m_sailsData->SailsMaterials) {
            if (!sail) continue;
            // Held by reference, so filling it below also stores it in the map. A sail material
            // listed twice, or one that is also the hull's, is copied once and shared.
            Ref<Material>& copy = m_materialInstances->Lut[sail];
            if (!copy) {
                copy = &CopyAsset(*sail);
                m_materialInstances->Instances.push_back(copy);
            }
            m_sailMaterials.push_back(copy);
        }
    }
    // Needs the finished map, so it follows both copying steps.
    m_materialInstances->UpdateMeshRendererMaterials(GetGameObject());
    if (m_isPlayer) {
        if (const UIGlobalDataStore* global = DataAccess::GlobalData()) HandleRepairSails(global->NumSails());
    }
    SetSailsAO(m_sailsAO.Get());
    if (m_materialInstance) {
        // The fresh copy takes the colours of the paint worn so far, although the reference is
        // dropped just below. The pattern is cleared separately, since this call is skipped
        // without a paint.
        if (m_paint) UpdateMaterial(*m_materialInstance, m_paint.Get(), nullptr);
        m_materialInstance->SetTexture("_PatternTex", nullptr);
    }
    m_paint = nullptr;
    m_pattern = nullptr;
    SetSails(nullptr);
}

void Ship::AddItems(const std::vector<std::shared_ptr<Kestrune::ItemReference>>& items, bool enemy) {
    for (const std::shared_ptr<Kestrune::ItemReference>& reference : items) {
        Kestrune::Item* item = reference ? reference->GetItem() : nullptr;
        if (!item) continue;
        const auto* group = Cast<BaseGroup>(item->GetItemGroup());
        if (enemy && group && group->ExcludeFromEnemyShips) continue;
        AddItem(reference);
    }
    // Runs again after the fitting, so that renderers brought in by the items are covered as well.
    if (m_materialInstances) m_materialInstances->UpdateMeshRendererMaterials(GetGameObject());
    m_allowTelescope = false;
    for (const std::shared_ptr<Kestrune::ItemReference>& reference : items) {
        Kestrune::Item* item = reference ? reference->GetItem() : nullptr;
        // Compares the exact type, so a class derived from the cannon item does not count. The
        // first match decides, and without one the telescope stays off.
        if (!item || &item->GetType() != &TypeOf<::CannonItem>()) continue;
        m_allowTelescope = ::CannonItem::TelescopeEnabled(item->ClampStage(reference->EquippedStage()));
        break;
    }
}

// Null is also the normal result for armour, paint, pattern, sail and cannon items, which hang at
// no attach point; it does not mean that fitting failed.
AttachmentData* Ship::AddItem(const std::shared_ptr<Kestrune::ItemReference>& itemRef) {
    Kestrune::Item* item = itemRef ? itemRef->GetItem() : nullptr;
    if (!item) return nullptr;
    if (Cast<ArmourItem>(item)) {
        if (m_modelInfo) m_modelInfo->SelectArmour(item->ClampStage(itemRef->EquippedStage()));
        return nullptr;
    }
    if (auto* paint = Cast<SwatchItem>(item)) {
        SetPaint(paint);
        return nullptr;
    }
    if (auto* pattern = Cast<PatternItem>(item)) {
        SetPattern(pattern);
        return nullptr;
    }
    if (auto* sail = Cast<SailItem>(item)) {
        SetSails(sail);
        return nullptr;
    }
    if (!m_attachmentPoints) return nullptr;
    if (Cast<::CannonItem>(item)) {
        m_cannonItem = itemRef;
        UpdateCannons();
        return nullptr;
    }
    // A turret item is attached like other models, and then the cannons are set again because it
    // changes `CannonCount`.
    AttachmentData* attached = m_attachmentPoints->Attach(itemRef);
    if (Cast<::TurretItem>(item)) {
        m_turretItem = itemRef;
        UpdateCannons();
    }
    return attached;
}

void Ship::RemoveItem(const std::shared_ptr<Kestrune::ItemReference>& itemRef) {
    Kestrune::Item* item = itemRef ? itemRef->GetItem() : nullptr;
    if (!item) return;
    if (Cast<SwatchItem>(item)) {
        SetPaint(nullptr);
    } else if (Cast<PatternItem>(item)) {
        SetPattern(nullptr);
    } else if (Cast<SailItem>(item)) {
        SetSails(nullptr);
    } else if (m_attachmentPoints) {
        m_attachmentPoints->Remove(*itemRef);
    }
}

void Ship::ReverToTemplate() {
    if (m_modelInfo) Destroy(&m_modelInfo->GetGameObject());
    if (m_attachmentPoints) m_attachmentPoints->RemoveAttachments();
    RemoveCannons();
}

void Ship::SetShipCaptain(Captain* captain) { m_shipCaptain = captain; }
void Ship::SetAmmo(AmmoManager* ammo) { m_ammo = ammo; }
void Ship::SetDestructable(Destructable* destructable) { m_destructable = destructable; }

// Falls back to a lookup because `m_destructable` may not be filled before `Start`.
float Ship::Health() const {
    const Destructable* hull = m_destructable ? m_destructable.Get() : GetComponent<Destructable>();
    return hull ? hull->Health() : 0;
}

float Ship::NormalisedDamage() const {
    const Destructable* hull = m_destructable ? m_destructable.Get() : GetComponent<Destructable>();
    return hull ? hull->NormalisedDamage() : 0;
}

void Ship::BakeMaterial() {
    // A ship that was never given its own materials has no paint to bake.
    if (m_materialInstance) ShipCompositor::Instance().Composite(*this);
}

int Ship::CannonCount() const {
    const auto* turret = m_turretItem ? Cast<::TurretItem>(m_turretItem->GetItem()) : nullptr;
    if (!turret) return 1;
    // A turret item with 2 cannons at stage 1 carries 3. The stage is clamped, so a stored stage
    // beyond the last adds no further cannons.
    return turret->NumCannons() + turret->ClampStage(m_turretItem->EquippedStage());
}

// Call it after the cannon or the turret item changes. Without a cannon item the count is still
// passed on, with the stored reference or null.
void Ship::UpdateCannons() {
    if (!m_shipTurret) return;
    Kestrune::Item* cannon = m_cannonItem ? m_cannonItem->GetItem() : nullptr;
    if (!cannon) return m_shipTurret->AddCannons(CannonCount(), m_cannonItem.get());
    // A stored stage beyond the cannon's last shows the last.
    const Kestrune::ItemReference staged(cannon, m_cannonItem->OwnedStage(),
                                         cannon->ClampStage(m_cannonItem->EquippedStage()));
    // `staged` is a local copy with the clamped stage, which leaves the stored reference as it
    // was. It ends with this call, so the turret must not keep the pointer.
    m_shipTurret->AddCannons(CannonCount(), &staged);
}

void Ship::RemoveCannons() {
    if (!m_shipTurret) return;
    m_shipTurret->RemoveCannons();
    m_cannonItem = nullptr;
}
