/*
 * Builds thin things: flat rectangles, cloth, leaves, ropes and nets. `Fault` must be empty before
 * `Build` runs, since cloth, leaves and nets divide by the counts that it checks. `Cloth` and
 * `Net` place points by the same blend of four corners, and `Rope` and `Net` share one way to make
 * a straight rope.
 */
#include "tools/bake/model/sheets.h"

#include "engine/reflection/reflect.h"

namespace Bake {

using namespace Engine;

REFLECT(Plate) { READER(Read); }

REFLECT(Cloth) {
    FIELD(corners);
    FIELD(cells);
    FIELD(belly);
    FIELD(slack);
    FIELD(arch);
    FIELD(ripple);
    FIELD(colors);
}

REFLECT(Leaf) {
    FIELD(length);
    FIELD(width);
    FIELD(droop);
    FIELD(steps);
}

REFLECT(Rope) {
    FIELD(points);
    FIELD(radius);
}

REFLECT(Net) {
    FIELD(corners);
    FIELD(ropes);
    FIELD(rungs);
    FIELD(radius);
}

namespace {

// `u` runs from corner 0 to 1 along the top and from 3 to 2 along the foot; `v` then blends from
// top to foot.
Vector3 Between(const std::array<Vector3, 4>& corners, float u, float v) {
    return Lerp(Lerp(corners[0], corners[1], u), Lerp(corners[3], corners[2], u), v);
}

/// 0 at both ends and 1 in the middle.
float Hump(float t) { return 4 * t * (1 - t); }

void AddRope(Faces& faces, const Vector3& from, const Vector3& to, float radius) {
    const Quaternion rotation = FromToRotation(Axis::Up, to - from);
    Ring start, end;
    // Three offsets across the rope, 120 degrees apart, make a prism with open ends.
    for (const float angle : {0.0f, 120.0f, 240.0f}) {
        const Vector3 offset = rotation * Euler(0, angle, 0) * Axis::Forward * radius;
        start.push_back({from + offset});
        end.push_back({to + offset});
    }
    JoinRings(faces, start, end);
}

}  // namespace

void Plate::Read(Reader& reader, const Node& node) { reader.Read(node, size); }

std::string Plate::Fault() const { return size.x > 0 && size.y > 0 ? "" : "a plate needs a size above 0"; }

Faces Plate::Build() const {
    const float x = size.x / 2, y = size.y / 2;
    // Anticlockwise seen from +z, with u running from +x to -x and v downwards.
    return {Face{{{{x, y, 0}, {0, 0}}, {{-x, y, 0}, {1, 0}}, {{-x, -y, 0}, {1, 1}}, {{x, -y, 0}, {0, 1}}}}};
}

std::string Cloth::Fault() const {
    if (corners[0] == corners[2]) return "cloth needs its corners";
    return IsCount(cells[0], 1) && IsCount(cells[1], 1) ? "" : Format("cloth has 1 to {0} cells each way", kMaxCount);
}

Corner Cloth::At(int column, int row) const {
    const float u = static_cast<float>(column) / cells[0];
    const float v = static_cast<float>(row) / cells[1];
    // Without slack the edges stay put and the middle has a fullness of 1. With a slack of 1 the
    // sides and the foot reach 0.7 halfway along and the middle about 1.2, but the top still
    // holds, as both terms are 0 at v 0.
    const float fullness = Lerp(Hump(u) * Hump(v), Hump(v) * 0.7f + Hump(u) * std::sqrt(v) * 0.7f, slack);
    // Zero at the left edge and growing to the right over one and a half waves; `v` shifts them
    // from row to row.
    const float wave = std::sqrt(u) * std::sin(u * 3 * Pi + v);
    const Vector3 lift = Axis::Up * (arch * Hump(u) * v * v);
    return {Between(corners, u, v) + belly * fullness + ripple * wave + lift, {u, v}};
}

Faces Cloth::Build() const {
    Faces faces;
    for (int x = 0; x < cells[0]; ++x) {
        for (int y = 0; y < cells[1]; ++y) {
            AddFace(faces, {At(x, y), At(x + 1, y), At(x + 1, y + 1), At(x, y + 1)}, SwatchAt(colors, x));
        }
    }
    AddBacks(faces);
    return faces;
}

// A single step would only sample the tip, where `Hump` is 0, and leave no width.
std::string Leaf::Fault() const { return IsCount(steps, 2) ? "" : Format("a leaf has 2 to {0} steps", kMaxCount); }

Faces Leaf::Build() const {
    Faces faces;
    Vector3 rib, left, right;
    for (int step = 1; step <= steps; ++step) {
        const float t = static_cast<float>(step) / steps;
        // The angle at the middle of the segment: a droop of 90 in 4 steps gives 11.25, 33.75,
        // 56.25 and 78.75 degrees.
        const Quaternion bend = Euler(droop * (t - 0.5f / steps), 0, 0);
        const float reach = width / 2 * std::sqrt(Hump(t));
        const Vector3 nextRib = rib + bend * Axis::Forward * (length / steps);
        const Vector3 nextLeft = nextRib + bend * Vector3(-1, -0.45f, 0) * reach;
        const Vector3 nextRight = nextRib + bend * Vector3(1, -0.45f, 0) * reach;
        const float shade = Lerp(0.85f, 1.1f, t);
        AddFace(faces, {{rib}, {nextRib}, {nextRight}, {right}}, {}, shade);
        AddFace(faces, {{rib}, {left}, {nextLeft}, {nextRib}}, {}, shade);
        std::tie(rib, left, right) = std::tie(nextRib, nextLeft, nextRight);
    }
    AddBacks(faces);
    return faces;
}

std::string Rope::Fault() const { return points.size() < 2 ? "a rope needs 2 or more points" : ""; }

Faces Rope::Build() const {
    Faces faces;
    for (std::size_t i = 1; i < points.size(); ++i) AddRope(faces, points[i - 1], points[i], radius);
    return faces;
}

std::string Net::Fault() const {
    if (corners[0] == corners[2]) return "a net needs its corners";
    return IsCount(ropes, 2) && IsCount(rungs, 0) ? ""
                                                  : Format("a net has 2 to {0} ropes and 0 to {0} rungs", kMaxCount);
}

Faces Net::Build() const {
    Faces faces;
    for (int i = 0; i < ropes; ++i) {
        // 3 ropes stand at 0, 0.5 and 1, both edges included. A single rope would divide by 0.
        const float u = i / (ropes - 1.0f);
        AddRope(faces, Between(corners, u, 0), Between(corners, u, 1), radius);
    }
    for (int i = 1; i <= rungs; ++i) {
        // Rungs keep off the ends: 5 of them lie at 1/6 to 5/6.
        const float v = i / (rungs + 1.0f);
        AddRope(faces, Between(corners, 0, v), Between(corners, 1, v), radius * 0.75f);
    }
    return faces;
}

}  // namespace Bake
