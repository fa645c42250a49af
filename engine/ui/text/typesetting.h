#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/ui/graphics/graphic.h"
#include "engine/ui/text/font.h"

// The steps from a string to triangles, which texts and text meshes share. Lengths are in ems unless they say
// otherwise.

namespace Engine {

struct Letter {
    char32_t code = 0;
    const Font* font = nullptr;
    std::optional<Color> color;
    float kerning = 0;  ///< Against the letter before it.
    float advance = 0;
};

/// Reads `<b>` and `<color=#RRGGBB>` or `<color=#RRGGBBAA>` with their end tags, and keeps anything else as text.
std::vector<Letter> ParseRichText(std::string_view text, Font& font);

struct TextLine {
    std::span<const Letter> letters;
    float width = 0;  ///< Without the blanks at which it was broken.
};

/// Letters broken into lines.
struct TextBlock {
    static constexpr float LineHeight = 1.2f;

    std::vector<TextLine> lines;
    bool splitsWord = false;  ///< A word was wider than a whole line.

    Vector2 Size() const;
};

/// Breaks at line ends, and where a line would be too wide: after a blank or a hyphen if there is one.
TextBlock BreakLines(std::span<const Letter> letters, float maxWidth = Infinity);

/// What sets letters off from their background. Lengths are in the units of the text's size.
struct TextEdge {
    float outline = 0;
    Vector2 shadow;
    Color color = Color::Black;
};

struct TextLook {
    float size = 0;  ///< Of the em, in the units of the mesh.
    Color color;
    Vector2 alignment;
    TextEdge edge;
};

/// Adds the block's triangles, aligned in `rect`; their texture is that of `GlyphAtlas::For(resolution.inWorld)`.
void AddTextQuads(UiMesh& mesh, const TextBlock& block, const Rect& rect, const TextLook& look,
                  const Resolution2D& resolution);

}  // namespace Engine
