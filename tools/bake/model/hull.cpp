/*
 * Builds the planked faces of a ship's hull and bends straight-drawn fittings to the same curves.
 * Both go through one placing function, which is what keeps fittings flush with the planking. The
 * hull is made of outlines at rising heights that are joined into bands, then closed with a
 * bottom, a rail, inner walls and a deck. Building relies on the fault check having returned an
 * empty string, since it takes the first strake and divides by the plank and board counts.
 */
#include "tools/bake/model/hull.h"

#include <algorithm>

#include "engine/reflection/reflect.h"

namespace Bake {

using namespace Engine;

REFLECT(Lines) {
    FIELD(beam);
    FIELD(section);
    FIELD(sheer);
    FIELD(rake);
}

REFLECT(Strake) {
    FIELD(to);
    FIELD(color);
    FIELD(planks);
}

REFLECT(Hull) {
    FIELD(span);
    FIELD(from);
    FIELD(strakes);
    FIELD(deck);
    FIELD(wall);
    FIELD(boards);
}

namespace {

/// The sheer grows from nothing at the waterline to all of it at this height.
constexpr float kFullSheerHeight = 2;
/// A fitting shorter than this stays straight across a station.
constexpr float kStiffLength = 2;
/// Every other plank is this much darker.
constexpr float kPlankShade = 0.92f;

}  // namespace

// The curves are read at the point's straight position, before anything moves. With a beam of 4
// and a section of 0.5 the half width is 2: x = -0.3 lands at 1.7 for a side fit, and x = -1 at -2
// for an across fit. A sheer of 1 lifts a point at height 1 by 0.5.
Vector3 Lines::Place(const Vector3& point, Fit fit) const {
    const float halfWidth = beam.Evaluate(point.z) * section.Evaluate(point.y);
    const float x = fit == Fit::side ? point.x + halfWidth : fit == Fit::across ? point.x * halfWidth : point.x;
    const float y = point.y + sheer.Evaluate(point.z) * Clamp01(point.y / kFullSheerHeight);
    return {x, y, point.z + rake.Evaluate(point.z) * point.y};
}

void Lines::Bend(Model& model, Fit fit) const {
    model.ForEachNode([&](Model& node) {
        // Cutting must come before the warp, which moves corners and adds none: an uncut long face
        // would run straight past a station where the planking bends.
        for (const Curve::Key& station : beam.Keys()) Slice(node.faces, {Axis::Forward, -station.time}, kStiffLength);
    });
    model.Warp([&](const Vector3& point) { return Place(point, fit); });
}

std::string Hull::Fault() const {
    if (lines.beam.Keys().size() < 2 || lines.section.Keys().empty())
        return "a hull needs lines with a beam and a section";
    if (span && span->x >= span->y) return "a hull's span runs from stern to bow";
    float height = from;
    for (const Strake& strake : strakes) {
        if (strake.to <= height || !IsCount(strake.planks, 1))
            return "each strake needs planks, and must end above the last";
        height = strake.to;
    }
    // This also rejects a hull without strakes, as its height is then still `from` and no deck can
    // fit.
    if (deck <= from || deck > height) return "a hull's deck must lie within its strakes";
    return IsCount(boards, 1) ? "" : Format("a deck has 1 to {0} boards", kMaxCount);
}

// Runs from stern to bow. Keys must lie strictly inside the ends, so no station comes twice: keys
// -10, -4, 4, 10 with a span from -4 to 6 give -4, 4, 6.
std::vector<float> Hull::Stations() const {
    const auto& keys = lines.beam.Keys();
    const Vector2 ends = span.value_or(Vector2(keys.front().time, keys.back().time));
    std::vector<float> stations{ends.x};
    for (const Curve::Key& key : keys) {
        if (key.time > ends.x && key.time < ends.y) stations.push_back(key.time);
    }
    stations.push_back(ends.y);
    return stations;
}

Ring Hull::Outline(float height, float inset, float v) const {
    std::vector<float> stations = Stations();
    // The inset also shortens the ends, so that the walls at bow and stern get a thickness too.
    stations.front() += inset;
    stations.back() -= inset;

    Ring ring(stations.size() * 2);
    for (std::size_t i = 0; i < stations.size(); ++i) {
        const Vector3 point = lines.Place({-inset, height, stations[i]}, Fit::side);
        // Where the ship is narrower than the inset, the sides would cross. A half width of 0.2
        // with an inset of 0.3 gives -0.1, which is held at the centre line.
        const float x = std::max(point.x, 0.0f);
        const Vector2 uv(InverseLerp(stations.front(), stations.back(), stations[i]), v);
        // With three stations the starboard side fills 2, 1, 0 and the port side 3, 4, 5. Corner k
        // therefore lies opposite corner size - 1 - k, which AddDeck and the bottom in Build rely
        // on.
        ring[stations.size() - 1 - i] = {{x, point.y, point.z}, uv};
        ring[stations.size() + i] = {{-x, point.y, point.z}, uv};
    }
    return ring;
}

void Hull::AddDeck(Faces& faces) const {
    const Ring edge = Outline(deck, wall);
    const auto at = [&](std::size_t station, int board) {
        const float across = static_cast<float>(board) / boards;
        return Corner{Lerp(edge[station].position, edge[edge.size() - 1 - station].position, across)};
    };
    for (std::size_t i = 1; i < edge.size() / 2; ++i) {
        for (int board = 0; board < boards; ++board) {
            // Where both sides meet in a point the corners coincide, and AddFace reduces or drops
            // the board.
            AddFace(faces, {at(i - 1, board), at(i, board), at(i, board + 1), at(i - 1, board + 1)}, "deck",
                    board % 2 ? kPlankShade : 1);
        }
    }
}

Faces Hull::Build() const {
    Faces faces;
    const Ring keel = Outline(from, 0);
    for (std::size_t i = 1, last = keel.size() - 1; i < keel.size() / 2; ++i) {
        AddFace(faces, {keel[i], keel[i - 1], keel[last - i + 1], keel[last - i]}, strakes.front().color);
    }

    float height = from;
    for (const Strake& strake : strakes) {
        // Texture v falls from 1 at the strake's lower edge to 0 at its upper one: with 4 planks,
        // seam 1 has 0.75.
        const auto seam = [&](int plank) {
            const float t = static_cast<float>(plank) / strake.planks;
            return Outline(Lerp(height, strake.to, t), 0, 1 - t);
        };
        for (int plank = 0; plank < strake.planks; ++plank) {
            // Faces without area are dropped, so the number a plank adds has to be measured.
            const std::size_t first = faces.size();
            JoinRings(faces, seam(plank), seam(plank + 1), strake.color);
            for (std::size_t i = first; i < faces.size(); ++i) faces[i].shade = plank % 2 ? kPlankShade : 1;
        }
        height = strake.to;
    }

    // First the top of the rail, from the outer edge to the inner, then the inside of the bulwark.
    // Joining downwards makes that wall face the deck. When the deck is level with the top strake,
    // the two rings coincide and no wall is added.
    JoinRings(faces, Outline(height, 0), Outline(height, wall));
    JoinRings(faces, Outline(height, wall), Outline(deck, wall), "bulwark");
    AddDeck(faces);
    return faces;
}

}  // namespace Bake
