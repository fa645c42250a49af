/*
 * Follows a colour's name through two palettes to a swatch, which then tints a face and maps its
 * texture.
 */
#include "tools/bake/model/palette.h"

#include "engine/reflection/reflect.h"

namespace Bake {

using namespace Engine;

REFLECT(Swatch) {
    FIELD(color);
    FIELD(vary);
    FIELD(material);
    FIELD(uv);
    READER(Read);
}

void Swatch::Read(Reader& reader, const Node& node) {
    if (!node.IsScalar()) {
        reader.ReadFields(node, *this);
    } else if (node.text.starts_with('#')) {
        reader.Read(node, color);
    } else {
        alias = node.text;
    }
}

void Swatch::Paint(Face& face, RandomGenerator& random) const {
    face.color = (color * (face.shade * (1 + random.Range(-vary, vary)))).WithAlpha(1);
    face.material = material;
    face.textured = uv.has_value();
    // Squeezes the shape's own uv into the rectangle: with a Min of 0.5 and a Size of 0.5, u 0.5
    // becomes 0.75.
    for (Corner& corner : face.corners) corner.uv = uv ? uv->Min() + corner.uv * uv->Size() : Vector2();
}

const Swatch* FindSwatch(std::string name, const Palette& own, const Palette& common) {
    // A chain without a loop visits an entry at most once, so more hops than entries means a loop.
    // `own` is tried afresh at each hop, so an alias in `common` can end at a swatch in `own`.
    for (std::size_t hops = 0; hops <= own.size() + common.size(); ++hops) {
        const Palette& palette = own.contains(name) ? own : common;
        const auto found = palette.find(name);
        if (found == palette.end()) break;
        if (found->second.alias.empty()) return &found->second;
        name = found->second.alias;
    }
    return nullptr;
}

}  // namespace Bake
