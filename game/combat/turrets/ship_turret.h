#pragma once

#include <optional>
#include <vector>

#include "engine/core.h"
#include "game/combat/turrets/cannon_ring.h"
#include "game/combat/turrets/shot_instance.h"

namespace Kestrune {
class Item;
class ItemReference;
}  // namespace Kestrune
class CameraPos;
class IShotBy;
class IShotSettings;
class Projectile;
class ShipCannon;
class Ship;
namespace Engine {
class SphereCollider;
}
class TelescopeCam;
class TrajectoryRender;

/// The deck turret of the player's ship: a ring of cannons under a view pivot that carries the battle camera. A drag
/// turns the view; a tap queues a shot at the point under the finger, and the ring turns the best-facing cannon onto
/// it, raises its barrel and fires.
class ShipTurret final : public Component {
public:
    /// How a tap's screen point becomes the point a shot is fired at.
    enum class ShotAssistMode {
        None = 0,      ///< The sea under the finger, within range.
        Semi = 1,      ///< As `None`, corrected for the ship's own motion.
        Full = 2,      ///< The shootable thing under the finger, led for both motions; else as `Semi`.
        Original = 3,  ///< The sea at a distance that follows the tap's height in the firing zone.
    };

    /// One mode for every turret.
    static ShotAssistMode AssistMode() { return *s_assistMode; }
    static void SetAssistMode(ShotAssistMode mode) { *s_assistMode = mode; }

    /// Each real shot that leaves a cannon.
    Event<Projectile&> OnShotFired;

    Transform* CameraRoot() const { return m_cameraRoot.Get(); }
    Transform* CannonRoot() const { return m_canonRoot.Get(); }
    CameraPos* CameraView() const;
    TelescopeCam* Telescope() const;
    Quaternion LookRotation() const { return m_lookRotation; }
    void SetLookRotation(const Quaternion& rotation) { m_lookRotation = rotation; }
    /// The target the last tap gave in `Original` mode.
    Vector3 LastTarget() const { return m_lastTarget; }
    /// The current touch may turn the view.
    bool Valid() const { return m_valid; }
    void SetValid(bool valid) { m_valid = valid; }
    const std::optional<Vector3>& LookAt() const { return m_lookAt; }
    void SetLookAt(const std::optional<Vector3>& lookAt) { m_lookAt = lookAt; }
    /// Fired and not yet disabled.
    const std::vector<Ref<Projectile>>& LiveShots() const { return m_liveShots; }
    const std::vector<ShotInstance>& ShotQueue() const { return m_shotQ; }
    const CannonRing::Cannons& Cannons() const { return m_cannons; }
    /// Degrees a second the ring turns toward a queued shot.
    float TurretSpeed() const { return m_turretSpeed; }
    void SetTurretSpeed(float speed) { m_turretSpeed = speed; }
    Ship* ship() const;
    void SetShip(Ship* ship);
    /// Set by a hand turn of the view, cleared when a shot is queued.
    bool ManualMode() const { return m_manualMode; }
    void SetManualMode(bool manual) { m_manualMode = manual; }
    /// Inches of pointer travel in this touch: horizontal summed as absolute values, vertical signed.
    float HorizontalTravel() const { return m_horizontalTravel; }
    float VerticalTravel() const { return m_verticalTravel; }
    bool VerticalSwipe() const { return m_verticalSwipe; }

    /// Discards the queued shots and forgets the live ones and the look-at point.
    void Reset();

    /// Rebuilds the ring from the cannon item when the item or the count changed; no item empties the ring.
    void AddCannons(int num, const Kestrune::ItemReference* cannonItem);
    void AddCannons(int num, const ShipCannon* cannonPrefab, int stage);
    void AddCannons(int num, float spread, const ShipCannon* cannonPrefab, int stage);
    void RemoveCannons();

    /// The touch aiming of one frame; `updateRotation` false keeps the view still.
    void Move(bool updateRotation);
    /// Turns the view at once toward the point and remembers it.
    void FaceLookAt(const Vector3& lookAt);
    /// Toward the remembered point, if there is one.
    void FaceLookAt();
    /// View and ring both, from the next late frame.
    void FaceLookAt(const Quaternion& rotation);
    /// Turns the ring at once toward the point on the deck.
    void AimAt(const Vector3& aimAt);
    /// The idle ring follows the view again at once.
    void CancelCannonRotationDelay() { m_cannonRotationDelay = 0; }
    ShipCannon* GetBestCannon(const Vector3& target) const;
    /// Where a tap at `screenPos` (pixels) sends a shot with these limits, under the assist mode.
    Vector3 GetTarget(const Vector2& screenPos, IShotSettings& settings);
    /// The `Original` rule.
    Vector3 GetTarget_v1(const Vector2& screenPos, IShotSettings& settings);
    /// The screen point of a world point through the main camera.
    Vector2 CalculateScreenTarget(const Vector3& worldTarget, IShotBy* shotBy) const;

    /// Queues a shot at the target of a tap; a blank one turns and elevates but fires nothing.
    void Fire(IShotBy* shotBy, const Vector2& screenPos, bool fireBlank);
    void FireWorldPos(IShotBy* shotBy, const Vector3& worldPos, bool fireBlank);
    /// Discards every queued shot, returning its projectile.
    void ClearShotQ();
    /// Turns the ring onto the node and shows the arc from the best cannon to it, following it every frame.
    void ShowTrajectory(Transform& aimAt);
    void HideTrajectory();

private:
    REFLECTED(ShipTurret);
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    ShotInstance CreateShotInstance(IShotBy* shotBy, bool fireBlank);
    void QueueShot(ShotInstance shot);
    void FiringStep(float dt);
    void HandleProjectileDisabled(Projectile& projectile);

    static inline WorldLocal<ShotAssistMode> s_assistMode{ShotAssistMode::Full};

    Ref<Transform> m_cameraRoot;
    Ref<Transform> m_canonRoot;
    Ref<CameraPos> m_cameraPos;
    Ref<TelescopeCam> m_telescopeCam;
    float m_degPerInch = 90;
    float m_cannonResetDelay = 2;  ///< Seconds the ring holds its firing direction after the last queued shot.
    Ref<TrajectoryRender> m_trajectory;
    Ref<SphereCollider> m_shotSphere;  ///< Taps are read where the view ray leaves it.
    Quaternion m_lookRotation;
    Quaternion m_cannonRotation;
    Vector3 m_lastTarget;
    Vector2 m_lastPos;  ///< Pixels, at touch-down and at each view turn.
    bool m_valid = false;
    bool m_checkDelta = false;
    CannonRing::Cannons m_cannons;
    std::optional<Vector3> m_lookAt;
    bool m_moveCannon = false;  ///< Never cleared once set.
    float m_swipeTime = 0;
    std::vector<ShotInstance> m_shotQ;
    std::vector<Ref<Projectile>> m_liveShots;
    bool m_started = false;
    float m_cannonRotationDelay = 0;
    Ref<Transform> m_trajectoryTo;
    bool m_shotFired = false;
    Ref<ShipCannon> m_cannonPrefab;
    Ref<Kestrune::Item> m_equippedCannon;
    int m_equippedCannonStage = 0;
    bool m_cannonEquipped = false;
    float m_turretSpeed = 60;
    float m_minDist = 40;
    float m_screenRatio = 1.5f;
    Ref<Ship> m_ship;
    bool m_manualMode = false;
    float m_horizontalTravel = 0;
    float m_verticalTravel = 0;
    bool m_verticalSwipe = false;
};
REFLECT_ENUM(ShipTurret::ShotAssistMode, None, Semi, Full, Original);
