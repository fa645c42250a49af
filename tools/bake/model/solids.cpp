/*
 * Builds solids out of rings or triangles. Boxes, lathes and tubes become rows of rings with equal
 * corner counts, which `Skin` joins into bands and may cap. A ball starts from a polyhedron that
 * is split finer and pushed outwards, and a slab cuts its outline into triangles. `Fault` must be
 * empty before `Build` runs, which relies on it for usable sizes, counts and points. The rings of
 * boxes and circles run the same way round, and the winding of the faces in `Skin` rests on that.
 */
#include "tools/bake/model/solids.h"

#include <algorithm>

#include "engine/base/random.h"
#include "engine/reflection/reflect.h"

namespace Bake {

using namespace Engine;

REFLECT(Box) {
    FIELD(size);
    FIELD(top);
    READER(Read);
}

REFLECT(Lathe) {
    FIELD(profile);
    FIELD(sides);
    FIELD(colors);
}

REFLECT(Ball) {
    FIELD(radius);
    FIELD(detail);
    FIELD(rough);
    FIELD(floor);
    FIELD(seed);
}

REFLECT(Slab) {
    FIELD(outline);
    FIELD(width);
}

REFLECT(Tube) {
    FIELD(points);
    FIELD(radii);
    FIELD(sides);
    FIELD(steps);
    FIELD(colors);
}

namespace {

using Triangle = std::array<Vector3, 3>;

/// Starts half a side from +z, so that four sides make a square that lines up with the axes.
Ring Circle(const Vector3& center, const Quaternion& rotation, float radius, int sides) {
    Ring ring;
    for (int i = 0; i < sides; ++i) {
        // For 4 sides the angles are 45, 135, 225 and 315 degrees. `radius` reaches the corners,
        // so a square of radius 1 has sides of about 1.41.
        const float angle = 2 * Pi * (i + 0.5f) / sides;
        ring.push_back({center + rotation * Vector3(std::sin(angle), 0, std::cos(angle)) * radius});
    }
    return ring;
}

Faces Skin(const std::vector<Ring>& rings, const std::vector<std::string>& colors, bool capped) {
    Faces faces;
    for (std::size_t i = 1; i < rings.size(); ++i) JoinRings(faces, rings[i - 1], rings[i], SwatchAt(colors, i - 1));
    if (capped) {
        // Reversed, so that the first cap faces away from the last. A cap takes the colour of the
        // band next to it: with 3 rings the last cap uses band 1.
        AddFace(faces, Ring(rings.front().rbegin(), rings.front().rend()), SwatchAt(colors, 0));
        AddFace(faces, rings.back(), SwatchAt(colors, rings.size() - 2));
    }
    return faces;
}

/// Two rings of `sides` corners between the poles make an icosahedron; one ring makes an octahedron.
std::vector<Triangle> Polyhedron(bool twoRings) {
    const int sides = twoRings ? 5 : 4;
    const auto at = [&](float step, float height) {
        // Wrapping the step makes the last corner come out just like the first, so that the seam
        // closes and `Bump` agrees on both sides of it.
        const float angle = 2 * Pi * Repeat(step, sides) / sides;
        return Normalized(Vector3(std::sin(angle), twoRings ? height : 0, std::cos(angle)));
    };
    const float twist = twoRings ? 0.5f : 0;
    std::vector<Triangle> triangles;
    for (int i = 0; i < sides; ++i) {
        // With one ring, `c` equals `a` and `d` equals `b`, so the two halves meet and give 8
        // triangles. With two rings the band between them is added, which makes 20.
        const Vector3 a = at(i, 0.5f), b = at(i + 1, 0.5f), c = at(i + twist, -0.5f), d = at(i + 1 + twist, -0.5f);
        triangles.insert(triangles.end(), {{a, b, Axis::Up}, {d, c, Axis::Down}});
        if (twoRings) triangles.insert(triangles.end(), {{a, c, b}, {c, d, b}});
    }
    return triangles;
}

std::vector<Triangle> Subdivided(const std::vector<Triangle>& triangles) {
    std::vector<Triangle> finer;
    for (const auto& [a, b, c] : triangles) {
        // Midpoints are pushed out to the unit sphere. Triangles that share an edge get the same
        // midpoint, as the sum does not depend on the order, so no cracks open.
        const Vector3 ab = Normalized(a + b), bc = Normalized(b + c), ca = Normalized(c + a);
        finer.insert(finer.end(), {{a, ab, ca}, {ab, b, bc}, {ca, bc, c}, {ab, bc, ca}});
    }
    return finer;
}

/// From -1 to 1, and the same for each face that shares the corner.
float Bump(const Vector3& direction, int seed) {
    std::uint64_t hash = seed;
    for (int axis = 0; axis < 3; ++axis) hash = hash * 1009 + RoundToInt(direction[axis] * 97);
    return RandomGenerator(hash).Range(-1.0f, 1.0f);
}

/// Twice the area; positive when the corners run anticlockwise.
float Turn(const Vector2& a, const Vector2& b, const Vector2& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

std::vector<Vector2> Anticlockwise(std::vector<Vector2> outline) {
    float area = 0;
    // Sums a fan of triangles from the first corner. Where the outline is hollow, negative
    // triangles cancel the surplus, so the sign holds for such shapes too.
    for (std::size_t i = 2; i < outline.size(); ++i) area += Turn(outline[0], outline[i - 1], outline[i]);
    if (area < 0) std::ranges::reverse(outline);
    return outline;
}

/// Cuts off one ear after another. Empty when it runs out of ears, as an outline that crosses itself may.
std::vector<std::array<Vector2, 3>> Triangulate(std::vector<Vector2> outline) {
    std::vector<std::array<Vector2, 3>> triangles;
    for (std::size_t i = 0; outline.size() >= 3;) {
        // A full round without an ear. Fewer than 3 points also give an empty result, as the loop
        // is never entered, and `Slab::Fault` counts on both.
        if (i == outline.size()) return {};
        const std::size_t count = outline.size();
        const Vector2 a = outline[(i + count - 1) % count], b = outline[i], c = outline[(i + 1) % count];
        const auto intrudes = [&](const Vector2& p) {
            return p != a && p != b && p != c && Turn(a, b, p) >= 0 && Turn(b, c, p) >= 0 && Turn(c, a, p) >= 0;
        };
        // Expects an anticlockwise outline, in which a negative turn marks a hollow corner that
        // cannot be cut off.
        if (Turn(a, b, c) < 0 || std::ranges::any_of(outline, intrudes)) {
            ++i;
            continue;
        }
        triangles.push_back({a, b, c});
        outline.erase(outline.begin() + i);
        // Starts over, as removing a corner can make ears of those before it. A square gives 2
        // triangles.
        i = 0;
    }
    return triangles;
}

/// A Catmull-Rom spline through the points.
std::vector<Vector3> Rounded(const std::vector<Vector3>& points, int steps) {
    std::vector<Vector3> path;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Vector3 &from = points[i], &to = points[i + 1], chord = to - from;
        // At the ends the chord stands in for the missing neighbour, so two points give a straight
        // line.
        const Vector3 leaving = i > 0 ? (to - points[i - 1]) * 0.5f : chord;
        const Vector3 arriving = i + 2 < points.size() ? (points[i + 2] - from) * 0.5f : chord;
        for (int step = 0; step < steps; ++step) {
            const float t = static_cast<float>(step) / steps;
            // The bend is 0 at t 0, so the curve passes through the points. A span leaves out its
            // end, which the next one adds, or the line after the loop: 3 points in 4 steps give
            // 9.
            path.push_back(from + chord * t + ((leaving - chord) * (1 - t) + (chord - arriving) * t) * t * (1 - t));
        }
    }
    path.push_back(points.back());
    return path;
}

float Sample(const std::vector<float>& values, float t) {
    // The values are spread evenly: of 3, t 0.25 falls halfway between the first two. At t 1 the
    // index is already the last, hence the clamp on its neighbour.
    const float place = t * (values.size() - 1);
    const std::size_t index = FloorToInt(place);
    return Lerp(values[index], values[std::min(index + 1, values.size() - 1)], place - index);
}

}  // namespace

void Box::Read(Reader& reader, const Node& node) {
    if (node.IsMap()) {
        reader.ReadFields(node, *this);
    } else {
        reader.Read(node, size);
    }
}

std::string Box::Fault() const {
    if (std::min({size.x, size.y, size.z}) <= 0) return "a box needs a size above 0";
    return top.x < 0 || top.y < 0 ? "a box's top cannot be negative" : "";
}

Faces Box::Build() const {
    const auto ring = [&](float y, const Vector2& share) {
        const float x = size.x * share.x / 2, z = size.z * share.y / 2;
        return Ring{{{x, y, z}}, {{x, y, -z}}, {{-x, y, -z}}, {{-x, y, z}}};
    };
    // A `top` of (0.5, 0) halves the width in x and closes z to a line, like the ridge of a roof.
    return Skin({ring(-size.y / 2, Vector2(1)), ring(size.y / 2, top)}, {}, true);
}

Faces Block::Build() const {
    Model box{.faces = Box::Build()};
    // Raised by half its height, so that it stands on y 0 instead of being centred there.
    box.Transform(Compose({0, size.y / 2, 0}, {}, Vector3(1)));
    return box.faces;
}

std::string Lathe::Fault() const {
    if (profile.size() < 2) return "a lathe needs a profile of 2 or more points";
    return IsCount(sides, 3) ? "" : Format("a lathe has 3 to {0} sides", kMaxCount);
}

Faces Lathe::Build() const {
    std::vector<Ring> rings;
    for (const Vector2& point : profile) rings.push_back(Circle({0, point.y, 0}, {}, point.x, sides));
    // A profile that ends where it starts is a closed loop, as for a ring, and has no ends to cap.
    return Skin(rings, colors, profile.front() != profile.back());
}

std::string Ball::Fault() const {
    if (std::min({radius.x, radius.y, radius.z}) <= 0) return "a ball needs a radius above 0";
    return detail < 0 || detail > 3 ? "a ball's detail is 0 to 3" : "";
}

Faces Ball::Build() const {
    std::vector<Triangle> triangles = Polyhedron(detail > 0);
    // Detail 0 to 3 gives 8, 20, 80 or 320 triangles.
    for (int level = 1; level < detail; ++level) triangles = Subdivided(triangles);

    const auto corner = [&](const Vector3& direction) {
        const Vector3 point = direction * radius * (1 + rough * Bump(direction, seed));
        // Corners below `floor` are lifted to it, which flattens the underside.
        return Corner{{point.x, std::max(point.y, floor), point.z}};
    };
    Faces faces;
    for (const auto& [a, b, c] : triangles) AddFace(faces, {corner(a), corner(b), corner(c)});
    return faces;
}

std::string Slab::Fault() const {
    if (width <= 0) return "a slab needs a width above 0";
    return Triangulate(Anticlockwise(outline)).empty() ? "a slab needs an outline that does not cross itself" : "";
}

Faces Slab::Build() const {
    // The outline's x becomes z and its y stays y, with the width along x.
    const auto left = [&](const Vector2& point) { return Corner{{-width / 2, point.y, point.x}}; };
    const auto right = [&](const Vector2& point) { return Corner{{width / 2, point.y, point.x}}; };
    const std::vector<Vector2> points = Anticlockwise(outline);

    Faces faces;
    for (const auto& [a, b, c] : Triangulate(points)) {
        AddFace(faces, {left(a), left(b), left(c)});
        AddFace(faces, {right(c), right(b), right(a)});
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vector2 &a = points[i], &b = points[(i + 1) % points.size()];
        AddFace(faces, {left(b), left(a), right(a), right(b)});
    }
    return faces;
}

std::string Tube::Fault() const {
    if (points.size() < 2 || radii.empty()) return "a tube needs 2 or more points and a radius";
    // Equal neighbours would leave no direction to lay a ring across.
    if (std::ranges::adjacent_find(points) != points.end()) return "a tube cannot repeat a point";
    return IsCount(sides, 3) && IsCount(steps, 1) ? ""
                                                  : Format("a tube has 3 to {0} sides and 1 to {0} steps", kMaxCount);
}

Faces Tube::Build() const {
    const std::vector<Vector3> path = Rounded(points, steps);
    const std::size_t last = path.size() - 1;
    std::vector<Ring> rings;
    Quaternion rotation;
    for (std::size_t i = 0; i <= last; ++i) {
        // Adds the unit directions in and out, so that a ring at a bend lies halfway between them.
        const Vector3 along = Normalized(path[i] - path[i > 0 ? i - 1 : 0]) +  //
                              Normalized(path[std::min(i + 1, last)] - path[i]);
        // Turns on from the ring before instead of starting afresh, so that the sides do not twist
        // along the path.
        rotation = FromToRotation(rotation * Axis::Up, along) * rotation;
        rings.push_back(Circle(path[i], rotation, Sample(radii, static_cast<float>(i) / last), sides));
    }
    return Skin(rings, colors, true);
}

}  // namespace Bake
