#pragma once

#include <vector>

#include "framework/core/cached_behaviour.h"
#include "game/combat/projectiles/shot_roles.h"
#include "game/combat/turrets/cannon_ring.h"
#include "game/combat/turrets/shot_instance.h"

namespace Kestrune {
class PropertyValueManager;
}
class Destructable;
class IDestructable;
class ExplosionTriggerSet;
class Projectile;
class ShipCannon;

/// The fixed gun ring of the computer's defences: it turns toward a target about its own up axis, raises the chosen
/// cannon's barrel and fires, either at once or through a queue of shots that waits for the ring. Its shot limits
/// come from its stats.
class Turret : public CachedBehaviour, public IShotBy {
public:
    /// Each queued real shot that leaves a cannon.
    Event<Projectile&> OnShotFired;

    Transform* CannonRoot() const { return m_canonRoot.Get(); }
    /// Queued shots fired and not yet disabled.
    const std::vector<Ref<Projectile>>& LiveShots() const { return m_liveShots; }
    const std::vector<ShotInstance>& ShotQueue() const { return m_shotQ; }
    const CannonRing::Cannons& Cannons() const { return m_cannons; }
    /// What `Fire(projectilePrefab, fireBlank)` shoots at.
    Transform* Target() const { return m_target.Get(); }
    void SetTarget(Transform* target) { m_target = target; }
    /// The "reload_time" stat.
    float ReloadTime() const;

    // IShotBy
    /// A turret does not move.
    Vector3 Velocity() const override { return {}; }
    GameObject* Owner() const override { return &GetGameObject(); }
    /// The "damage" stat.
    float Damage() const override;
    float MinShotDistance() const override { return 50; }
    /// The "shot_distance" stat.
    float MaxShotDistance() const override;
    float MaxShotElevation() const override { return 25; }
    Vector3 CalculateVelocityVector(const Vector3& fireFrom, const Vector3& target) override;

    /// One turning step toward the target; gives the larger of the degrees the ring and the barrel still lack.
    float UpdateTurret(IShotSettings& settings, const Vector3& targetPos, ShipCannon* cannon);
    float UpdateTurret(const Vector3& targetPos, ShipCannon* cannon);
    /// The best cannon fires a shot of the template at once, whichever way the ring faces. None without cannons.
    Projectile* FireImmediate(const Projectile& projectilePrefab, const Vector3& target);
    Projectile* FireImmediate(const Projectile& projectilePrefab, const Vector3& target, float time);
    /// Queues a shot at `Target`, when there is one.
    void Fire(const Projectile& projectilePrefab, bool fireBlank);
    void Fire(IShotBy* shotBy, const Vector3& target, const Projectile& projectilePrefab, bool fireBlank);
    /// Turns the ring at once toward the point on the deck.
    void AimAt(const Vector3& aimAt);

    ShipCannon* GetBestCannon(const Vector3& target) const;
    void SpinWheels(float angle);
    void AddCannons(int num, const ShipCannon* cannonPrefab, int stage);
    void AddCannons(int num, float spread, const ShipCannon* cannonPrefab, int stage);
    void RemoveCannons();

    /// Discards the queue, forgets the live shots and re-arms the destruction's explosions.
    void Reset();

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    REFLECTED(Turret);
    void HandleProjectileDisabled(Projectile& projectile);
    void HandleReset(IDestructable&);
    float Stat(int hash) const;

    Ref<Transform> m_canonRoot;
    float m_degPerInch = 90;  ///< The ring's turning rate, degrees a second.
    std::vector<Ref<ShipCannon>> m_installedCannons;
    Ref<ExplosionTriggerSet> m_explosionSet;
    Quaternion m_cannonRotation;
    CannonRing::Cannons m_cannons;
    std::vector<ShotInstance> m_shotQ;
    std::vector<Ref<Projectile>> m_liveShots;
    Ref<Destructable> m_destructable;
    Ref<Kestrune::PropertyValueManager> m_values;
    Ref<Transform> m_target;
};
