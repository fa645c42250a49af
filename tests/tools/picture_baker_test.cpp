/*
 * Bakes small SVG files through the driver and looks at the bytes of the PNG files that come out.
 * Sizes and text are searched for as raw chunks, and drawings are compared with the same shapes
 * authored another way, so no reference pictures are kept.
 */
#include "tests/tools/bake_test.h"

namespace {

using namespace testing;
using namespace std::string_literals;

using PictureBakerTest = BakeTest;

std::string Svg(const std::string& attributes, const std::string& body = "") {
    return "<svg xmlns='http://www.w3.org/2000/svg' " + attributes + ">\n" + body + "</svg>";
}

/// The picture data, without the header and our text before it.
std::string Pixels(const std::string& png) { return png.substr(png.find("IDAT")); }

TEST_F(PictureBakerTest, WritesScaleAndBorderInPixels) {
    Author("Art/panel.svg", Svg("width='20' height='30' data-border='1 2 3 4.5'"));
    ASSERT_THAT(Problems(), IsEmpty());
    const std::string png = Engine::ReadFile(Baked("Art/panel.png")).value();
    // Pictures are baked at twice their size, so 20 by 30 becomes 40 by 60, or 0x28 by 0x3c. The s
    // suffix keeps the zero bytes in the string.
    EXPECT_THAT(png, HasSubstr("IHDR\0\0\0\x28\0\0\0\x3c"s));
    // The length 0x0e is 14: six letters, a zero and the seven characters of the value. The
    // literal is split after \0 because a digit straight after it would be read as part of the
    // escape.
    EXPECT_THAT(png, HasSubstr("\0\0\0\x0etEXtborder\0"
                               "2 4 6 9"s));
    EXPECT_THAT(png, HasSubstr("tEXtscale\0"
                               "2"s));
}

TEST_F(PictureBakerTest, ASheetsPicturesEqualTheSameDrawnAlone) {
    Author("shared.defs.svg", Svg("", "<rect id='Left' width='2' height='4'/>"));
    // The sheet hands its fill down to its pictures, and the second reuses the first, shifted by
    // 4. Both must survive when a picture is cut out.
    Author("Icons/sheet.svg", Svg("width='4' height='4' fill='red' data-include='../shared.defs.svg'",
                                  "<svg id='first'><use href='#Left'/></svg>"
                                  "<svg id='wide' width='8'><use href='#first' x='4'/></svg>"));
    Author("first.svg", Svg("width='4' height='4'", "<rect width='2' height='4' fill='red'/>"));
    Author("wide.svg", Svg("width='8' height='4'", "<rect x='4' width='2' height='4' fill='red'/>"));
    ASSERT_THAT(Problems(), IsEmpty());
    for (const std::string name : {"first.png", "wide.png"}) {
        EXPECT_EQ(Pixels(Engine::ReadFile(Baked("Icons/" + name)).value()),
                  Pixels(Engine::ReadFile(Baked(name)).value()));
    }
    EXPECT_FALSE(std::filesystem::exists(Baked("Icons/sheet.png")));
}

TEST_F(PictureBakerTest, NamesTheLineOfAMistake) {
    const std::string size = "width='8' height='8' ";
    const std::pair<std::string, std::string> cases[] = {
        {Svg(size, "<g>\n</rect>"), "a.svg:3: "},
        {Svg("width='8'"), "a.svg:1: expected a width and a height"},
        {Svg(size, "<svg id='b' data-border='5 0 5 0'/>"), "a.svg:2: expected a data-border"},
        {Svg(size + "data-border='1 2 3'"), "a.svg:1: expected a data-border"},
        {Svg(size, "\n<rect fill='url(#Gone)'/>"), "a.svg:3: nothing has the id \"Gone\""},
        {Svg(size, "<g id='Twin'/>\n<g id='Twin'/>"), "a.svg:3: the id \"Twin\" is taken"},
        {Svg(size + "data-include='gone.defs.svg'"), "a.svg:1: there is no \"gone.defs.svg\""},
    };
    for (const auto& [text, expected] : cases) {
        Author("a.svg", text);
        EXPECT_THAT(Problems(), ElementsAre(StartsWith(expected)));
    }
}

}  // namespace
