/*
 * Turns a line of world points into a strip mesh: each point becomes a pair of vertices either
 * side of it, and each neighbouring pair of points a quad. The vertex and index arrays are kept
 * between calls and overwritten in place, then handed to the mesh whole.
 */
#include "game/combat/turrets/ribbon_renderer.h"

#include "engine/reflection/reflect.h"

REFLECT(RibbonRenderer, Component) {
    FIELD(m_width);
    FIELD(m_normal);
    FIELD(m_uvTiling);
    FIELD(m_color);
    FIELD(m_alphaCurve);
}

void RibbonRenderer::Awake() { m_filter = GetComponent<MeshRenderer>(); }

void RibbonRenderer::SetNumVerts(int count) {
    if (!m_mesh) {
        m_mesh = &CreateAsset<Mesh>();
        if (m_filter) m_filter->SetSharedMesh(m_mesh);
    }
    if (CountOf(m_vertices) == 2 * count) return;
    m_vertices.assign(2 * std::size_t(std::max(count, 0)), Vertex());
    m_triangles.assign(std::size_t(std::max(12 * count - 12, 0)), 0);
}

void RibbonRenderer::SetVertices(std::span<const Vector3> points) {
    const int n = CountOf(points);
    SetNumVerts(n);
    // Cleared before the early return, so too few points erase the previous strip.
    m_mesh->Clear();
    if (n < 2) return;
    const Matrix4 toLocal = GetTransform().WorldToLocal();
    const bool fades = m_alphaCurve.Keys().size() >= 2;
    for (int i = 0; i < n; ++i) {
        const float along = static_cast<float>(i) / static_cast<float>(n - 1);
        Color color = m_color;
        color.a *= fades ? m_alphaCurve.Evaluate(along) : 1;
        // The first point has no segment behind it and borrows the one ahead.
        const Vector3 segment = i == 0 ? points[1] - points[0] : points[i] - points[i - 1];
        // For a segment along +z, normal +y and width 1, this is (-0.5, 0, 0), so the pair lies
        // half a unit either side.
        const Vector3 half = Normalized(Cross(segment, m_normal)) * m_width * 0.5f;
        // Spread by index, not distance: five points with a tiling of 4 get 0, 1, 2, 3 and 4.
        const float v = static_cast<float>(i) * m_uvTiling.y / static_cast<float>(n - 1);
        Vertex& left = m_vertices[2 * std::size_t(i)];
        Vertex& right = m_vertices[2 * std::size_t(i) + 1];
        left = {Vector3(toLocal * Vector4(points[i] - half, 1)), m_normal, color, {0, v}, {}};
        right = {Vector3(toLocal * Vector4(points[i] + half, 1)), m_normal, color, {m_uvTiling.x, v}, {}};
        if (i == n - 1) continue;
        const auto b = static_cast<std::uint32_t>(2 * i);
        // The first six indices make the quad's two triangles; the last six repeat them with
        // reversed winding, for the other side.
        const std::uint32_t quad[12] = {b, b + 1, b + 2, b + 2, b + 1, b + 3, b + 1, b, b + 2, b + 1, b + 2, b + 3};
        std::copy(std::begin(quad), std::end(quad), m_triangles.begin() + 12 * std::ptrdiff_t(i));
    }
    m_mesh->Set(m_vertices, m_triangles);
}
