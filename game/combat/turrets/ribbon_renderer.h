#pragma once

#include "engine/core.h"
#include "engine/render/mesh_renderer.h"

/// A flat strip of constant width along a line of world points, seen from both sides, its texture tiled along it and
/// its alpha faded along a curve. It draws through the mesh renderer on its object.
class RibbonRenderer final : public Component {
public:
    void SetVertices(const std::vector<Vector3>& points) { SetVertices(std::span<const Vector3>(points)); }
    /// Rebuilds the strip; fewer than two points leave it empty.
    void SetVertices(std::span<const Vector3> points);
    /// Keeps the arrays while the count stays the same.
    void SetNumVerts(int count);

    Mesh* GetMesh() const { return m_mesh; }

private:
    REFLECTED(RibbonRenderer);
    void Awake() override;

    float m_width = 1;
    Vector3 m_normal = Axis::Up;  ///< The strip is widened across the plane of this normal.
    Vector2 m_uvTiling = {1, 1};  ///< Across the strip to x, along it to y.
    Color m_color = Color::White;
    Curve m_alphaCurve;  ///< Over the strip, from 0 at its first point to 1 at its last.
    Ref<Mesh> m_mesh;
    std::vector<Vertex> m_vertices;          ///< Two per point.
    std::vector<std::uint32_t> m_triangles;  ///< Twelve per segment: two triangles, each both ways round.
    Ref<MeshRenderer> m_filter;
};
