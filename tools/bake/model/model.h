#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"

namespace Bake {

using Engine::Matrix4;
using Engine::Vector2;
using Engine::Vector3;

struct Corner {
    Vector3 position;
    Vector2 uv;
};

/// A convex polygon of one colour. Seen from outside, its corners run clockwise.
struct Face {
    std::vector<Corner> corners;
    std::string swatch;  ///< Its name in the palette. A shape leaves it empty to take its part's.
    float shade = 1;     ///< Darkens or lightens the swatch.
    bool isGround = false;

    // The palette fills these in.
    Engine::Color color;
    std::string material;
    bool textured = false;

    /// Points outwards, and is as long as the face is large.
    Vector3 AreaNormal() const;
    Vector3 Center() const;
    Face Reversed() const;
};

using Faces = std::vector<Face>;

/// Leaves out corners that repeat, and the whole face when it has no area.
void AddFace(Faces& faces, const std::vector<Corner>& corners, const std::string& swatch = {}, float shade = 1);

using Ring = std::vector<Corner>;

/// Joins two closed rings of equal length. It faces outwards when `to` is above `from` and both run from +z to +x.
void JoinRings(Faces& faces, const Ring& from, const Ring& to, const std::string& swatch = {});

/// Gives each face a twin that looks the other way.
void AddBacks(Faces& faces);

/// Cuts in two each face that the plane passes through and that reaches further than `span` along its normal.
void Slice(Faces& faces, const Engine::Plane& plane, float span);

/// A node with everything below it. Its faces, its pivot and its children all lie in the same space, so that a tree can
/// be mirrored, stretched or bent as one.
struct Model {
    std::string name;
    Vector3 origin;
    Vector3 forward = Engine::Axis::Forward;
    Vector3 up = Engine::Axis::Up;
    Faces faces;
    std::vector<Model> children;

    void Transform(const Matrix4& matrix);
    /// Moves every corner and pivot, and turns no axes.
    void Warp(const std::function<Vector3(const Vector3&)>& move);
    /// Visits this node and then those below it.
    void ForEachNode(const std::function<void(Model&)>& visit);

    /// A model without a name gives up its faces and children; one with a name becomes a child.
    void Add(Model other);
    /// Takes over the faces of all nodes below, and drops those.
    void Flatten();
    /// Moves the pivot to the middle of its own faces.
    void CenterPivot();
};

}  // namespace Bake
