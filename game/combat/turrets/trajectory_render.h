#pragma once

#include "engine/core.h"

class RibbonRenderer;
class Ship;

/// The arc a ship's shot would fly from a muzzle to a marked target, drawn as a ribbon.
class TrajectoryRender final : public Component {
public:
    /// Rebuilds the arc with the ship's own shot limits, in steps of 0.05 s, up to the last point still above the
    /// destination.
    void Set(const Transform& source, const Transform& destination, Ship& ship);

private:
    REFLECTED(TrajectoryRender);
    void Awake() override;

    Ref<RibbonRenderer> m_ribbon;
};
