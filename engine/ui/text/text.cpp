/*
 * Holds a text and its look, and builds its quads at the largest size tried that fits the
 * rectangle. The setters end in Changed, which drops the parsed letters and asks for a new mesh
 * and layout. Letters parses again when next needed, LinesAt breaks the result for one size, and
 * FittedSize tries sizes downwards. The quads point into a shared atlas, so the mesh goes stale
 * when that atlas starts afresh.
 */
#include "engine/ui/text/text.h"

#include "engine/base/text.h"
#include "engine/reflection/reflect.h"
#include "engine/ui/text/glyph_atlas.h"

namespace Engine {
namespace {

constexpr float DefaultShrink = 0.6f;
// In pixels of the canvas, so that rounding does not shrink a text whose rectangle was made to its
// exact measure.
constexpr float FitTolerance = 0.1f;

}  // namespace

REFLECT(Text, Graphic) {
    FIELD_AS(m_text, "text");
    FIELD_AS(m_font, "font");
    FIELD_AS(m_bold, "bold");
    FIELD_AS(m_italic, "italic");
    // In pixels of the canvas.
    FIELD_AS(m_size, "size").Range(1, 1000);
    FIELD_AS(m_minSize, "min_size").Range(1, 1000);
    FIELD_AS(m_alignment, "align");
    FIELD_AS(m_wrap, "wrap");
    FIELD_AS(m_outline, "outline");
    FIELD_AS(m_shadow, "shadow");
    FIELD_AS(m_edgeColor, "edge_color");
    PROPERTY_AS(FontSize, "size");
    METHOD(SetText);
}

void Text::SetText(std::string text) {
    if (m_text == text) return;
    m_text = std::move(text);
    Changed();
}

std::string Text::PlainText() const {
    std::u32string codes;
    for (const Letter& letter : Letters()) codes += letter.code;
    return EncodeUtf8(codes);
}

void Text::SetFont(Font* font) {
    if (std::exchange(m_font, font) != font) Changed();
}

void Text::SetBold(bool bold) {
    if (std::exchange(m_bold, bold) != bold) Changed();
}

void Text::SetItalic(bool italic) {
    if (std::exchange(m_italic, italic) != italic) Changed();
}

void Text::SetFontSize(float size) {
    if (std::exchange(m_size, size) != size) Changed();
}

void Text::Changed() {
    // The letters are parsed with Face(), so a new font, bold or italic voids them just as new
    // words do.
    m_letters.reset();
    SetMeshDirty();
    Layout::MarkDirty(GetRect());
}

Font& Text::Face() const {
    Font& font = m_font ? *m_font : Font::Default();
    if (m_italic) return m_bold ? font.BoldItalic() : font.Italic();
    return m_bold ? font.Bold() : font;
}

const std::vector<Letter>& Text::Letters() const {
    if (!m_letters) {
        m_letters = ParseRichText(m_text, Face());
    }
    return *m_letters;
}

TextBlock Text::LinesAt(float size) const {
    const float width = GetRect().Width();
    // Lines are measured in ems: 300 pixels at size 20 leave room for 15. A rectangle without
    // width sets no limit.
    return BreakLines(Letters(), m_wrap && width > 0 ? width / size : Infinity);
}

bool Text::FitsAt(float size) const {
    const TextBlock block = LinesAt(size);
    const Vector2 room = GetRect().Size();
    const Vector2 excess = block.Size() * size - room;
    const bool wideEnough = room.x <= 0 || excess.x <= FitTolerance;
    // A side of 0 counts as unlimited, and a single line is not shrunk for its height.
    const bool highEnough = room.y <= 0 || excess.y <= FitTolerance || block.lines.size() <= 1;
    // A word broken in the middle counts as not fitting, so the text shrinks until its words are
    // whole or the least size is reached.
    return wideEnough && highEnough && !block.splitsWord;
}

float Text::FittedSize() const {
    // Without a min_size, a text of size 40 may go down to 24.
    const float least = std::max(1.0f, m_minSize.value_or(m_size * DefaultShrink));
    // Steps are at least one pixel and larger for large text: 40, 38, 36, 34, 32, 31. At the least
    // size the text is accepted even if it does not fit.
    float size = m_size;
    while (size > least && !FitsAt(size)) size = std::max(least, size - std::ceil(size / 32));
    return size;
}

Rect Text::WordsRect() const {
    const float size = FittedSize();
    const Vector2 words = LinesAt(size).Size() * size;
    const Rect rect = GetRect().LocalRect();
    const Vector2 align = m_alignment.point;
    // Words wider than the rectangle leave a negative rest: 120 in 100, centred, start 10 before
    // its left edge.
    return {rect.x + (rect.width - words.x) * align.x, rect.y + (rect.height - words.y) * align.y, words.x, words.y};
}

float Text::ContentLength(UiAxis axis) const {
    // The width does not depend on the present one, but the height follows from the lines at the
    // present width, so the width has to be settled first. Both use the full size, not the fitted
    // one.
    return (axis == AxisX ? BreakLines(Letters()) : LinesAt(m_size)).Size()[axis] * m_size;
}

Texture* Text::MainTexture() const { return &GlyphAtlas::For(m_inWorld).GetTexture(); }

bool Text::IsMeshStale() const { return m_atlasGeneration != GlyphAtlas::For(m_inWorld).Generation(); }

void Text::BuildMesh(UiMesh& mesh, const Rect& rect, const Resolution2D& resolution) {
    // Has to be set first, as it chooses the atlas here and in MainTexture and IsMeshStale.
    m_inWorld = resolution.inWorld;
    // Noted before the quads are added: if the atlas starts afresh meanwhile, this number is
    // behind and the mesh counts as stale.
    m_atlasGeneration = GlyphAtlas::For(m_inWorld).Generation();
    const float size = FittedSize();
    const TextLook look{size, Tint(), m_alignment.point, {m_outline, m_shadow, m_edgeColor}};
    AddTextQuads(mesh, LinesAt(size), rect, look, resolution);
}

}  // namespace Engine
