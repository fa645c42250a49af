/*
 * Builds the triangles of a quad, a box or a sphere, each one unit across and centred on the
 * origin. Read takes the shape from content and hands it to SetShape, which gathers the triangles
 * in a soup and then copies them into the mesh.
 */
#include "engine/render/mesh.h"

#include "engine/reflection/reflect.h"
#include "engine/render/private/shapes.h"

namespace Engine {
namespace {

/// A unit square that faces -z, `distance` from the origin, and is then turned.
void AddFace(TriangleSoup& soup, const Quaternion& turn, float distance) {
    const auto corner = [&](float u, float v) {
        return Vertex{turn * Vector3(u - 0.5f, v - 0.5f, -distance), turn * Axis::Back, Color::White, {u, v}, {u, v}};
    };
    soup.AddQuad(corner(0, 0), corner(0, 1), corner(1, 1), corner(1, 0));
}

void AddSphere(TriangleSoup& soup) {
    constexpr int rows = 6, columns = 10;
    const auto corner = [](int column, int row) {
        const Vector2 uv(float(column) / columns, float(row) / rows);
        // The poles are set outright, so that all corners of a pole row meet in one point. In
        // between, the pitch falls by 30 degrees a row: row 1 has 60, which points below the
        // equator, and row 3 has 0, on it.
        const Vector3 out = row == 0      ? Axis::Down
                            : row == rows ? Axis::Up
                                          : Euler(90 - 180 * uv.y, -360 * uv.x, 0) * Axis::Forward;
        return Vertex{.position = out * 0.5f, .uv = uv};
    };
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            soup.AddFacet(corner(column, row), corner(column, row + 1), corner(column + 1, row + 1));
            soup.AddFacet(corner(column, row), corner(column + 1, row + 1), corner(column + 1, row));
        }
    }
}

}  // namespace

REFLECT(Mesh, Asset) { READER(Read); }

void Mesh::Read(Reader& reader, const Node& node) {
    // The shape is named here because it is no plain field: it is read apart, below, and turned
    // into triangles.
    reader.ReadFields(node, *this, {"shape"});
    Shape shape = Shape::Quad;
    reader.Read(node, "shape", shape);
    SetShape(shape);
}

void Mesh::SetShape(Shape shape) {
    TriangleSoup soup;
    if (shape == Shape::Quad) {
        AddFace(soup, {}, 0);
    } else if (shape == Shape::Box) {
        // Four turns about the upright axis make the sides; the two pitches after them make the
        // top and the bottom.
        for (const float heading : {0, 90, 180, 270}) AddFace(soup, Euler(0, heading, 0), 0.5f);
        for (const float pitch : {90, -90}) AddFace(soup, Euler(pitch, 0, 0), 0.5f);
    } else {
        AddSphere(soup);
    }
    soup.CopyTo(*this);
}

}  // namespace Engine
