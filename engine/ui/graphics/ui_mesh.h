#pragma once

#include <vector>

#include "engine/render/triangles.h"

namespace Engine {

/// The triangles of one graphic, in its object's own space.
struct UiMesh {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    void Clear();
    /// Adds nothing for a rectangle without area.
    void AddQuad(const Rect& rect, const Rect& uv, const Color& color);
};

}  // namespace Engine
