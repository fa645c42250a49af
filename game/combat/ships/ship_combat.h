#pragma once

#include <vector>

#include "engine/core.h"

class IShotTarget;
class Projectile;
class Ship;

/// One cannon port of a broadside: a position only.
struct DummyCannon {
    Vector3 localPosition;  ///< In the flank node's space.

    REFLECTED_RECORD(DummyCannon);
};

/// The ports along one flank of a computer ship.
class DummyCannons final : public Component {
public:
    std::vector<DummyCannon> cannons;

    /// The world position of a port; the index is clamped to the list.
    Vector3 GetCannonPosition(int index) const;
    /// Replaces the ports by one for each cannon on the node and below it, depth first.
    void CreateDummyCannons();

private:
    REFLECTED(DummyCannons);
};

/// A computer ship's broadsides: when asked, one shot from a random port of the flank that faces the target, led and
/// scattered, provided the target is within an arc of either beam and within range. It keeps no timer of its own.
class ShipCombat final : public Component {
public:
    /// False, and nothing fired, for a target off both beams or out of range.
    bool FireCannon(IShotTarget& target);

private:
    REFLECTED(ShipCombat);
    void Start() override;
    void FireFlank(DummyCannons* flank);

    Ref<Projectile> m_projectile;
    Ref<Transform> m_leftCannonsRoot;
    Ref<Transform> m_rightCannonsRoot;
    float m_shootAngleRange = 60;  ///< Half-width in degrees of the arc about each beam.
    Ref<DummyCannons> m_leftCannons;
    Ref<DummyCannons> m_rightCannons;
    Ref<Ship> m_ownerShip;
};
