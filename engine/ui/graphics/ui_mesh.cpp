/*
 * Collects vertices and indices as a list of triangles, to which each quad adds four vertices and
 * six indices.
 */
#include "engine/ui/graphics/ui_mesh.h"

namespace Engine {

void UiMesh::Clear() {
    vertices.clear();
    indices.clear();
}

void UiMesh::AddQuad(const Rect& rect, const Rect& uv, const Color& color) {
    // Written as a negation so that NaN sizes are turned away too.
    if (!(rect.width > 0 && rect.height > 0)) return;
    const auto first = static_cast<std::uint32_t>(vertices.size());
    for (const Vector2& corner : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)}) {
        vertices.push_back({.position = {rect.Min() + rect.Size() * corner, 0},
                            .normal = Axis::Back,
                            .color = color,
                            .uv = uv.Min() + uv.Size() * corner});
    }
    // The two triangles share a diagonal. After four earlier vertices the indices are 4, 5, 6 and
    // 4, 6, 7.
    for (const std::uint32_t corner : {0, 1, 2, 0, 2, 3}) indices.push_back(first + corner);
}

}  // namespace Engine
