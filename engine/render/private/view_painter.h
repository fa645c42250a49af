#pragma once

#include <functional>

#include "engine/render/camera.h"
#include "engine/render/private/painter.h"

namespace Engine {

/// Gathers and draws what a camera sees, and the overlay canvases.
class ViewPainter {
public:
    explicit ViewPainter(Painter& painter);

    void PaintCamera(const Camera& camera, Surface& surface);
    /// A canvas that blurs what lies behind it has `blur` called first, with the surface as drawn so far.
    void PaintOverlays(Surface& surface, const std::function<void(Surface&, float)>& blur);

private:
    void AddRenderers(const Camera& camera);
    void AddGizmos();

    Painter& m_painter;
    DrawList m_list;
    Shader m_plainShader;
    Material m_plain{&m_plainShader};
    Triangles m_gizmoLines;
    Triangles m_gizmoSolids;
};

}  // namespace Engine
