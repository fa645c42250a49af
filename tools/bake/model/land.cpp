/*
 * Generates an island as rings of points from the outermost contour to a single centre point, and
 * finds the ground height at a place on the result. Contours are first subdivided to about the
 * cell size, then noise, hills and flats shape the points of each ring, and neighbouring rings are
 * stitched with triangles. Colours are settled last, because patches and cliffs depend on the
 * finished faces. The seed drives both the noise and the jitter along the rings.
 */
#include "tools/bake/model/land.h"

#include <algorithm>

#include "engine/base/random.h"
#include "engine/reflection/reflect.h"

namespace Bake {

using namespace Engine;

REFLECT(Contour) {
    FIELD(at);
    FIELD(height);
    FIELD(color);
    FIELD(rough);
}

REFLECT(Patch) {
    FIELD(at);
    FIELD(radius);
    FIELD(height);
    FIELD(color);
}

REFLECT(Land) {
    FIELD(radius);
    FIELD(contours);
    FIELD(hills);
    FIELD(flats);
    FIELD(coast);
    FIELD(cell);
    FIELD(steep);
    FIELD(seed);
}

namespace {

/// A flat blends into the land around it out to this many times its radius.
constexpr float kFlatBlend = 1.6f;

// The y of the result is the z of the point.
Vector2 Plan(const Vector3& point) { return {point.x, point.z}; }

/// From about -1 to 1.
float Noise(const Vector2& point, int seed) {
    return (PerlinNoise(point.x + 17.3f * seed + 40.5f, point.y + 5.7f * seed + 40.5f) - 0.5f) * 3;
}

/// Joins rings of different lengths with triangles, going round both at the same pace.
void Stitch(Faces& faces, const Ring& outer, const Ring& inner, const std::string& swatch) {
    for (std::size_t i = 0, j = 0; i < outer.size() || j < inner.size();) {
        const Corner &a = outer[i % outer.size()], &b = inner[j % inner.size()];
        // Compares the middles of the next edge on either ring, as fractions of a full round,
        // multiplied out to stay in integers. Rings of 6 and 3 advance outer, inner, outer, outer,
        // inner and so on, making 9 triangles. A finished ring loses the comparison, so neither
        // runs over.
        const bool alongOuter = (2 * i + 1) * inner.size() <= (2 * j + 1) * outer.size();
        const Corner& next = alongOuter ? outer[++i % outer.size()] : inner[++j % inner.size()];
        // When the inner ring is a single point, a step along it repeats that point and AddFace
        // drops the triangle.
        AddFace(faces, {a, next, b}, swatch);
    }
}

}  // namespace

std::string Land::Fault() const {
    const auto rises = [](const Contour& outer, const Contour& inner) { return inner.at >= outer.at; };
    // Finds the first neighbours that fail to shrink; equal shares count as a failure too.
    if (contours.size() < 2 || contours.back().at != 0 ||
        std::ranges::adjacent_find(contours, rises) != contours.end()) {
        return "land needs contours that shrink, the last of them at 0";
    }
    // The cell is tested first, so the division never sees zero.
    const bool fits = cell > 0 && std::max(radius.x, radius.y) * contours.front().at / cell <= kMaxCount;
    return fits && std::min(radius.x, radius.y) > 0 ? "" : Format("land needs a radius of up to {0} cells", kMaxCount);
}

std::vector<Contour> Land::FinerContours() const {
    std::vector<Contour> finer;
    for (std::size_t i = 1; i < contours.size(); ++i) {
        const Contour &outer = contours[i - 1], &inner = contours[i];
        // Splits the band by the mean radius. With radii of 50 and a cell of 7, going from 1 to
        // 0.5 gives 25 / 7, so 4 steps: 1, 0.875, 0.75 and 0.625. The inner end is left for the
        // next band, and the last contour is added after the loop.
        const int steps = std::max(1, RoundToInt((outer.at - inner.at) * (radius.x + radius.y) / 2 / cell));
        for (int step = 0; step < steps; ++step) {
            const float t = static_cast<float>(step) / steps;
            finer.push_back({Lerp(outer.at, inner.at, t), Lerp(outer.height, inner.height, t), outer.color,
                             Lerp(outer.rough, inner.rough, t)});
        }
    }
    finer.push_back(contours.back());
    return finer;
}

Vector3 Land::PointAt(const Contour& contour, float turn) const {
    // Turn 0 points to +z and a quarter turn to +x, the ring direction that makes the ground face
    // up.
    const Vector2 direction(std::sin(turn * 2 * Pi), std::cos(turn * 2 * Pi));
    // Sampling by direction makes the coast meet itself after a full turn, and gives all contours
    // the same bays. The smaller wander below varies from contour to contour.
    const float bays = Noise(direction * 1.1f, seed) + 0.35f * Noise(direction * 3.1f, seed + 1);
    const float wander = 0.05f * Noise(direction * 2.3f + contour.at * 3, seed + 2);
    const Vector2 place = direction * radius * contour.at * (1 + coast * bays + wander);

    const float bumps = Noise(place / (cell * 1.3f), seed + 3);
    float height = contour.height + contour.rough * (0.5f * bumps + Noise(place / (cell * 5), seed + 4));
    for (const Patch& hill : hills) {
        // 1 at the hill's centre and 0 from its radius outwards. Halfway, a hill of height 10 adds
        // 5 before the bumps.
        const float nearness = Clamp01(1 - Distance(place, hill.at) / hill.radius);
        height += hill.height * SmoothStep(0, 1, nearness) * (1 + 0.18f * bumps);
    }
    // Flats come after the hills so that they can level them. With a radius of 10, a point 13 away
    // is blended by half.
    for (const Patch& flat : flats) {
        const float nearness = InverseLerp(flat.radius * kFlatBlend, flat.radius, Distance(place, flat.at));
        // Contours at or below sea level keep their height, so a flat near the shore does not lift
        // the sea bed.
        if (contour.height > 0) height = Lerp(height, flat.height, nearness);
    }
    return {place.x, height, place.y};
}

void Land::Cover(Face& face) const {
    face.isGround = true;
    // Later matches win: flats override hills, and the cliff test below overrides both. A hill
    // colours just the inner 0.4 of its radius.
    for (const auto* patches : {&hills, &flats}) {
        for (const Patch& patch : *patches) {
            const float reach = patches == &hills ? patch.radius * 0.4f : patch.radius;
            if (!patch.color.empty() && Distance(Plan(face.Center()), patch.at) < reach) face.swatch = patch.color;
        }
    }
    if (Angle(face.AreaNormal(), Axis::Up) > steep) face.swatch = "cliff";
}

Faces Land::Build() const {
    RandomGenerator random(seed);
    Faces faces;
    Ring outer;
    std::string swatch;
    for (const Contour& contour : FinerContours()) {
        // Roughly the ring's circumference divided by the cell: radii of 50 and a cell of 7 give
        // 45 points at the full radius. The centre gets one.
        const int count = contour.at > 0 ? std::max(5, RoundToInt(Pi * (radius.x + radius.y) * contour.at / cell)) : 1;
        Ring inner;
        // The jitter of a quarter step either way leaves neighbours at least half a step apart, so
        // they keep their order.
        for (int i = 0; i < count; ++i) inner.push_back({PointAt(contour, (i + random.Range(-0.25f, 0.25f)) / count)});
        // The band takes the colour of its outer contour, which is why the swatch is updated after
        // stitching.
        if (!outer.empty()) Stitch(faces, outer, inner, swatch);
        outer = std::move(inner);
        swatch = contour.color;
    }
    for (Face& face : faces) Cover(face);
    return faces;
}

std::optional<Footing> FindGround(const Faces& faces, const Vector3& place) {
    std::optional<Footing> highest;
    for (const Face& face : faces) {
        if (!face.isGround) continue;
        bool inside = true;
        for (std::size_t i = 0; inside && i < face.corners.size(); ++i) {
            const Vector3 &a = face.corners[i].position, &b = face.corners[(i + 1) % face.corners.size()].position;
            // Tests that the place lies on the inner side of the edge in plan, which works for
            // convex faces that run clockwise from above. Points on an edge count as inside, so
            // seams between faces leave no gaps.
            inside = (b.z - a.z) * (place.x - a.x) - (b.x - a.x) * (place.z - a.z) >= 0;
        }
        if (!inside) continue;
        const Vector3 normal = face.AreaNormal();
        const Vector3& corner = face.corners.front().position;
        // Solves the face's plane for y. With a normal of (-1, 2, 0), a place 4 further along x
        // lies 2 above the corner.
        const float height = corner.y - Dot(Plan(normal), Plan(place - corner)) / normal.y;
        if (normal.y > 0 && (!highest || height > highest->height)) highest = Footing{height, face.swatch};
    }
    return highest;
}

}  // namespace Bake
