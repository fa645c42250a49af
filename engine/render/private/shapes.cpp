#include "engine/render/private/shapes.h"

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

Vector3 Direction(float heading, float elevation) { return Euler(-elevation, heading, 0) * Axis::Forward; }

void AddDome(TriangleSoup& soup) {
    constexpr int segments = 24;
    constexpr std::array elevations{-90.f, -20.f, 0.f, 2.f, 5.f, 9.f, 14.f, 21.f, 30.f, 45.f, 65.f, 90.f};
    for (const float elevation : elevations) {
        for (int i = 0; i <= segments; ++i) soup.vertices.push_back({Direction(360.0f * i / segments, elevation)});
    }
    soup.JoinGrid(elevations.size(), segments + 1);
}

using Facet = std::array<Vertex, 3>;

/// A lumpy half ball with a flat underside.
void AddPuff(std::vector<Facet>& facets, const Vector3& base, float radius, float rank, RandomGenerator& random) {
    constexpr int sides = 7;
    constexpr std::array<Vector2, 5> profile{{{0, -0.04f}, {0.82f, 0}, {1, 0.3f}, {0.66f, 0.72f}, {0, 0.9f}}};
    const float turn = random.Range(0.0f, 360.0f);
    std::array<std::array<Vertex, sides>, profile.size()> rings;
    for (std::size_t ring = 0; ring < profile.size(); ++ring) {
        for (int i = 0; i < sides; ++i) {
            const Vector3 out = Direction(turn + 360.0f * (i - 0.5f * ring) / sides, 0) * random.Range(0.88f, 1.12f);
            rings[ring][i] = {.position = base + (out * profile[ring].x + Axis::Up * profile[ring].y) * radius,
                              .uv = {1, rank}};
        }
    }
    for (std::size_t ring = 0; ring + 1 < profile.size(); ++ring) {
        for (int i = 0, next = 1; i < sides; ++i, next = (i + 1) % sides) {
            if (ring > 0) facets.push_back({rings[ring][i], rings[ring][next], rings[ring + 1][next]});
            if (ring + 2 < profile.size())
                facets.push_back({rings[ring][i], rings[ring + 1][next], rings[ring + 1][i]});
        }
    }
}

// The eye is always at the centre, so what it cannot see is left out and the rest is sorted once and for all.
void AddClouds(TriangleSoup& soup) {
    constexpr int clouds = 26;
    constexpr float goldenAngle = 137.5f;
    RandomGenerator random(5);
    std::vector<Facet> facets;
    for (int cloud = 0; cloud < clouds; ++cloud) {
        const float heading = cloud * goldenAngle;
        const float elevation = std::array{9.0f, 2.2f, 16.0f, 4.5f, 1.0f}[cloud % 5] * random.Range(0.8f, 1.3f);
        const float size = (0.028f + 0.0028f * elevation) * random.Range(0.8f, 1.25f);
        const Vector3 center = Direction(heading, elevation) * (2 - elevation / 25);
        const int puffs = random.Range(4, 7);
        for (int puff = 0; puff < puffs; ++puff) {
            const float along = 2.0f * puff / (puffs - 1) - 1;
            const Vector3 offset = Direction(heading + 90, 0) * (along * puffs * 0.36f) +
                                   Direction(heading, 0) * random.Range(-0.4f, 0.4f);
            const float radius = (1.15f - 0.68f * std::abs(along)) * random.Range(0.8f, 1.25f);
            const float scale = size * Length(center);
            AddPuff(facets, center + offset * scale, radius * scale, (cloud + 0.5f) / clouds, random);
        }
    }
    std::erase_if(facets, [](const Facet& f) {
        return Dot(Cross(f[1].position - f[0].position, f[2].position - f[0].position), f[0].position) >= 0;
    });
    std::ranges::stable_sort(facets, {},
                             [](const Facet& f) { return -Length(f[0].position + f[1].position + f[2].position); });
    for (const Facet& facet : facets) soup.AddFacet(facet[0], facet[1], facet[2]);
}

}  // namespace

void TriangleSoup::AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    vertices.insert(vertices.end(), {a, d, b, c});
    JoinGrid(2, 2);
}

void TriangleSoup::AddFacet(Vertex a, Vertex b, Vertex c) {
    const Vector3 across = Cross(b.position - a.position, c.position - a.position);
    if (across == Vector3()) return;
    a.normal = b.normal = c.normal = across / Length(across);
    for (const Vertex& corner : {a, b, c}) {
        indices.push_back(vertices.size());
        vertices.push_back(corner);
    }
}

void TriangleSoup::JoinGrid(int rows, int columns) {
    const std::uint32_t first = vertices.size() - rows * columns;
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
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    for (Vertex vertex : triangles.Vertices()) {
        vertex.position = MultiplyPoint(matrix, vertex.position);
        vertex.normal = Normalized(normalMatrix * vertex.normal);
        vertex.color = vertex.color * tint;
        vertices.push_back(vertex);
    }
    for (const std::uint32_t index : triangles.Indices()) indices.push_back(first + index);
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
        for (float radius = 0; radius < 40000; radius += std::max(4.0f, radius * (radius < 2000 ? 0.2f : 1)), ++rings) {
            for (int i = 0; i <= segments; ++i) {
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
        AddDome(soup);
        AddClouds(soup);
        soup.CopyTo(shapes->sky);
    }
    return shapes->sky;
}

}  // namespace Engine
