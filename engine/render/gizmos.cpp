/*
 * Turns lines, boxes, spheres and frustums into two flat lists of vertices, one for lines and one
 * for triangles. Each vertex passes through At, which applies the matrix and tint of that moment,
 * so later changes leave earlier shapes alone. Whether gizmos are shown is kept for each world,
 * not in the object.
 */
#include "engine/render/gizmos.h"

#include "engine/base/world_local.h"
#include "engine/render/private/shapes.h"

namespace Engine {
namespace {

WorldLocal<bool> gizmosShown{false};

}  // namespace

bool Gizmos::Shown() { return *gizmosShown; }
void Gizmos::SetShown(bool shown) { *gizmosShown = shown; }

Vertex Gizmos::At(const Vector3& point) const { return {.position = MultiplyPoint(Matrix, point), .color = Tint}; }

void Gizmos::Line(const Vector3& from, const Vector3& to) { m_lines.insert(m_lines.end(), {At(from), At(to)}); }

void Gizmos::WireBox(const Vector3& center, const Vector3& size) {
    // Sides are -1 or 1, so half the size is the reach from the centre: a size of 4 gives -2 and
    // 2.
    Cage([&](const Vector3& side) { return center + side * size * 0.5f; });
}

void Gizmos::WireSphere(const Vector3& center, float radius) {
    // Gives 24 lines to a circle, and 72 to the three circles.
    constexpr int step = 15;  // degrees
    for (const auto& [axis, spoke] :
         {std::pair(Axis::Up, Axis::Right), {Axis::Right, Axis::Up}, {Axis::Forward, Axis::Up}}) {
        for (int angle = 0; angle < 360; angle += step) {
            Line(center + AngleAxis(float(angle), axis) * spoke * radius,
                 center + AngleAxis(float(angle + step), axis) * spoke * radius);
        }
    }
}

void Gizmos::Box(const Vector3& center, const Vector3& size) { Solid(SharedShape(Mesh::Shape::Box), center, size); }

void Gizmos::Sphere(const Vector3& center, float radius) {
    Solid(SharedShape(Mesh::Shape::Sphere), center, Vector3(2 * radius));
}

void Gizmos::Frustum(float fieldOfView, float nearPlane, float farPlane, float aspect) {
    // The angle is the full one from bottom to top, in degrees: 90 gives a slope of 1, so the
    // frustum is as high above its axis as it is far away.
    const float slope = std::tan(fieldOfView * DegToRad / 2);
    Cage([&](const Vector3& side) {
        return Vector3(side.x * slope * aspect, side.y * slope, 1) * (side.z < 0 ? nearPlane : farPlane);
    });
}

void Gizmos::Solid(const Triangles& shape, const Vector3& center, const Vector3& size) {
    // Writes out one vertex for each index, as the list is drawn without indices.
    for (const std::uint32_t index : shape.Indices())
        m_solids.push_back(At(center + shape.Vertices()[index].position * size));
}

void Gizmos::Cage(const std::function<Vector3(const Vector3&)>& corner) {
    for (const float a : {-1, 1}) {
        for (const float b : {-1, 1}) {
            Line(corner({-1, a, b}), corner({1, a, b}));
            Line(corner({a, -1, b}), corner({a, 1, b}));
            Line(corner({a, b, -1}), corner({a, b, 1}));
        }
    }
}

}  // namespace Engine
