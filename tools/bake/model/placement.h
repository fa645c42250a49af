#pragma once

#include <optional>

#include "engine/base/random.h"
#include "tools/bake/model/shape.h"

namespace Bake {

/// Where a part, or one copy of it, goes.
struct Pose {
    REFLECTED_RECORD(Pose);
    Vector3 at;
    Engine::Quaternion turn;
    Vector3 scale{1};

    Matrix4 Matrix() const { return Engine::Compose(at, turn, scale); }
};

/// Copies in a row or round a circle: each is one step and one turn on from the last.
struct Series {
    REFLECTED_RECORD(Series);
    int count = 1;
    Vector3 step;
    Engine::Quaternion turn;

    std::vector<Matrix4> Places() const;
};

/// Copies strewn over an ellipse, each facing its own way.
struct Scatter {
    REFLECTED_RECORD(Scatter);
    int count = 1;
    Vector2 around;  ///< The middle, in x and z.
    Vector2 radius{10};
    Vector2 heights;              ///< The range of heights, above the ground if there is one.
    std::vector<std::string> on;  ///< If given, copies stand on ground of these colours only.
    float spacing = 0;
    Vector2 sizes{1};
    float tilt = 0;  ///< Up to this many degrees.
    int seed = 0;

    /// Fewer than `count` when there is no room for them all.
    std::vector<Matrix4> Places(const Faces& ground) const;
};

/// Breaks a part along its seams into ragged sections.
struct Breakup {
    REFLECTED_RECORD(Breakup);
    std::vector<Vector3> around;  ///< A face goes with the nearest of these points, give or take `ragged`.
    float ragged = 1;

    /// Moves the faces into children named after the model, with their pivots in their middles. Large faces get a dark
    /// back, as the inside now shows.
    void Apply(Model& model) const;
};

}  // namespace Bake
