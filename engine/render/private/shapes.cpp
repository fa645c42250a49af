/*
 * Builds the geometry that drawing shares: basic meshes, a sea disc and a sky dome with clouds.
 * The sea and sky are gathered in a TriangleSoup on first request and copied into shapes; later
 * calls find triangles there and return them as they are. JoinGrid works on the vertices added
 * last, so a grid's rows must be pushed just before it is called.
 */
#include "engine/render/private/shapes.h"

#include <algorithm>

#include "engine/base/random.h"
#include "engine/base/world_local.h"

namespace Engine {
namespace {

struct Shapes {
    Mesh quad{Mesh::Shape::Quad};
    Mesh box{Mesh::Shape::Box};
    Mesh sphere{Mesh::Shape::Sphere};
    Triangles sea;
    Triangles sky;
};
WorldLocal<Shapes> shapes;

// A unit vector, both angles in degrees; the pitch is negated so that a positive elevation points
// up.
Vector3 Direction(float heading, float elevation) { return Euler(-elevation, heading, 0) * Axis::Forward; }

void AddDome(TriangleSoup& soup) {
    constexpr int segments = 24;
    constexpr std::array elevations{-90.f, -20.f, 0.f, 2.f, 5.f, 9.f, 14.f, 21.f, 30.f, 45.f, 65.f, 90.f};
    for (const float elevation : elevations) {
        // The last column repeats the first heading, which closes the ring: 24 segments need 25
        // vertices.
        for (int i = 0; i <= segments; ++i) soup.vertices.push_back({Direction(360.0f * i / segments, elevation)});
    }
    soup.JoinGrid(elevations.size(), segments + 1);
}

/// A lumpy half ball with a flat underside; a cloud is a row of them.
struct Puff {
    Vector3 base;
    float radius;
    // The same for all puffs of a cloud; it reaches the shader as the second texture coordinate.
    float rank;
};

void AddPuff(TriangleSoup& soup, const Puff& puff, RandomGenerator& random) {
    constexpr int sides = 7;
    // Distance outwards and height, in radii, from the middle of the underside to the top. The
    // first and last rings shrink to a point, and the triangles without area that result fail the
    // test in addIfSeen.
    constexpr std::array<Vector2, 5> profile{{{0, -0.04f}, {0.82f, 0}, {1, 0.3f}, {0.66f, 0.72f}, {0, 0.9f}}};
    const float turn = random.Range(0.0f, 360.0f);
    std::array<std::array<Vertex, sides>, profile.size()> rings;
    for (std::size_t ring = 0; ring < profile.size(); ++ring) {
        for (int i = 0; i < sides; ++i) {
            // Each ring is turned half a side against the one below, about 26 degrees, so that the
            // facets interlock.
            const Vector3 out = Direction(turn + 360.0f * (i - 0.5f * ring) / sides, 0) * random.Range(0.88f, 1.12f);
            const Vector3 offset = out * profile[ring].x + Axis::Up * profile[ring].y;
            rings[ring][i] = {.position = puff.base + offset * puff.radius, .uv = {1, puff.rank}};
        }
    }
    const auto addIfSeen = [&](const Vertex& a, const Vertex& b, const Vertex& c) {
        // With the eye at the origin, a facet faces it when its normal points against its own
        // position.
        if (Dot(Cross(b.position - a.position, c.position - a.position), a.position) < 0) soup.AddFacet(a, b, c);
    };
    for (std::size_t ring = 0; ring + 1 < profile.size(); ++ring) {
        for (int i = 0, next = 1; i < sides; ++i, next = (i + 1) % sides) {
            addIfSeen(rings[ring][i], rings[ring][next], rings[ring + 1][next]);
            addIfSeen(rings[ring][i], rings[ring + 1][next], rings[ring + 1][i]);
        }
    }
}

// The eye is always at the centre, so what it cannot see is left out and the rest is sorted once and for all.
void AddClouds(TriangleSoup& soup) {
    constexpr int clouds = 25;
    constexpr std::array elevations{10.0f, 2.2f, 17.0f, 5.5f, 1.0f};
    RandomGenerator random(5);
    std::vector<Puff> puffs;
    for (int cloud = 0; cloud < clouds; ++cloud) {
        // Clouds stand 14.4 degrees apart and stray by at most 0.4 of that, so their centres keep
        // their order around the sky.
        const float heading = (cloud + random.Range(-0.4f, 0.4f)) * 360 / clouds;
        const float elevation = elevations[cloud % elevations.size()] * random.Range(0.8f, 1.3f);
        const Vector3 center = Direction(heading, elevation) * (2 - elevation / 25);
        // Scaling by the distance makes the apparent size depend on elevation alone, but for the
        // random factor.
        const float size = (0.028f + 0.0028f * elevation) * random.Range(0.8f, 1.25f) * Length(center);
        // Steps of 0.618 spread the ranks evenly and keep neighbours apart: 0.1, 0.718, 0.336.
        const float rank = Repeat(cloud * 0.618f + 0.1f, 1);
        const int count = random.Range(4, 7);
        for (int i = 0; i < count; ++i) {
            // Runs from -1 to 1 along the row, so the puffs are largest in the middle; five of
            // them stand at -1, -0.5, 0, 0.5 and 1.
            const float along = 2.0f * i / (count - 1) - 1;
            const Vector3 offset = Direction(heading + 90, 0) * (along * count * 0.34f) +
                                   Direction(heading, 0) * random.Range(-0.3f, 0.3f);
            puffs.push_back(
                {center + offset * size, (1.15f - 0.62f * std::abs(along)) * random.Range(0.85f, 1.25f) * size, rank});
        }
    }
    // Farthest first, so that nearer puffs are drawn over those behind them.
    std::ranges::stable_sort(puffs, {}, [](const Puff& puff) { return -Length(puff.base); });
    for (const Puff& puff : puffs) AddPuff(soup, puff, random);
}

}  // namespace

void TriangleSoup::AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    // As two rows of two, a d and b c, the grid comes out as the triangles a b c and a c d.
    vertices.insert(vertices.end(), {a, d, b, c});
    JoinGrid(2, 2);
}

void TriangleSoup::AddFacet(Vertex a, Vertex b, Vertex c) {
    const Vector3 across = Cross(b.position - a.position, c.position - a.position);
    // A triangle without area has no normal, and dividing by its length of zero would spoil the
    // vertices.
    if (across == Vector3()) return;
    a.normal = b.normal = c.normal = across / Length(across);
    for (const Vertex& corner : {a, b, c}) {
        indices.push_back(vertices.size());
        vertices.push_back(corner);
    }
}

void TriangleSoup::JoinGrid(int rows, int columns) {
    // The soup must hold at least rows times columns vertices, row by row. With 22 vertices, a
    // grid of 3 by 4 starts at 10; its row 1, column 2 has low 16 and high 20, giving 16 20 21 and
    // 16 21 17.
    const std::uint32_t first = vertices.size() - std::size_t(rows) * columns;
    for (int row = 0; row + 1 < rows; ++row) {
        for (int column = 0; column + 1 < columns; ++column) {
            const std::uint32_t low = first + row * columns + column, high = low + columns;
            indices.insert(indices.end(), {low, high, high + 1, low, high + 1, low + 1});
        }
    }
}

void TriangleSoup::Append(const Triangles& triangles, const Matrix4& matrix, const Color& tint) {
    const std::uint32_t first = vertices.size();
    const glm::mat3 linear(matrix);
    // The inverse transpose keeps normals at right angles to surfaces that are scaled unevenly.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    for (Vertex vertex : triangles.Vertices()) {
        vertex.position = MultiplyPoint(matrix, vertex.position);
        vertex.normal = Normalized(normalMatrix * vertex.normal);
        vertex.color = vertex.color * tint;
        vertices.push_back(vertex);
    }
    for (const std::uint32_t index : triangles.Indices()) indices.push_back(first + index);
    // A mirroring matrix turns triangles inside out; reversing the indices just added restores
    // their winding.
    if (glm::determinant(linear) < 0) std::reverse(indices.end() - triangles.Indices().size(), indices.end());
}

const Mesh& SharedShape(Mesh::Shape shape) {
    return shape == Mesh::Shape::Quad ? shapes->quad : shape == Mesh::Shape::Box ? shapes->box : shapes->sphere;
}

const Triangles& SeaDisc() {
    if (shapes->sea.TriangleCount() == 0) {
        constexpr int segments = 40;
        TriangleSoup soup;
        int rings = 0;
        // The rings widen with the radius, so the radius itself is what the loop counts by.
        // NOLINTNEXTLINE(clang-analyzer-security.FloatLoopCounter)
        for (float radius = 0; radius < 40000; radius += std::max(4.0f, radius * (radius < 2000 ? 0.2f : 1)), ++rings) {
            for (int i = 0; i <= segments; ++i) {
                // The remainder gives the last column exactly the first one's position, so no
                // crack opens at the seam.
                soup.vertices.push_back({Direction(360.0f * (i % segments) / segments, 0) * radius});
            }
        }
        soup.JoinGrid(rings, segments + 1);
        soup.CopyTo(shapes->sea);
    }
    return shapes->sea;
}

const Triangles& SkyDome() {
    if (shapes->sky.TriangleCount() == 0) {
        TriangleSoup soup;
        // The dome goes in first, so that the clouds are drawn over it.
        AddDome(soup);
        AddClouds(soup);
        soup.CopyTo(shapes->sky);
    }
    return shapes->sky;
}

}  // namespace Engine
