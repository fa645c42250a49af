/*
 * Checks where rectangles land on the screen once anchors, layout groups and fitters have done
 * their work. Each test spawns a canvas from text, reads rectangles in screen pixels with y
 * upwards, then changes the window, the tree or a text and reads them again. The expected numbers
 * assume a window of 1280 by 720 at the start, where one canvas unit is one pixel. Most changes
 * need a step or a forced rebuild before the new rectangles can be read.
 */
#include "engine/device/screen.h"
#include "engine/ui/layout/fitters.h"
#include "engine/ui/layout/layout_group.h"
#include "engine/ui/text/text.h"
#include "tests/support/ui_test.h"

namespace {

using LayoutTest = UiTest;

TEST_F(LayoutTest, AnchorsFollowAWindowOfAnyShape) {
    SpawnCanvas(R"(
      - {name: corner, components: [RectTransform: {anchor: top_left, position: [20, -20], size: [200, 60]}]}
      - name: plain
        children:
          - {name: sheet, components: [RectTransform: {anchor: fill, inset: 12}]}
      - {name: bar, components: [RectTransform: {anchor: bottom_edge, inset: {left: 80}, size: [0, 50]}]}
    )");
    // The top left corner is at y 720, so 20 down and 60 high puts the lower edge at 640.
    EXPECT_THAT(At("corner").ScreenRect(), IsRect(20, 640, 200, 60));
    EXPECT_THAT(At("bar").ScreenRect(), IsRect(80, 0, 1200, 50));

    Screen::SetSize(640, 480);
    Step();
    // The scale is the smaller of 640/1280 and 480/720, so 0.5: sizes and offsets halve, and the
    // lower edge is at 480 - 10 - 30 = 440.
    EXPECT_THAT(At("corner").ScreenRect(), IsRect(10, 440, 100, 30));
    // The parent has no components of its own, yet the sheet still fills the whole window less its
    // inset of 12 * 0.5.
    EXPECT_THAT(At("plain/sheet").ScreenRect(), IsRect(6, 6, 628, 468));

    Screen::SetSize(3360, 1440);
    Step();
    // 3360/1280 is 2.625 and 1440/720 is 2, so the scale is 2. The bar begins at 160 and takes all
    // the remaining width.
    EXPECT_THAT(At("bar").ScreenRect(), IsRect(160, 0, 3200, 100));
    // 200 pixels right of the middle at 1680 are 100 canvas units at scale 2.
    EXPECT_THAT(*At(".").ScreenToLocal({1880, 720}), IsWithin(0.01f, Vector2(100, 0)));
}

TEST_F(LayoutTest, AnUnknownAnchorIsReported) {
    Spawn("components: [RectTransform: {anchor: topleft}]");
    // One error, naming the word that was not understood, so that a typing slip in content can be
    // found.
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("topleft")));
}

TEST_F(LayoutTest, ReparentingKeepsTheAnchoredPositionOrThePlaceOnScreen) {
    SpawnCanvas(R"(
      - {name: box, components: [RectTransform: {size: 100}]}
      - {name: kept, components: [RectTransform: {anchor: bottom_left, position: 5, size: 10}]}
      - {name: stays, components: [RectTransform: {anchor: bottom_left, position: 5, size: 10}]}
    )");
    At("box").SetAnchoredPosition({10, 0});
    At("kept").GetTransform().SetParent(&At("box").GetTransform(), Keep::LocalPose);
    At("stays").GetTransform().SetParent(&At("box").GetTransform(), Keep::WorldPose);
    // The box is 100 wide about (650, 360), so its lower left corner is (600, 310), and the kept
    // offset of 5 counts from there.
    EXPECT_THAT(At("box/kept").ScreenRect(), IsRect(605, 315, 10, 10));
    EXPECT_THAT(At("box/stays").ScreenRect(), IsRect(5, 5, 10, 10));
    // To stay at (5, 5) on the screen, the offset from the new parent's corner becomes 5 - 600 and
    // 5 - 310.
    EXPECT_EQ(At("box/stays").AnchoredPosition(), Vector2(-595, -305));
}

TEST_F(LayoutTest, AFittedRowSkipsInactiveChildrenTakesNegativePaddingAndTellsOfItsNewSize) {
    SpawnCanvas(R"(
      - name: row
        components:
          - RectTransform: {anchor: bottom_left, size: [0, 50]}
          - HorizontalLayout: {spacing: 5, padding: {left: 10}, align: top_left}
          - ContentSizeFitter: {width: true}
        children:
          - {name: a, components: [RectTransform: {size: [100, 20]}]}
          - {name: b, components: [RectTransform: {anchor: column, size: [30, 0]}]}
    )");
    EXPECT_THAT(At("row/a").ScreenRect(), IsRect(10, 30, 100, 20));
    // After the padding of 10, the width of 100 and the spacing of 5 comes 115. The height is the
    // row's 50, as the column anchor stretches it.
    EXPECT_THAT(At("row/b").ScreenRect(), IsRect(115, 0, 30, 50));

    std::vector<float> widths;
    At("row").OnResized.Add(this, [&] {
        widths.push_back(At("row").Width());
        // A listener may force a rebuild while it is being told of a new size; this must neither
        // recurse without end nor tell the size twice.
        Layout::RebuildNow();
    });
    At("row/b").GetTransform().SetSiblingIndex(0);
    Step();
    // With b in front, a starts at 10 + 30 + 5. The row is still 145 wide, so the listener hears
    // nothing of this change.
    EXPECT_THAT(At("row/a").ScreenRect(), IsRect(45, 30, 100, 20));

    At("row/b").GetGameObject().SetActive(false);
    At<LayoutGroup>("row").SetPadding({.left = -40});
    Layout::RebuildNow();
    EXPECT_THAT(At("row/a").ScreenRect(), IsRect(-40, 30, 100, 20));
    // One entry for both rebuilds: 100 less 40 of padding, with no spacing for the inactive child.
    EXPECT_THAT(widths, testing::ElementsAre(60));
}

TEST_F(LayoutTest, AColumnGrowsWithTheTextThatWrapsInANestedRow) {
    SpawnCanvas(R"(
      - name: column
        components:
          - RectTransform: {anchor: top_left, size: [300, 0]}
          - VerticalLayout: {padding: 10}
          - ContentSizeFitter: {height: true}
        children:
          - name: row
            components: [HorizontalLayout]
            children:
              - {name: icon, components: [RectTransform: {size: [80, 10]}]}
              - {name: text, components: [Text: {text: Ahoy, size: 20}, LayoutElement: {flex: 1}]}
    )");
    // Of 300, the padding takes 20 and the icon 80, so the flexible text gets 200 from x 90. One
    // line of size 20 is 24 high, which puts its lower edge at 720 - 10 - 24.
    EXPECT_THAT(At("column/row/text").ScreenRect(), IsRect(90, 686, 200, 24));
    At<Text>("column/row/text").SetText("Fifteen men on a dead man's chest");
    Step();
    // The text now takes two lines in its width of 200: 2 * 24 plus 20 of padding. Widths must
    // therefore be settled before heights, through both levels of groups.
    EXPECT_NEAR(At("column").Height(), 68, 0.01f);
    // The column made room, so the text had no need to shrink.
    EXPECT_EQ(At<Text>("column/row/text").FittedSize(), 20);
}

TEST_F(LayoutTest, FittersKeepProportionsAndMinimumSizes) {
    SpawnCanvas(R"(
      - {name: inside, components: [AspectRatioFitter: {ratio: 1}]}
      - {name: over, components: [AspectRatioFitter: {ratio: 1, cover: true}]}
      - {name: lens, components: [RectTransform, LayoutElement, ContentSizeFitter: {width: true, height: true}]}
    )");
    EXPECT_THAT(At("inside").ScreenRect(), IsRect(280, 0, 720, 720));
    At<AspectRatioFitter>("inside").SetAspectRatio(4);
    At<LayoutElement>("lens").SetMinSize({150, 150});
    Screen::SetSize(1600, 720);
    Step();
    // At 1600 by 720 the scale stays 1. A ratio of 4 gives 1600 by 400 within the window, while
    // the covering square takes the longer side and sticks out by 440 above and below.
    EXPECT_THAT(At("inside").ScreenRect(), IsRect(0, 160, 1600, 400));
    EXPECT_THAT(At("over").ScreenRect(), IsRect(0, -440, 1600, 1600));
    // It has no content, so both fitted sides come from the minimum alone.
    EXPECT_EQ(At("lens").Size(), Vector2(150));
}

}  // namespace
