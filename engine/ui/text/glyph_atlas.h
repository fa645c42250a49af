#pragma once

#include <map>
#include <tuple>

#include "engine/base/geometry.h"
#include "engine/render/texture.h"
#include "engine/ui/text/font.h"

namespace Engine {

/// The letters that are in use, each drawn once into a texture that all texts share. When it is full it starts afresh.
class GlyphAtlas {
public:
    struct Glyph {
        Rect pixels;  ///< From the pen on the baseline.
        Rect uv;
    };

    /// There are two: one for overlay canvases, pixel for pixel, and one that bears being seen from afar.
    static GlyphAtlas& For(bool inWorld);
    /// Runs `work` again for as long as an atlas starts afresh during it.
    static void RepeatUntilSettled(void (*work)());

    explicit GlyphAtlas(Mipmaps mipmaps);

    Glyph Find(const Font& font, char32_t letter, const GlyphStyle& style);
    Texture& GetTexture() const { return *m_texture; }
    /// Counts the fresh starts. Glyphs that were found before the last one are void.
    int Generation() const { return m_generation; }

private:
    Glyph Add(const GlyphImage& image);
    std::optional<glm::ivec2> Reserve(const glm::ivec2& size);
    void StartAfresh();

    Ref<Texture> m_texture;
    int m_margin;
    std::map<std::tuple<std::int64_t, char32_t, GlyphStyle>, Glyph> m_glyphs;
    glm::ivec2 m_cursor;
    int m_rowHeight = 0;
    int m_generation = 0;
    std::optional<int> m_startFrame;
};

}  // namespace Engine
