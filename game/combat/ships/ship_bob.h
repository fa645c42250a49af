#pragma once

#include <memory>

#include "engine/assets/asset.h"
#include "engine/core.h"

/// One shape of a hull's rocking and heaving, for a ship sailing at `m_shipSpeed`.
class ShipBobSettings final : public Asset {
public:
    /// The angles, the duration and the heave's ends become the blends of those of `from` and `dest`; the speed and the
    /// running phase stay.
    void Lerp(const ShipBobSettings& from, const ShipBobSettings& dest, float t);
    /// Pitches and heaves the node for the present phase, then advances the phase by one frame.
    void UpdateBob(Transform& node);
    void Offset(float time) { m_t0 += time; }

    float m_shipSpeed = 0;  ///< The speed at which this setting applies fully.
    float m_minAngle = -5;  ///< Pitch in degrees at one end of the rock.
    float m_maxAngle = 1;
    Vector3 m_bobFrom{0, 0, 0.5f};  ///< Local position at one end of the heave.
    Vector3 m_bobTo{0, -1, -0.5f};
    float m_duration = 3;  ///< Seconds for the phase to advance by 1, half a cycle.
    float m_t0 = 0;        ///< The running phase.

private:
    REFLECTED(ShipBobSettings);
};

/// Rocks and heaves the node below a ship, in a shape blended between a slow and a fast setting by the ship's speed.
class ShipBob final : public Component {
public:
    float Speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }

private:
    REFLECTED(ShipBob);
    void Start() override;
    void Update() override;
    void UpdateBob();

    Ref<ShipBobSettings> m_slowBob;
    Ref<ShipBobSettings> m_fastBob;
    std::unique_ptr<ShipBobSettings> m_interp;
    float m_speed = 0;
};
