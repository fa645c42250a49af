/*
 * Adds a few common screens to the authored list on waking, and draws a box with the proportions
 * of each listed screen around the object's position. The width comes from the camera or from a
 * fixed setting, and the height follows from the width.
 */
#include "framework/motion/cameras/camera_aspect_view.h"

#include "engine/reflection/reflect.h"
#include "engine/render/camera.h"

namespace Kestrune {

REFLECT(CameraAspectView::DeviceResolution) {
    FIELD(m_name);
    FIELD(m_color);
    FIELD(m_w);
    FIELD(m_h);
}

REFLECT(CameraAspectView, Component) {
    FIELD(m_landscape);
    FIELD(m_maintainHorizontalView);
    FIELD(m_defaultWidth);
    FIELD(m_resolutions);
}

void CameraAspectView::AddDefaultResolutions() {
    const DeviceResolution defaults[] = {{"nexus 7", {1, 0.922f, 0.016f}, 1920, 1200},
                                         {"iphone 4", Color::White, 960, 640},
                                         {"iphone 5", Color::Magenta, 1136, 640},
                                         {"ipad", Color::Red, 1024, 768}};
    for (const DeviceResolution& device : defaults) {
        const auto sameName = [&](const DeviceResolution& listed) {
            return EqualsIgnoreCase(listed.m_name, device.m_name);
        };
        // An authored entry wins over a default of the same name and keeps its own size and
        // colour.
        if (!FindIf(m_resolutions, sameName)) m_resolutions.push_back(device);
    }
}

void CameraAspectView::DrawGizmos(Gizmos& gizmos) {
    const Camera* camera = GetComponent<Camera>();
    if (!camera) return;
    for (const DeviceResolution& device : m_resolutions) {
        // Sorting the sides makes their order in the data irrelevant; the landscape flag alone
        // picks the orientation. A 960 by 640 screen has an aspect of 1.5 in landscape and about
        // 0.67 in portrait.
        const auto [shorter, longer] = std::minmax(device.m_w, device.m_h);
        const float aspect = m_landscape ? longer / shorter : shorter / longer;
        // The orthographic size is half the view's height: size 5 at aspect 1.5 gives a box 15
        // wide and 10 high.
        const float width = m_maintainHorizontalView ? m_defaultWidth : 2 * camera->OrthographicSize() * aspect;
        gizmos.Tint = device.m_color;
        gizmos.WireBox(GetTransform().Position(), {width, width / aspect, 1});
    }
}

}  // namespace Kestrune
