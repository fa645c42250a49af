#pragma once

#include <vector>

#include "engine/render/material.h"
#include "framework/core/states/state_behaviour.h"
#include "framework/motion/steering/locomotion.h"
#include "game/combat/projectiles/shot_roles.h"
#include "game/combat/threatened_ship.h"
#include "game/items/item_types.h"

class AmmoManager;
class AttachmentPoints;
struct AttachmentData;
class CameraPos;
class ShipCameraPoints;
class Captain;
class Destructable;
class IDestructable;
class FollowScript;
class MaterialInstances;
class PatternItem;
class QuestTag;
class SailItem;
class SailsData;
class ShipCompositorOutput;
class ShipBob;
class ShipModelInfo;
class ShipCombat;
class ShipProperties;
class ShipTurret;
class ShipZones;
class StateMachine;
class SwatchItem;
struct HitByEvent;
namespace Kestrune {
class ItemReference;
}

/// What a ship may do now; the level script sets and clears them.
enum class ShipEnabledFeatures {
    None = 0,
    Battle = 1,
    Sailing = 2,
    Turret = 4,
    Firing = 8,
    Throwing = 16,
    ImpactZones = 32,
};
REFLECT_ENUM(ShipEnabledFeatures, None, Battle, Sailing, Turret, Firing, Throwing, ImpactZones);
FLAG_OPERATORS(ShipEnabledFeatures);

/// One ship in a level or in the harbour, the player's or the computer's: the owner of its own graph of states, a
/// shooter, a target and the agent that its route steers.
class Ship : public StateBehaviour,
             public ILocomotionAgent,
             public ShotByRole,
             public ShotTargetRole,
             public IShipClassProvider,
             public IThreatenedShip {
public:
    class state_Harbour;
    class state_PreBattle;
    class state_PostBattle;
    class state_Sunk;
    class state_SinkListener;
    class state_ResetListener;
    class state_PlayerCombat;
    class state_PrimaryWeapon;
    class state_Telescope;
    class state_AICombat;
    class state_BattleEndListener;

    /// The hull's zones, each the tag of its colliders.
    static constexpr int ZoneCount = 6;

    Event<> RequestStartBattle;
    Event<Ship&> OnShipDestroyed;
    Event<Ship&> OnShotFired;
    /// The active zones, or none.
    Event<const std::vector<int>*> OnActiveZonesChanged;
    /// The position in the order of the group that was blown, and the marker of its first zone.
    Event<int, Transform*> OnZoneDestroyed;
    Event<Ship&> OnActivateShip;

    LocomotionData Locomotion;

    const std::shared_ptr<ShipProperties>& Properties() const { return m_shipProperties; }
    /// Also hands the stats to the ship's property value manager, when it has one.
    void SetProperties(std::shared_ptr<ShipProperties> properties);

    bool IsPlayer() const { return m_isPlayer; }
    /// Marking the player's ship tears its sails at once for the sails the player lacks.
    void SetIsPlayer(bool isPlayer);
    bool Debounce() const { return m_debounce; }
    void SetDebounce(bool debounce) { m_debounce = debounce; }
    ShipEnabledFeatures EnabledFeatures() const { return m_enabledFeatures; }
    /// `FeaturesUpdates` applies them.
    void SetEnabledFeatures(ShipEnabledFeatures features) { m_enabledFeatures = features; }
    bool HasFeature(ShipEnabledFeatures feature) const { return HasAny(m_enabledFeatures, feature); }
    // The features, as a tutorial dialog that is up restrains them.
    bool SailingEnabled() const;
    bool TurretEnabled() const;
    bool FiringEnabled() const;
    bool ThrowingEnabled() const { return HasFeature(ShipEnabledFeatures::Throwing); }

    /// The deck turret; only the player ship keeps one.
    ShipTurret* Turret() const;
    /// The broadsides of a computer ship.
    ShipCombat* Combat() const;
    /// The equipped cannon permits the telescope.
    bool AllowTelescope() const { return m_allowTelescope; }
    void SetAllowTelescope(bool allow) { m_allowTelescope = allow; }
    /// While the game is paused, and after it until the touch that ended the pause is lifted.
    bool PauseInput();

    bool Destroyed() const { return m_destroyed; }
    AmmoManager* Ammo() const { return m_ammo.Get(); }
    void SetAmmo(AmmoManager* ammo);
    Destructable* GetDestructable() const { return m_destructable.Get(); }
    void SetDestructable(Destructable* destructable);
    FollowScript* Following() const { return m_following.Get(); }
    float DistanceAlongPath() const { return m_distanceAlongPath; }
    void SetDistanceAlongPath(float distance) { m_distanceAlongPath = distance; }
    StateMachine* Machine() const { return m_stateMachine.Get(); }
    CameraPos* BirdsEyeCam() const { return m_birdsEyeView.Get(); }
    /// The view from its turret; none without a turret.
    CameraPos* TurretCam() const;
    /// Shown while the player ship sinks.
    CameraPos* SinkCamera() const { return m_sinkCamera.Get(); }
    /// The harbour's camera frames of the model, put away when the battle's approach begins; none when not authored.
    ShipCameraPoints* CameraPoints() const { return m_cameraPoints.Get(); }
    ShipModelInfo* ShipModel() const { return m_modelInfo.Get(); }
    /// The template hull material of the model; none without a model.
    Material* DefaultMaterial() const;

    // Target zones.
    /// The active group itself; none while no group is active or once the order has run out.
    const std::vector<int>* ActiveZones() const;
    int CurrentZoneGroup() const { return m_currentZoneGroup; }
    void SetCurrentZoneGroup(int group);
    ShipZones* Zones();
    const std::vector<std::vector<int>>& ZoneGroups() const { return m_zoneGroups; }
    const std::vector<int>& ZoneGroupOrder() const { return m_zoneGroupOrder; }
    /// What a hit does, on a computer ship: half outside the active zones while a group is active.
    float DamageCalculator(const HitByEvent& hit) const;

    // ILocomotionAgent
    Vector3 position() const override;
    void SetPosition(const Vector3& position) override;
    Quaternion rotation() const override;
    void SetRotation(const Quaternion& rotation) override;

    // IShotBy, IShotTarget
    /// The locomotion velocity of the player's ship while sailing is enabled: a computer ship's shots take none.
    Vector3 ShooterVelocity() const override;
    GameObject* Owner() const override { return &GetGameObject(); }
    float Damage() const override;
    float MinShotDistance() const override;
    float MaxShotDistance() const override;
    float MaxShotElevation() const override;
    Vector3 CalculateVelocityVector(const Vector3& fireFrom, const Vector3& target) override;
    /// The locomotion velocity while sailing is enabled, for shooters that lead their aim.
    Vector3 TargetVelocity() const override;

    ::ShipClass ShipClass() const override { return m_shipClass; }

    // IThreatenedShip: the hull's health, none without a destructible.
    float Health() const override;
    float NormalisedDamage() const override;

    /// Prepares the ship for an objective: whole, refilled, its graph from the start and its zones drawn anew.
    void Reset();
    void Activate() { OnActivateShip(*this); }
    void StartBattle() { RequestStartBattle(); }
    void EndBattle() {}
    /// Shows the zone markers exactly while `ImpactZones` is on.
    void FeaturesUpdates();
    /// Hands the ship's speed to the bobbing of its hull.
    void Execute() override;

    void SetPath(FollowScript& toFollow);
    /// The first route that the level lists under the tag; without one, or outside a level, the route stays.
    void SetPath(const QuestTag* pathTag);
    /// View and ring back to the ship's heading.
    void ResetTurret();
    /// Turns the turret's view and ring onto the point or node.
    void SetFocus(Transform* node);
    void SetFocus(const Vector3& position);
    /// Every frame of the sailing states; `intro` sails even while sailing is disabled.
    void FollowPath(bool intro);
    void JumpToPathSnapshot(int index);
    /// How far along its route the ship is, given the point it heads for.
    float NormalizedPathDistance(const IPathPoint* nextPoint) const;

    void SinkShip();
    void ShotFired();

    // The model; nothing happens without one.
    /// True: the full model with open sails; false: the deck only.
    void ShowShip(bool mode);
    void OpenSails();
    void RolledSails();
    void ShowDestroyedShip();
    /// Breaks up the whole model.
    void BlowUpShip();
    /// Zones 1 to 6, in that order.
    void BlowUpZones();
    void BlowZone0() { BlowZone(0); }
    void BlowZone1() { BlowZone(1); }
    void BlowZone2() { BlowZone(2); }
    void BlowZone3() { BlowZone(3); }
    void BlowZone4() { BlowZone(4); }
    void BlowZone5() { BlowZone(5); }
    void BlowZone6() { BlowZone(6); }

    /// The lead of a computer gun on the target ship's turret, 3 above the sea: the aim point and the flight time.
    static float CalculateAimTarget(IShotBy& shotBy, Ship& targetShip, Vector3& targetPos);
    /// Where a computer gun's shot lands: within 2 of the aim point when the draw falls within the accuracy.
    static Vector3 AlterAccuracy(const IShotBy& shotBy, const Vector3& targetPos, float accuracy);
    /// The nearest destructible other than the ship's own that the ray meets on the target layer within `maxDistance`.
    Destructable* FindTarget(const Ray& ray, float maxDistance, Vector3& targetPos) const;

    /// Paints a hull material: the paint's colours and trims, and the pattern's texture with its colours or, for a
    /// pattern that takes the paint's, the paint's pattern colours. Without a pattern the texture is cleared.
    static void UpdateMaterial(Material& material, const SwatchItem* paint, const PatternItem* pattern);

    // Equipment and paint.
    /// Fits out the ship in order; an enemy ship skips the groups that enemy ships never show.
    void AddItems(const std::vector<std::shared_ptr<Kestrune::ItemReference>>& items, bool enemy);
    /// The attach point the item hangs at, or none.
    AttachmentData* AddItem(const std::shared_ptr<Kestrune::ItemReference>& itemRef);
    /// Takes off a paint, pattern, sail insignia or attached model; armour, cannons and turret stay.
    void RemoveItem(const std::shared_ptr<Kestrune::ItemReference>& itemRef);
    /// One cannon, or the turret item's cannons plus one for each of its upgrade stages.
    void UpdateCannons();
    void RemoveCannons();
    /// How many cannons the turret carries for the equipped turret item.
    int CannonCount() const;
    /// Strips the ship back to its template: no model, no attachments, no cannons.
    void ReverToTemplate();
    /// Gives the ship private copies of its hull and sail materials, and clears its paint, pattern and insignia.
    void CreateMaterialInstance();
    void SetPaint(SwatchItem* item);
    void SetPattern(PatternItem* pattern);
    /// The sail item's insignia on every material that takes one; none clears it.
    void SetSails(SailItem* item);
    void SetSailsAO(Texture* texture);
    /// Tears the sails: 0 is intact, and each level is one step more, up to the last of each design.
    void SetSailDamage(int level);
    void SetSailDamage0() { SetSailDamage(0); }
    void SetSailDamage3() { SetSailDamage(3); }
    void SetSailDamageFull() { SetSailDamage(10); }
    /// The player ship's sails show one tear for each sail the player lacks.
    void HandleRepairSails(int numSails);
    /// Bakes the painted hull into textures and draws it with the cheaper baked shader from then on.
    void BakeMaterial();

    Material* MaterialInstance() const { return m_materialInstance.Get(); }
    const std::vector<Ref<Material>>& SailMaterials() const { return m_sailMaterials; }
    SwatchItem* Paint() const { return m_paint.Get(); }
    PatternItem* Pattern() const { return m_pattern.Get(); }
    const std::shared_ptr<Kestrune::ItemReference>& CannonItem() const { return m_cannonItem; }
    const std::shared_ptr<Kestrune::ItemReference>& TurretItem() const { return m_turretItem; }
    const std::shared_ptr<ShipCompositorOutput>& CompositorOutput() const { return m_compositorOutput; }
    void SetCompositorOutput(std::shared_ptr<ShipCompositorOutput> output) { m_compositorOutput = std::move(output); }
    /// The captain a computer ship was built for; none for the player.
    Captain* ShipCaptain() const { return m_shipCaptain.Get(); }
    void SetShipCaptain(Captain* captain);

private:
    REFLECTED(Ship);
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void SetZoneGroups();
    /// The zones' triggers; a sunk ship's are off, so that shots pass where it floated.
    void EnableZoneTriggers(bool enabled);
    void HandleDamaged(IDestructable& destructable, float damage, Transform* damagedBy);
    void BlowZone(int zone);

    ::ShipClass m_shipClass = ::ShipClass::Hawk;
    Ref<ShipModelInfo> m_modelInfo;
    Ref<ShipBob> m_bob;  ///< Found among the children when the object wakes.
    Ref<CameraPos> m_birdsEyeView;
    Ref<CameraPos> m_sinkCamera;
    Ref<ShipCameraPoints> m_cameraPoints;
    Ref<StateMachine> m_stateMachine;
    Ref<GameObject> m_shipWake;  ///< Shown while the ship moves.

    Ref<ShipTurret> m_shipTurret;
    Ref<ShipCombat> m_shipCombat;
    bool m_allowTelescope = false;
    Ref<Destructable> m_destructable;
    Ref<AmmoManager> m_ammo;
    std::vector<std::string> m_zoneNames;
    std::vector<std::vector<int>> m_zoneGroups;
    std::vector<int> m_zoneGroupOrder;
    int m_currentZoneGroup = -1;
    Ref<ShipZones> m_zones;
    bool m_debounce = false;
    bool m_isPlayer = false;
    std::shared_ptr<ShipProperties> m_shipProperties;
    Vector3 m_lastPos;
    ShipEnabledFeatures m_enabledFeatures = ShipEnabledFeatures::None;
    bool m_destroyed = false;
    Ref<FollowScript> m_following;
    float m_distanceAlongPath = 0;

    Ref<::AttachmentPoints> m_attachmentPoints;
    Ref<SailsData> m_sailsData;
    Ref<Texture> m_sailsAO;
    Ref<Material> m_materialInstance;
    std::vector<Ref<Material>> m_sailMaterials;
    std::shared_ptr<MaterialInstances> m_materialInstances;
    Ref<SwatchItem> m_paint;
    Ref<PatternItem> m_pattern;
    std::shared_ptr<Kestrune::ItemReference> m_cannonItem;
    std::shared_ptr<Kestrune::ItemReference> m_turretItem;
    std::shared_ptr<ShipCompositorOutput> m_compositorOutput;
    Ref<Captain> m_shipCaptain;
};
