#pragma once

#include "game/combat/turrets/cannon.h"

namespace Engine {
class ClipPlayer;
}
class IShotSettings;

/// One barrel on a turret's ring: it tilts toward the launch elevation of its target, rolls its wheels as the ring
/// turns, and fires from its muzzle.
class ShipCannon final : public Cannon {
public:
    /// The muzzle: shots start at its position, along its forward axis.
    Transform* FireFrom() const { return m_fireFrom.Get(); }
    Transform* ElevationPivot() const { return m_elevationPivot.Get(); }

    /// Tilts the barrel one step (at most 90 degrees a second) toward the launch for `target`, as if the cannon
    /// already faced it, and gives the degrees still missing.
    float SetElevation(IShotSettings& settings, const Vector3& target);
    /// Rolls each wheel about its own forward axis by `angle` x 5 degrees a second.
    void SpinWheels(float angle);

    Projectile* Fire(IShotBy* shotBy, const Vector3& target) override;
    void Fire(const Vector3& target, Projectile& projectile) override;
    void Fire(const Vector3& target, Projectile& projectile, float time) override;

private:
    REFLECTED(ShipCannon);
    void Fired(Projectile& projectile);

    Ref<Transform> m_fireFrom;
    std::vector<Ref<Transform>> m_wheels;
    Ref<Transform> m_elevationPivot;
    Ref<ClipPlayer> m_animation;  ///< The recoil, when there is one.
};
