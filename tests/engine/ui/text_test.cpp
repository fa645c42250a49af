/*
 * Checks text from its letters up to its pixels: line breaking and tags, fitting and alignment in
 * a rectangle, and the placing of glyphs on the screen. Rich text is parsed into letters, broken
 * into lines at a width given for size 1, and multiplied by the real size afterwards. The two
 * helpers do the first steps alone, without a canvas, and later tests use them to work out what a
 * Text or TextMesh should measure.
 */
#include "engine/ui/text/text.h"

#include "engine/base/files.h"
#include "engine/device/screen.h"
#include "engine/ui/text/glyph_atlas.h"
#include "engine/ui/text/text_mesh.h"
#include "tests/support/ui_test.h"

namespace {

using TextTest = UiTest;

float WidthOf(std::string_view text) { return BreakLines(ParseRichText(text, Font::Default())).Size().x; }

// Closes each line with a bar, so that an empty line and the end of the last one can be seen in
// the result.
std::string Broken(std::string_view text, float width) {
    const std::vector<Letter> letters = ParseRichText(text, Font::Default());
    std::u32string lines;
    for (const TextLine& line : BreakLines(letters, width).lines) {
        for (const Letter& letter : line.letters) lines += letter.code;
        lines += U'|';
    }
    return EncodeUtf8(lines);
}

TEST_F(TextTest, LinesBreakAtBlanksHyphensAndLineEndsAndOnlyThenInsideWords) {
    const float width = WidthOf("nnnn nn");
    // The blank at which a line breaks belongs to neither line, while a hyphen stays at the end of
    // its own.
    EXPECT_EQ(Broken("nnnn nn nnn", width), "nnnn nn|nnn|");
    EXPECT_EQ(Broken("nnn-nnnn", width), "nnn-|nnnn|");
    EXPECT_EQ(Broken("é\n\nà", width), "é||à|");
    // A no-break space ties the mark to its word, so both go down together although a break after
    // nn would fit more.
    EXPECT_EQ(Broken("nnnn nn\u00A0!", width), "nnnn|nn\u00A0!|");
    // A word too long for a line is cut where the width runs out: six n fit into the width of
    // "nnnn nn", since a blank is narrower than an n.
    EXPECT_EQ(Broken("nnnnnnnn", width), "nnnnnn|nn|");
    // Even at width 0 each line takes one letter, so breaking always moves on and comes to an end.
    EXPECT_EQ(Broken("nn", 0), "n|n|");
}

TEST_F(TextTest, TagsNestAndWhatIsNoTagIsText) {
    const auto letters = ParseRichText("a<b>b<color=#FF000080>c</b></color>d", Font::Default());
    ASSERT_EQ(letters.size(), 4u);
    EXPECT_EQ(letters[1].font, Resources::Load<Font>("Fonts/TextBold"));
    EXPECT_EQ(letters[2].color, Color::FromHex("#FF000080"));
    // The tags were closed in the wrong order, and still the last letter is back to the first font
    // and has no colour of its own.
    EXPECT_TRUE(letters[3].font == letters[0].font && !letters[3].color);
    // Unknown tags and colours are kept as text, but closing tags that match nothing open are
    // dropped.
    EXPECT_EQ(Broken("1 < 2 <i> <color=red></b></color>", Infinity), "1 < 2 <i> <color=red>|");
}

TEST_F(TextTest, PairsAreKerned) { EXPECT_LT(WidthOf("AV"), WidthOf("A") + WidthOf("V") - 0.01f); }

TEST_F(TextTest, ItShrinksUntilItFitsButNotBelowItsLeastSize) {
    SpawnCanvas("\n - {name: text, components: [RectTransform: {size: [200, 40]}, Text: {size: 30, min_size: 14}]}");
    Text& text = At<Text>("text");
    text.SetText("Ahoy");
    // The size is right straight after SetText, without a step.
    EXPECT_EQ(text.FittedSize(), 30);

    text.SetText("Fifteen men on a dead man's chest");
    Step();
    EXPECT_TRUE(text.Fits());
    // Two lines of 1.2 * 16 are 38.4 high and fit into 40; at 17 they would need 40.8.
    EXPECT_EQ(text.FittedSize(), 16);
    // Half the width is 100; the 2 more allow for glyphs that reach slightly past their advance.
    for (const Vertex& vertex : text.GetMesh().vertices) EXPECT_LE(std::abs(vertex.position.x), 102);

    text.SetText(std::string(200, 'm'));
    EXPECT_EQ(text.FittedSize(), 14);
    // At the least size it stops shrinking and reports that the words are too many.
    EXPECT_FALSE(text.Fits());
}

TEST_F(TextTest, ItsWordsLieWhereItsAlignmentPutsThemAtTheSizeItShrankTo) {
    struct Case {
        const char* align;
        std::string_view words;
        Vector2 corner;  ///< Where the words' least corner lies in the room that they leave in the rectangle.
    };
    const Case cases[] = {{"top_left", "Ahoy", {0, 1}},
                          {"bottom_right", "Ahoy", {1, 0}},
                          {"center", "Ahoy\nho", {0.5f, 0.5f}},
                          {"left", "Ahoy", {0, 0.5f}},
                          {"top", "Fifteen men on a dead man's chest, yo ho ho", {0.5f, 1}}};
    std::string children;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Doubled braces are literal ones for Format; the numbered ones take the index and the
        // alignment.
        children += Format(
            "\n - {{name: text{0}, components: [RectTransform: {{size: [200, 100]}}, "
            "Text: {{size: 30, min_size: 10, align: {1}}}]}}",
            i, cases[i].align);
    }
    SpawnCanvas(children);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& test = cases[i];
        SCOPED_TRACE(test.align);
        Text& text = At<Text>(Format("text{0}", i));
        text.SetText(std::string(test.words));
        Step();
        const float size = text.FittedSize();
        // Lines are broken at size 1, so the width is divided by the size first and the result
        // multiplied by it.
        const Vector2 words = BreakLines(ParseRichText(test.words, Font::Default()), 200 / size).Size() * size;
        const Rect rect = text.WordsRect();
        EXPECT_THAT(rect.Size(), IsWithin(0.001f, words));
        // One line at size 30 is 36 high and leaves 64 of 100. A corner of 1 puts its lower edge
        // at -50 + 64 = 14 and its top at 50; a corner of 0 leaves it at the bottom.
        EXPECT_THAT(rect.Min(), IsWithin(0.001f, Vector2(-100, -50) + (Vector2(200, 100) - words) * test.corner));
        // What is drawn stays within it, but for the letters' bearings at the sides.
        for (const Vertex& vertex : text.GetMesh().vertices) {
            EXPECT_GE(vertex.position.x, rect.x - 0.1f * size);
            EXPECT_LE(vertex.position.x, rect.Max().x + 0.1f * size);
            EXPECT_GE(vertex.position.y, rect.y - 0.1f * size);
            EXPECT_LE(vertex.position.y, rect.Max().y + 0.1f * size);
        }
    }
    // The long line shrank to fit, and its words are at that size.
    EXPECT_LT(At<Text>("text4").FittedSize(), 30);
}

TEST_F(TextTest, LettersLieTexelOnPixelAtAnyScaleAlsoAfterTheAtlasHasOverflowed) {
    // A window of 1911 by 1077 gives a scale that is no whole number, so letters would fall
    // between pixels unless they were snapped.
    Screen::SetSize(1911, 1077);
    const Canvas& canvas = SpawnCanvas(R"(
      - {name: small, components: [RectTransform: {position: [0.3, 0.7]}, Text: {text: Ahoy}]}
      - {name: huge, components: [RectTransform, Text: {size: 250}]}
    )");
    At<Text>("huge").SetText("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    Step();
    const GlyphAtlas& atlas = GlyphAtlas::For(false);
    // Without an overflow the checks below would not cover glyphs that had to be placed in the
    // atlas again.
    ASSERT_GT(atlas.Generation(), 0);

    const std::vector<Vertex>& vertices = canvas.Drawing().Geometry.Vertices();
    // Four vertices to a letter, for the 4 small ones and the 52 huge ones. The small text did not
    // change itself, so it shows whether its texture coordinates were renewed.
    ASSERT_EQ(vertices.size(), 4u * (4 + 52));
    for (std::size_t quad = 0; quad < vertices.size(); quad += 4) {
        const Vector2 min = MultiplyPoint(canvas.Drawing().Matrix, vertices[quad].position);
        const Vector2 max = MultiplyPoint(canvas.Drawing().Matrix, vertices[quad + 2].position);
        const Vector2 texels = (vertices[quad + 2].uv - vertices[quad].uv) * float(atlas.GetTexture().Width());
        EXPECT_THAT(min, IsWithin(0.01f, glm::round(min)));
        // As many texels as pixels, in both directions. Vertices 0 and 2 of a quad are opposite
        // corners.
        EXPECT_THAT(max - min, IsWithin(0.01f, texels));
    }
}

TEST_F(TextTest, ATextMeshCanBeMeasuredAsSoonAsItIsSet) {
    TextMesh& mesh = Spawn<TextMesh>("{scale: 2, active: false, components: [TextMesh: {size: 3, align: left}]}");
    mesh.SetText("Ahoy\nho");
    // Size 3 at scale 2 makes 6 units. Two lines of 7.2 lie evenly about the origin, so the top is
    // at 7.2, and left alignment makes the longer line's width the right edge. The object is
    // inactive, so no frame has to pass first.
    EXPECT_THAT(mesh.WorldBounds().Max(), IsWithin(0.001f, Vector3(6 * WidthOf("Ahoy"), 7.2f, 0)));
}

TEST_F(TextTest, ADamagedFontLogsOneErrorAndShowsNothing) {
    const TemporaryFolder folder;
    ASSERT_TRUE(WriteFile(folder.Path() / "Torn.ttf", "not a font"));
    Resources::Mount(folder.Path());
    const Canvas& canvas = SpawnCanvas("\n - components: [Text: {text: Ahoy, font: Torn}]");
    // One error however often the font is asked for while the canvas is built.
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Torn.ttf")));
    EXPECT_EQ(canvas.Drawing().Geometry.TriangleCount(), 0);
}

}  // namespace
