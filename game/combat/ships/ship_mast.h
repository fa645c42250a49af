#pragma once

#include "engine/core.h"
#include "engine/physics/joint.h"

/// A mast that an explosion loosens on its hinge: it swings about a slightly random axis and breaks free once it leans
/// past 60 degrees.
class ShipMast final : public Component {
public:
    bool Detached() const { return m_detatch; }
    /// Seconds since it was loosened.
    float Timer() const { return m_timer; }

    /// Loosens the mast; later explosions do nothing.
    void OnExplosion();

private:
    REFLECTED(ShipMast);
    void Awake() override;
    void Update() override;

    Ref<HingeJoint> m_joint;  ///< On the same object.
    bool m_detatch = false;
    float m_timer = 0;
};
