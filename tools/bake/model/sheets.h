#pragma once

#include <array>

#include "tools/bake/model/shape.h"

namespace Bake {

/// One rectangle around the origin that faces +z: a window, a door or a patch. Written as its width and height.
struct Plate {
    REFLECTED_RECORD(Plate);
    Vector2 size{1};

    void Read(Engine::Reader& reader, const Engine::Node& node);
    std::string Fault() const;
    Faces Build() const;
};

/// A sail, a flag or an awning, seen from both sides. Two corners at one point make a triangle.
struct Cloth {
    REFLECTED_RECORD(Cloth);
    std::array<Vector3, 4> corners;   ///< Where the picture's top left, top right, bottom right and bottom left go.
    std::array<int, 2> cells{4, 4};   ///< Across and down.
    Vector3 belly;                    ///< How far the wind pushes its fullest part.
    float slack = 0;                  ///< The share of that by which the sides and the foot give way.
    float arch = 0;                   ///< How far the middle of the foot is lifted.
    Vector3 ripple;                   ///< The size of the waves at its right edge.
    std::vector<std::string> colors;  ///< For each column.

    std::string Fault() const;
    Faces Build() const;

private:
    Corner At(int column, int row) const;
};

/// A frond that leaves the origin along +z, folded along its rib and seen from both sides.
struct Leaf {
    REFLECTED_RECORD(Leaf);
    float length = 4;
    float width = 1;
    float droop = 90;  ///< Degrees through which it curls down.
    int steps = 4;

    std::string Fault() const;
    Faces Build() const;
};

/// Straight ropes without ends: a line through the points, which is cheaper than a tube.
struct Rope {
    REFLECTED_RECORD(Rope);
    std::vector<Vector3> points;
    float radius = 0.06f;

    std::string Fault() const;
    Faces Build() const;
};

/// Shrouds with ratlines across them, or a grating.
struct Net {
    REFLECTED_RECORD(Net);
    std::array<Vector3, 4> corners;  ///< As for cloth.
    int ropes = 3;                   ///< From top to bottom.
    int rungs = 5;
    float radius = 0.06f;

    std::string Fault() const;
    Faces Build() const;
};

}  // namespace Bake
