#pragma once

#include <vector>

#include "engine/core.h"

namespace Engine {
class Camera;
}  // namespace Engine

class PatternItem;
class SailItem;
class Ship;
class ShipItem;
class SwatchItem;

/// One ship's dress at the dock, and where it is moored.
struct DockLivery {
    Ref<SwatchItem> paint;
    Ref<PatternItem> pattern;
    Ref<SailItem> sail;
    Ref<Transform> berth;

private:
    REFLECTED_RECORD(DockLivery);
};

/// Moors one hull several times side by side, each in its own livery and baked as a battle bakes it, and shows them
/// through its own camera.
class LiveryDock final : public Component {
public:
    /// Builds the ships the first time, then switches to the dock's camera.
    void Show();
    const std::vector<Ref<Ship>>& Ships() const { return m_ships; }

private:
    REFLECTED(LiveryDock);

    Ref<ShipItem> m_hull;
    std::vector<DockLivery> m_liveries;
    Ref<Camera> m_camera;  ///< Off until the dock is shown.
    std::vector<Ref<Ship>> m_ships;
};
