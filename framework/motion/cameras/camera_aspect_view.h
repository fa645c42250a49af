#pragma once

#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/render/gizmos.h"

namespace Kestrune {

/// Outlines, as gizmos, what the orthographic camera on its object would show on a few shapes of screen.
class CameraAspectView final : public Component, public IGizmoSource {
public:
    struct DeviceResolution {
        std::string m_name;
        Color m_color;
        float m_w = 0;
        float m_h = 0;

        REFLECTED_RECORD(DeviceResolution);
    };

    /// Leaves out those whose name is listed already, in any case of letters.
    void AddDefaultResolutions();

private:
    REFLECTED(CameraAspectView);
    void Awake() override { AddDefaultResolutions(); }
    void DrawGizmos(Gizmos& gizmos) override;

    bool m_landscape = false;
    bool m_maintainHorizontalView = false;  ///< Every outline is `m_defaultWidth` wide, whatever the camera's size.
    int m_defaultWidth = 1024;
    std::vector<DeviceResolution> m_resolutions;
};

}  // namespace Kestrune
