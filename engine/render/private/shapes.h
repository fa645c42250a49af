#pragma once

#include "engine/render/mesh.h"

namespace Engine {

/// Gathers triangles one at a time.
struct TriangleSoup {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    /// The corners go clockwise.
    void AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
    /// Gives the corners the normal of the triangle.
    void AddFacet(Vertex a, Vertex b, Vertex c);
    /// Joins the last `rows` times `columns` vertices, which face whoever sees rows go up and columns to the right.
    void JoinGrid(int rows, int columns);
    void Append(const Triangles& triangles, const Matrix4& matrix, const Color& tint);

    void CopyTo(Triangles& triangles) const { triangles.Set(vertices, indices); }
};

/// One shared copy of each simple shape.
const Mesh& SharedShape(Mesh::Shape shape);

/// Rings around the origin, ever further apart, out to the horizon.
const Triangles& SeaDisc();

/// Directions from the eye: a dome, then clouds from far to near. A cloud's `uv` is 1 and its rank from 0 to 1 in the
/// order in which clouds appear as the cover grows; the dome's is 0.
const Triangles& SkyDome();

}  // namespace Engine
