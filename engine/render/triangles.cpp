/*
 * Stores checked geometry with its bounds and puts off the upload until OnGpu is called.
 */
#include "engine/render/triangles.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/render/private/gpu_objects.h"

namespace Engine {

Triangles::Triangles() = default;
Triangles::~Triangles() = default;

void Triangles::Set(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices) {
    // Checked before anything is assigned, so a throw leaves the old geometry whole. Indices
    // without vertices throw too.
    if (!indices.empty() && std::ranges::max(indices) >= vertices.size()) {
        throw std::out_of_range("a triangle's index names no vertex");
    }
    m_vertices.assign(vertices.begin(), vertices.end());
    m_indices.assign(indices.begin(), indices.end());
    m_changed = true;

    // Starting from the first vertex, not the origin, keeps the box tight: x from 5 to 9 gives 5
    // to 9, not 0 to 9. Without vertices it is a point at the origin.
    Vector3 min = vertices.empty() ? Vector3() : vertices.front().position, max = min;
    for (const Vertex& vertex : vertices) {
        for (int axis = 0; axis < 3; ++axis) {
            min[axis] = std::min(min[axis], vertex.position[axis]);
            max[axis] = std::max(max[axis], vertex.position[axis]);
        }
    }
    m_bounds = Bounds::FromMinMax(min, max);
}

GpuTriangles& Triangles::OnGpu() const {
    if (!m_gpu) m_gpu = std::make_unique<GpuTriangles>();
    if (std::exchange(m_changed, false)) m_gpu->Upload(*this);
    return *m_gpu;
}

}  // namespace Engine
