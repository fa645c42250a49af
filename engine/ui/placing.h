#pragma once

#include "engine/base/geometry.h"
#include "engine/reflection/object.h"

// The small values that say where something goes in a rectangle. Fractions run from 0 at the left or bottom to 1.

namespace Engine {

class Reader;

/// Indexes a `Vector2`.
enum UiAxis { AxisX, AxisY };

/// A point of a rectangle. Content writes `[x, y]` or one of `top_left`, `top`, `top_right`, `left`, `center`, `right`,
/// `bottom_left`, `bottom` and `bottom_right`.
struct Alignment {
    Vector2 point{0.5f, 0.5f};

    bool operator==(const Alignment&) const = default;

private:
    REFLECTED_RECORD(Alignment);
    void Read(Reader& reader, const Node& node);
};

/// The part of its parent that a rectangle holds on to. Along an axis on which the two corners differ it stretches.
/// Content writes an `Alignment`, `[min x, min y, max x, max y]`, or one of `fill`, `top_edge`, `bottom_edge`,
/// `left_edge`, `right_edge`, `row` and `column`.
struct Anchors {
    Vector2 min{0.5f, 0.5f};
    Vector2 max{0.5f, 0.5f};

    static Anchors Fill() { return {{0, 0}, {1, 1}}; }
    bool Stretches(UiAxis axis) const { return min[axis] != max[axis]; }
    bool operator==(const Anchors&) const = default;

private:
    REFLECTED_RECORD(Anchors);
    void Read(Reader& reader, const Node& node);
};

/// Room kept free inside the edges of a rectangle; it may be negative. Content writes one number, `[sides, top and
/// bottom]`, or a map such as `{top: 80}`.
struct Padding {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;

    float Total(UiAxis axis) const { return axis == AxisX ? left + right : top + bottom; }
    Rect Inside(const Rect& rect) const {
        return {rect.x + left, rect.y + bottom, rect.width - Total(AxisX), rect.height - Total(AxisY)};
    }
    bool operator==(const Padding&) const = default;

private:
    REFLECTED_RECORD(Padding);
    void Read(Reader& reader, const Node& node);
};

}  // namespace Engine
