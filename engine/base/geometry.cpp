/*
 * Tests and combines rectangles, boxes, planes and rays. Bounds keeps a centre and half sizes, and
 * goes through its corners to test and to grow. Its faces count as inside, so boxes that only
 * touch do intersect, unlike rectangles.
 */
#include "engine/base/geometry.h"

namespace Engine {
namespace {
bool AllAtMost(const Vector3& a, const Vector3& b) { return a.x <= b.x && a.y <= b.y && a.z <= b.z; }
}  // namespace

Rect Rect::FromMinMax(const Vector2& min, const Vector2& max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

bool Rect::Contains(const Vector2& point) const {
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
}

bool Rect::Overlaps(const Rect& other) const {
    return x < other.x + other.width && other.x < x + width && y < other.y + other.height && other.y < y + height;
}

Rect Rect::Intersection(const Rect& other) const {
    const Vector2 min = glm::max(Min(), other.Min());
    // Without an overlap both corners are the same, so neither size comes out negative.
    return FromMinMax(min, Overlaps(other) ? glm::min(Max(), other.Max()) : min);
}

Bounds Bounds::FromMinMax(const Vector3& min, const Vector3& max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }

bool Bounds::Contains(const Vector3& point) const { return AllAtMost(Min(), point) && AllAtMost(point, Max()); }

bool Bounds::Intersects(const Bounds& other) const {
    return AllAtMost(Min(), other.Max()) && AllAtMost(other.Min(), Max());
}

Vector3 Bounds::ClosestPoint(const Vector3& point) const { return glm::min(glm::max(point, Min()), Max()); }

Bounds Bounds::Transformed(const Matrix4& matrix) const {
    Vector3 reach;
    // A column is where one axis goes, and absolute values add up to the farthest corner: half
    // sizes of 1, turned by 45 degrees about y, reach 0.71 + 0.71 = 1.41 along x.
    for (int axis = 0; axis < 3; ++axis) reach += glm::abs(Vector3(matrix[axis])) * extents[axis];
    return {MultiplyPoint(matrix, center), reach};
}

void Bounds::Encapsulate(const Vector3& point) { Encapsulate(Bounds{point, {}}); }

void Bounds::Encapsulate(const Bounds& other) {
    *this = FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

Plane Plane::Through(const Vector3& point, const Vector3& normal) {
    const Vector3 unit = Normalized(normal);
    return {unit, -Dot(unit, point)};
}

std::optional<float> Plane::Raycast(const Ray& ray) const {
    const float approach = Dot(normal, ray.direction);
    if (std::abs(approach) < 1e-7f) return std::nullopt;
    // From height 10 straight down to the plane y = 0, approach is -1 and along is -10 / -1 = 10.
    // A negative result lies behind the origin.
    const float along = -DistanceTo(ray.origin) / approach;
    return along >= 0 ? std::optional(along) : std::nullopt;
}

}  // namespace Engine
