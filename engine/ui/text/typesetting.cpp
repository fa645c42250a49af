/*
 * Brings UTF-8 text to quads in three steps: `ParseRichText` makes letters with their font, colour
 * and spacing, `BreakLines` groups them into lines, and `AddTextQuads` paints those lines with
 * glyphs from the atlas. The first two work in ems, so the same letters serve at another size;
 * only the last brings in size and pixels. Lines are spans over the letters, so the vector of
 * letters must stay alive and unchanged while a block is in use.
 */
#include "engine/ui/text/typesetting.h"

#include "engine/base/text.h"
#include "engine/ui/text/glyph_atlas.h"

namespace Engine {
namespace {

/// A line that was measured to fit must still fit after the rounding of a layout.
constexpr float WidthTolerance = 0.001f;
/// The em, in pixels, of letters that are seen from any distance.
constexpr float WorldEmPixels = 64;
/// Larger letters are stretched from this size.
constexpr float MaxEmPixels = 400;
/// The places within a pixel at which a small letter can begin.
constexpr float SubpixelSteps = 3;
constexpr float SubpixelBelowEmPixels = 32;

/// The tags that are open at some point of a text.
struct Markup {
    // A count, so that in `<b>a<b>b</b>c</b>` the c is still bold.
    int boldDepth = 0;
    std::vector<Color> colors;

    /// False when it is no tag.
    bool Apply(std::string_view tag) {
        constexpr std::string_view ColorTag = "color=";
        if (tag == "b" || tag == "/b") {
            // A stray end tag must not go below zero, or the next `<b>` would only bring it back
            // to plain.
            boldDepth = std::max(0, boldDepth + (tag == "b" ? 1 : -1));
        } else if (tag == "/color") {
            if (!colors.empty()) colors.pop_back();
        } else {
            const auto color = tag.starts_with(ColorTag) ? Color::FromHex(tag.substr(ColorTag.size())) : std::nullopt;
            // A colour that cannot be read leaves the tag in the text, where the player sees it.
            if (!color) return false;
            colors.push_back(*color);
        }
        return true;
    }
};

// The first letter's kerning is left out, as it refers to a letter on the line before. `PaintLine`
// leaves it out as well, so that width and drawing agree.
TextLine MakeLine(std::span<const Letter> letters) {
    TextLine line{letters};
    for (const Letter& letter : letters)
        line.width += letter.advance + (&letter == letters.data() ? 0 : letter.kerning);
    return line;
}

std::span<const Letter> WithoutTrailingBlanks(std::span<const Letter> letters) {
    while (!letters.empty() && letters.back().code == U' ') letters = letters.first(letters.size() - 1);
    return letters;
}

/// One pass over a block's letters: the shadow, the outline or the letters themselves.
struct Coat {
    float outline = 0;
    Vector2 offset;
    // None keeps the letters' own colours.
    std::optional<Color> color;
};

class TextPainter {
public:
    // Letters are laid out in atlas pixels and divided by `m_scale` on the way into the mesh. A
    // size of 24 at 2 pixels per unit gives an em of 48 pixels, a scale of 2 and whole-pixel
    // steps; at 1 pixel per unit the em is 24 pixels and letters may begin at thirds of a pixel.
    // The size must be above zero.
    TextPainter(UiMesh& mesh, const TextLook& look, const Resolution2D& resolution)
        : m_mesh(mesh),
          m_look(look),
          m_atlas(GlyphAtlas::For(resolution.inWorld)),
          m_emPixels(resolution.inWorld ? WorldEmPixels : Clamp(look.size * resolution.pixelsPerUnit, 1, MaxEmPixels)),
          m_scale(m_emPixels / look.size),
          m_steps(m_emPixels < SubpixelBelowEmPixels ? SubpixelSteps : 1) {}

    void Paint(const TextBlock& block, const Rect& rect, const Coat& coat) {
        const float lineHeight = TextBlock::LineHeight * m_look.size;
        // Y points up, and an alignment of 1 is the top. With a rectangle 100 high, a block of 40
        // and an alignment of 0.5, the block begins 30 below the upper edge. A block higher than
        // its rectangle makes the difference negative and runs over.
        float top = rect.Max().y - (rect.height - block.Size().y * m_look.size) * (1 - m_look.alignment.y);
        for (const TextLine& line : block.lines) {
            const float left = rect.x + (rect.width - line.width * m_look.size) * m_look.alignment.x;
            if (!line.letters.empty()) {
                // Capitals sit in the middle of their line, which is what the eye takes for centred.
                const float capHeight = line.letters.front().font->CapHeight() * m_look.size;
                // With a size of 10 and capitals 7 high, the line is 12 high and the baseline lies
                // 9.5 below its top, which leaves 2.5 above and below the capitals.
                PaintLine(line, {left, top - (lineHeight + capHeight) / 2}, coat);
            }
            top -= lineHeight;
        }
    }

private:
    void PaintLine(const TextLine& line, const Vector2& start, const Coat& coat) {
        // Whole pixels, so that a shadow's letters keep the same fraction of a pixel as the
        // letters they belong to.
        const Vector2 offset = glm::round(coat.offset * m_scale);
        const float baseline = std::round(start.y * m_scale) + offset.y;
        // Takes off in advance the first kerning, which the loop adds back.
        float pen = start.x * m_scale + offset.x - line.letters.front().kerning * m_emPixels;
        for (const Letter& letter : line.letters) {
            pen += letter.kerning * m_emPixels;
            // With 3 steps, a pen at 10.4 gives step 31, so whole pixel 10 and a glyph drawn a
            // third of a pixel in. The pen itself is not rounded, so errors do not add up along
            // the line.
            const float step = std::round(pen * m_steps);
            const float whole = std::floor(step / m_steps);
            const GlyphStyle style{m_emPixels, coat.outline * m_scale, (step - whole * m_steps) / m_steps};
            const GlyphAtlas::Glyph glyph = m_atlas.Find(*letter.font, letter.code, style);
            const Vector2 origin(whole, baseline);
            m_mesh.AddQuad(
                Rect::FromMinMax((origin + glyph.pixels.Min()) / m_scale, (origin + glyph.pixels.Max()) / m_scale),
                glyph.uv, ColorOf(letter, coat));
            pen += letter.advance * m_emPixels;
        }
    }

    // Alphas multiply, so that tagged letters, shadow and outline fade together with the text: a
    // tag's 0.5 under a look's 0.5 gives 0.25.
    Color ColorOf(const Letter& letter, const Coat& coat) const {
        const Color own = letter.color ? letter.color->WithAlpha(letter.color->a * m_look.color.a) : m_look.color;
        return coat.color ? coat.color->WithAlpha(coat.color->a * own.a) : own;
    }

    UiMesh& m_mesh;
    const TextLook& m_look;
    GlyphAtlas& m_atlas;
    float m_emPixels;
    float m_scale;  ///< Pixels of the atlas per unit of the mesh.
    float m_steps;
};

}  // namespace

std::vector<Letter> ParseRichText(std::string_view text, Font& font) {
    const std::u32string codes = DecodeUtf8(text);
    std::vector<Letter> letters;
    Markup markup;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        // A `<` that is never closed, or that opens no known tag, falls through and is kept as a
        // letter; reading goes on right behind it.
        const std::size_t tagEnd = codes[i] == U'<' ? codes.find(U'>', i) : codes.npos;
        if (tagEnd != codes.npos && markup.Apply(EncodeUtf8(codes.substr(i + 1, tagEnd - i - 1)))) {
            i = tagEnd;
            continue;
        }
        // Dropped, so that a Windows line end breaks the line once.
        if (codes[i] == U'\r') continue;
        Letter letter{codes[i] == U'\t' ? U' ' : codes[i], markup.boldDepth > 0 ? &font.Bold() : &font};
        if (!markup.colors.empty()) letter.color = markup.colors.back();
        letter.advance = letter.font->Advance(letter.code);
        // Kerning pairs exist only within one face, so there is none where bold begins or ends. A
        // colour tag between two letters does not part them.
        if (!letters.empty() && letters.back().font == letter.font) {
            letter.kerning = letter.font->Kerning(letters.back().code, letter.code);
        }
        letters.push_back(letter);
    }
    return letters;
}

Vector2 TextBlock::Size() const {
    Vector2 size(0, lines.size() * LineHeight);
    for (const TextLine& line : lines) size.x = std::max(size.x, line.width);
    return size;
}

// `start` is where the line begins and `wordStart` the last place where it may break; while they
// are equal there is no such place. With letters and blanks 1 em wide and room for 4, "ab cd" gets
// too wide at the d, goes back to the c and gives "ab" and "cd".
TextBlock BreakLines(std::span<const Letter> letters, float maxWidth) {
    TextBlock block;
    std::size_t start = 0, wordStart = 0;
    float width = 0;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const Letter& letter = letters[i];
        width += letter.advance + (i == start ? 0 : letter.kerning);
        if (letter.code == U'\n') {
            block.lines.push_back(MakeLine(letters.subspan(start, i - start)));
            start = wordStart = i + 1;
            width = 0;
        } else if (letter.code != U' ' && i > start && width > maxWidth + WidthTolerance) {
            block.splitsWord |= wordStart == start;
            const std::size_t end = wordStart > start ? wordStart : i;
            block.lines.push_back(MakeLine(WithoutTrailingBlanks(letters.subspan(start, end - start))));
            start = wordStart = end;
            width = 0;
            // The letters from `end` on are measured again as part of the new line; the loop's own
            // step makes up for the 1.
            i = end - 1;
        } else if (letter.code == U' ' || (letter.code == U'-' && i > wordStart)) {
            wordStart = i + 1;
        }
    }
    // A text that ends in a line end gets an empty last line; an empty text has no lines.
    if (!letters.empty()) block.lines.push_back(MakeLine(letters.subspan(start)));
    return block;
}

void AddTextQuads(UiMesh& mesh, const TextBlock& block, const Rect& rect, const TextLook& look,
                  const Resolution2D& resolution) {
    // Written this way round it also turns away NaN. The painter divides by the size.
    if (!(look.size > 0)) return;
    TextPainter painter(mesh, look, resolution);
    const TextEdge& edge = look.edge;
    // From back to front: the shadow, as wide as the outlined letters, then the outline, then the
    // letters.
    if (edge.shadow != Vector2()) painter.Paint(block, rect, {edge.outline, edge.shadow, edge.color});
    if (edge.outline > 0) painter.Paint(block, rect, {edge.outline, {}, edge.color});
    painter.Paint(block, rect, {});
}

}  // namespace Engine
