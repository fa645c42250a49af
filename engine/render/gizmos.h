#pragma once

#include <functional>
#include <vector>

#include "engine/render/triangles.h"

namespace Engine {

/// Lines and see-through shapes that show a developer what has no look of its own, such as paths and volumes.
class Gizmos {
public:
    /// While they are shown, the main camera asks every `IGizmoSource` on an active object for its gizmos.
    static bool Shown();
    static void SetShown(bool shown);

    /// Both hold for what is added after they are set.
    Color Tint = Color::White;
    Matrix4 Matrix{1};

    void Line(const Vector3& from, const Vector3& to);
    void WireBox(const Vector3& center, const Vector3& size);
    void WireSphere(const Vector3& center, float radius);
    void Box(const Vector3& center, const Vector3& size);
    void Sphere(const Vector3& center, float radius);
    /// From the origin along z.
    void Frustum(float fieldOfView, float nearPlane, float farPlane, float aspect);

    /// In world space, two for each line and three for each triangle.
    const std::vector<Vertex>& LineVertices() const { return m_lines; }
    const std::vector<Vertex>& SolidVertices() const { return m_solids; }

private:
    Vertex At(const Vector3& point) const;
    void Solid(const Triangles& shape, const Vector3& center, const Vector3& size);
    /// The twelve edges between eight corners, each named by -1 or 1 along every axis.
    void Cage(const std::function<Vector3(const Vector3& side)>& corner);

    std::vector<Vertex> m_lines;
    std::vector<Vertex> m_solids;
};

/// The role of a component that has gizmos.
class IGizmoSource {
public:
    virtual ~IGizmoSource() = default;
    virtual void DrawGizmos(Gizmos& gizmos) = 0;
};

}  // namespace Engine
