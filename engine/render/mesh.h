#pragma once

#include "engine/assets/asset.h"
#include "engine/render/triangles.h"

namespace Engine {

class Reader;

/// Triangles as an asset: a part of a model, a simple shape that content names (`{shape: Quad}`), or made at run time.
///
///     Mesh& strip = CreateAsset<Mesh>();
///     strip.Set(vertices, indices);
class Mesh final : public Asset, public Triangles {
public:
    /// Each is one unit across, around the origin. The quad faces -z.
    enum class Shape { Quad, Box, Sphere };

    Mesh() = default;
    explicit Mesh(Shape shape) { SetShape(shape); }

private:
    REFLECTED(Mesh);
    void Read(Reader& reader, const Node& node);
    void SetShape(Shape shape);
};
REFLECT_ENUM(Mesh::Shape, Quad, Box, Sphere);

}  // namespace Engine
