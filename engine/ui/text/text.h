#pragma once

#include <string>

#include "engine/ui/layout/layout.h"
#include "engine/ui/text/typesetting.h"

namespace Engine {

/// UTF-8 text in a rectangle, with `<b>` and `<color=#RRGGBBAA>`. It wraps, and shrinks until it fits. Along an axis on
/// which the rectangle has no length it has all the room it wants. The pointer passes through it.
class Text final : public Graphic, public LayoutSource {
public:
    Text() { SetTakesPointer(false); }

    const std::string& GetText() const { return m_text; }
    void SetText(std::string text);
    /// As the player reads it: without tags.
    std::string PlainText() const;

    /// None is `Font::Default`.
    void SetFont(Font* font);
    void SetBold(bool bold);
    /// In the font's italic face, where it has one.
    void SetItalic(bool italic);
    /// The face of the font that it is set in, by its bold and italic; `<b>` goes on from there.
    Font& Face() const;
    float FontSize() const { return m_size; }
    void SetFontSize(float size);

    /// The size it has shrunk to.
    float FittedSize() const;
    /// False when it runs over its rectangle, or splits a word, even at its least size.
    bool Fits() const { return FitsAt(FittedSize()); }
    /// Where its words lie in its own space, at the size it has shrunk to: the block of its lines as it is aligned in
    /// its rectangle, as wide as its widest line.
    Rect WordsRect() const;

    Texture* MainTexture() const override;
    bool SnapsToPixels() const override { return true; }
    float ContentLength(UiAxis axis) const override;

private:
    REFLECTED(Text);
    void BuildMesh(UiMesh& mesh, const Rect& rect, const Resolution2D& resolution) override;
    bool IsMeshStale() const override;

    void Changed();
    const std::vector<Letter>& Letters() const;
    TextBlock LinesAt(float size) const;
    bool FitsAt(float size) const;

    std::string m_text;
    Ref<Font> m_font;
    bool m_bold = false;
    bool m_italic = false;
    float m_size = 24;
    std::optional<float> m_minSize;  ///< 60% of the size if none is given.
    Alignment m_alignment;
    bool m_wrap = true;
    float m_outline = 0;
    Vector2 m_shadow;
    Color m_edgeColor = Color::Black;

    mutable std::optional<std::vector<Letter>> m_letters;
    bool m_inWorld = false;
    int m_atlasGeneration = 0;
};

}  // namespace Engine
