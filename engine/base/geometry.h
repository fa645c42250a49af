#pragma once

#include <optional>

#include "engine/base/maths.h"

namespace Engine {

/// An axis-aligned rectangle, from its least corner.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    static Rect FromMinMax(const Vector2& min, const Vector2& max);

    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return Min() + Size() * 0.5f; }

    /// The least edges are inside, the greatest are not.
    bool Contains(const Vector2& point) const;
    /// Rectangles that only touch do not overlap.
    bool Overlaps(const Rect& other) const;
    /// Of size zero when they do not overlap.
    Rect Intersection(const Rect& other) const;

    bool operator==(const Rect&) const = default;
};

/// A half line. Its direction has length 1, or is zero.
struct Ray {
    Vector3 origin;
    Vector3 direction = Axis::Forward;

    Ray() = default;
    Ray(const Vector3& from, const Vector3& along) : origin(from), direction(Normalized(along)) {}

    Vector3 PointAt(float distance) const { return origin + direction * distance; }
};

/// An axis-aligned box.
struct Bounds {
    Vector3 center;
    Vector3 extents;  ///< Half the size.

    static Bounds FromMinMax(const Vector3& min, const Vector3& max);
    static Bounds FromSize(const Vector3& center, const Vector3& size) { return {center, size * 0.5f}; }

    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    Vector3 Size() const { return extents * 2.0f; }

    bool Contains(const Vector3& point) const;
    bool Intersects(const Bounds& other) const;
    Vector3 ClosestPoint(const Vector3& point) const;
    /// The least axis-aligned box around this one once it is transformed.
    Bounds Transformed(const Matrix4& matrix) const;

    void Encapsulate(const Vector3& point);
    void Encapsulate(const Bounds& other);
};

/// The points `p` with `Dot(normal, p) + distance == 0`.
struct Plane {
    Vector3 normal = Axis::Up;
    float distance = 0;

    static Plane Through(const Vector3& point, const Vector3& normal);

    /// Positive on the side that the normal points to.
    float DistanceTo(const Vector3& point) const { return Dot(normal, point) + distance; }
    /// How far along the ray it meets the plane; none when it runs parallel or away.
    std::optional<float> Raycast(const Ray& ray) const;
};

}  // namespace Engine
