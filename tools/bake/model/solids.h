#pragma once

#include "tools/bake/model/shape.h"

namespace Bake {

/// A box around the origin. Written as just its size, or as a map.
struct Box {
    REFLECTED_RECORD(Box);
    Vector3 size{1};
    Vector2 top{1};  ///< The top's share of the base in x and z: [1, 0] makes a gable and 0 a pyramid.

    void Read(Engine::Reader& reader, const Engine::Node& node);
    std::string Fault() const;
    Faces Build() const;
};

/// A box that stands on the origin.
struct Block : Box {
    Faces Build() const;
};

/// A profile turned about y. Its ends are closed, unless it returns to its first point to make a ring.
struct Lathe {
    REFLECTED_RECORD(Lathe);
    std::vector<Vector2> profile;  ///< Radius and height, up the outside.
    int sides = 8;
    std::vector<std::string> colors;  ///< For each step of the profile.

    std::string Fault() const;
    Faces Build() const;
};

/// A faceted ball around the origin; a rough one is a rock, a bush or a puff of cloud.
struct Ball {
    REFLECTED_RECORD(Ball);
    Vector3 radius{1};
    int detail = 1;                   ///< 0 to 3 give 8, 20, 80 and 320 faces.
    float rough = 0;                  ///< The share of the radius by which a corner may stray.
    float floor = -Engine::Infinity;  ///< It is pressed flat below this height.
    int seed = 0;

    std::string Fault() const;
    Faces Build() const;
};

/// An outline in z and y, as seen from the side, given a thickness in x.
struct Slab {
    REFLECTED_RECORD(Slab);
    std::vector<Vector2> outline;
    float width = 1;

    std::string Fault() const;
    Faces Build() const;
};

/// A spar, a rope, a trunk or a limb through some points.
struct Tube {
    REFLECTED_RECORD(Tube);
    std::vector<Vector3> points;
    std::vector<float> radii{0.1f};  ///< Spread evenly from end to end.
    int sides = 5;
    int steps = 1;                    ///< More than 1 divides each stretch, and rounds the bends.
    std::vector<std::string> colors;  ///< For each step.

    std::string Fault() const;
    Faces Build() const;
};

}  // namespace Bake
