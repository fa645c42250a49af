#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"

namespace Engine {

class GpuTriangles;

struct Vertex {
    Vector3 position;
    Vector3 normal = Axis::Up;
    Color color = Color::White;
    Vector2 uv;
    Vector2 uv1;
};

/// Vertices, and three indices for each triangle, clockwise seen from its front. They go to the GPU when they are next
/// drawn, and again only after they have been set anew.
class Triangles {
public:
    Triangles();
    ~Triangles();

    /// Copies both, and allocates only to grow. Throws `std::out_of_range` for an index that names no vertex.
    void Set(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices);
    void Clear() { Set({}, {}); }

    const std::vector<Vertex>& Vertices() const { return m_vertices; }
    const std::vector<std::uint32_t>& Indices() const { return m_indices; }
    int TriangleCount() const { return static_cast<int>(m_indices.size() / 3); }
    const Bounds& LocalBounds() const { return m_bounds; }

    /// For the renderer; needs `Graphics`.
    GpuTriangles& OnGpu() const;

private:
    std::vector<Vertex> m_vertices;
    std::vector<std::uint32_t> m_indices;
    Bounds m_bounds;
    mutable bool m_changed = true;
    mutable std::unique_ptr<GpuTriangles> m_gpu;
};

}  // namespace Engine
