/*
 * Packs letters into a square texture in rows and remembers where each one lies. Find draws a
 * letter the first time it is asked for; when Reserve has no room left, the whole atlas is cleared
 * and its generation goes up. Rectangles handed out before that are void, so whoever holds them
 * has to compare generations or run under RepeatUntilSettled.
 */
#include "engine/ui/text/glyph_atlas.h"

#include <utility>

#include "engine/base/containers.h"
#include "engine/base/time.h"
#include "engine/base/world_local.h"

namespace Engine {
namespace {

constexpr int FirstSide = 1024;
constexpr int LargestSide = 4096;
// Ends the repeating when the letters do not fit even the largest texture.
constexpr int MaxRepeats = 5;
/// White, so that filtering brings no dark fringe to the letters.
constexpr Pixel Blank{255, 255, 255, 0};

WorldLocal<std::array<std::optional<GlyphAtlas>, 2>> atlases;
// Counts for both atlases together, unlike m_generation.
WorldLocal<int> freshStarts;

}  // namespace

GlyphAtlas& GlyphAtlas::For(bool inWorld) {
    std::optional<GlyphAtlas>& atlas = (*atlases)[inWorld];
    return atlas ? *atlas : atlas.emplace(inWorld ? Mipmaps::Yes : Mipmaps::No);
}

void GlyphAtlas::RepeatUntilSettled(void (*work)()) {
    for (int repeat = 0; repeat < MaxRepeats; ++repeat) {
        // A fresh start late in the pass voids glyphs found early in it, so only a pass without
        // one is good.
        const int before = *freshStarts;
        work();
        if (*freshStarts == before) return;
    }
}

// Smaller mipmaps blend texels that lie further apart, so the letters need a wider margin there.
GlyphAtlas::GlyphAtlas(Mipmaps mipmaps)
    : m_texture(&CreateAsset<Texture>(Bitmap(FirstSide, FirstSide, Blank), mipmaps)),
      m_margin(mipmaps == Mipmaps::Yes ? 4 : 1) {}

GlyphAtlas::Glyph GlyphAtlas::Find(const Font& font, char32_t letter, const GlyphStyle& style) {
    const std::tuple key(font.InstanceId(), letter, style);
    if (const Glyph* known = FindValue(m_glyphs, key)) return *known;
    const Glyph glyph = Add(font.Rasterize(letter, style));
    // Has to follow Add, which may clear the map. Blank letters are entered too, so they are not
    // drawn again.
    m_glyphs.emplace(key, glyph);
    return glyph;
}

GlyphAtlas::Glyph GlyphAtlas::Add(const GlyphImage& image) {
    if (image.coverage.empty()) return {};
    // With a margin of 4, a letter of 10 by 12 takes 18 by 20.
    const glm::ivec2 room = image.size + 2 * m_margin;
    std::optional<glm::ivec2> corner = Reserve(room);
    if (!corner) {
        StartAfresh();
        corner = Reserve(room);
    }
    if (!corner) return {};

    Bitmap& pixels = m_texture->EditPixels();
    for (int y = 0; y < image.size.y; ++y) {
        for (int x = 0; x < image.size.x; ++x) {
            pixels.At(corner->x + m_margin + x, corner->y + m_margin + y).a = image.coverage[y * image.size.x + x];
        }
    }
    // The quad takes in the margin just as the uv does, so the soft edge of a letter is not cut
    // off.
    const Vector2 min(image.corner - m_margin);
    const float side = pixels.Width();
    return {Rect::FromMinMax(min, min + Vector2(room)),
            Rect::FromMinMax(Vector2(*corner) / side, Vector2(*corner + room) / side)};
}

std::optional<glm::ivec2> GlyphAtlas::Reserve(const glm::ivec2& size) {
    const int side = m_texture->Width();
    // On a side of 1024, a glyph 18 wide at x 1010 moves to a new row, which starts above the
    // tallest glyph of the last one.
    if (m_cursor.x + size.x > side) m_cursor = {0, m_cursor.y + std::exchange(m_rowHeight, 0)};
    if (size.x > side || m_cursor.y + size.y > side) return std::nullopt;
    m_rowHeight = std::max(m_rowHeight, size.y);
    return std::exchange(m_cursor, m_cursor + glm::ivec2(size.x, 0));
}

void GlyphAtlas::StartAfresh() {
    // Filling up twice in one frame means that what is on show does not fit.
    const bool tooSmall = std::exchange(m_startFrame, Time::FrameCount()) == Time::FrameCount();
    // The first time in a frame it is only emptied, since letters no longer shown may have filled
    // it. The next time, 1024 becomes 2048.
    const int side = std::min(m_texture->Width() * (tooSmall ? 2 : 1), LargestSide);
    m_texture->EditPixels() = Bitmap(side, side, Blank);
    m_glyphs.clear();
    m_cursor = {};
    m_rowHeight = 0;
    ++m_generation;
    ++*freshStarts;
}

}  // namespace Engine
