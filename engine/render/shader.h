#pragma once

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/base/color.h"
#include "engine/base/enum.h"

namespace Engine {

/// When a shader's triangles are drawn, and how they meet what is there. The members are in drawing order.
enum class RenderQueue {
    Opaque,
    Water,        ///< Opaque, and marks where it shows.
    Sky,          ///< Only where nothing else is.
    OnWater,      ///< Blended, only where water shows, whatever its own height: foam, shallows, wakes.
    Transparent,  ///< Blended, far before near.
    Overlay       ///< Blended, and hidden by nothing.
};
REFLECT_ENUM(RenderQueue, Opaque, Water, Sky, OnWater, Transparent, Overlay);

/// What a shader samples where a material has no texture.
enum class BlankTexture { White, Clear };
REFLECT_ENUM(BlankTexture, White, Clear);

/// A way of drawing triangles: its GLSL, and the named properties that it takes from a material, with their defaults.
/// docs/rendering.md says what the GLSL can use.
class Shader final : public Asset {
public:
    /// "Shaders/" and the name; none when there is no such shader.
    static Shader* Find(std::string_view name);

    bool HasProperty(const std::string& name) const;

    /// While its `Lod` is above this, its `Fallback` draws in its place.
    void SetMaximumLod(int lod) { m_maximumLod = lod; }
    int MaximumLod() const { return m_maximumLod; }
    /// Itself, or the fallback that the maximum level of detail asks for.
    const Shader& InUse() const;

    RenderQueue Queue = RenderQueue::Opaque;
    bool TwoSided = false;
    int Lod = 100;
    Ref<Shader> Fallback;

    std::map<std::string, float> Floats;
    std::map<std::string, Color> Colors;
    std::map<std::string, BlankTexture> Textures;

    std::vector<std::string> Defines;
    std::string Varyings;  ///< Declarations without `in` or `out`, such as "vec4 tint; flat float slot;".
    std::string VertexCode;
    std::string FragmentCode;

    /// Its GLSL as the file gives it, each piece with the place where its first line stands.
    enum class Piece { Varyings, Vertex, Fragment };
    /// Where a line of a piece, counted from 1, stands in its file; the asset's own place when the file does not say.
    SourceLocation LineOf(Piece piece, int line) const;

private:
    REFLECTED(Shader);
    void Read(Reader& reader, const Node& node);
    void Check(ContentCheck& check) const override;

    int m_maximumLod = std::numeric_limits<int>::max();
    SourceLocation m_varyingsAt, m_vertexAt, m_fragmentAt;  ///< Where each piece's first line stands.
};

}  // namespace Engine
