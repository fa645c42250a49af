/*
 * Checks what the UI draws, first as vertices and then as pixels. The first two tests count canvas
 * rebuilds and mesh effect runs and read the canvas's geometry, so they need no picture. The pixel
 * tests share a fixture that spawns a black canvas, steps once before drawing, and reads single
 * points counted from the middle of the screen.
 */
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text.h"
#include "tests/support/picture_test.h"
#include "tests/support/ui_test.h"

namespace {

/// Counts its runs, and writes each vertex's place into its second texture coordinate.
class PlaceStamp final : public MeshEffect {
public:
    // The stamp keeps the position that the vertex had when the mesh was made, so a test can read
    // it later from the canvas's geometry.
    void ModifyMesh(UiMesh& mesh) override {
        ++runs;
        for (Vertex& vertex : mesh.vertices) vertex.uv1 = vertex.position;
    }
    int runs = 0;
};

using CanvasTest = UiTest;

TEST_F(CanvasTest, AnUnchangedCanvasRebuildsNothingAndAnyChangeShows) {
    const Canvas& canvas = SpawnCanvas(R"(
      - {name: all, template: UI/Widgets/Panel, components: [CanvasGroup], children: [
          {name: price, template: UI/Widgets/Price}, {name: bar, template: UI/Widgets/Bar}, {template: UI/Widgets/List}]}
    )");
    // These run in order on one canvas, so each starts from what the earlier ones left. Destroying
    // the bar comes last, because two earlier changes look it up by its path.
    const std::function<void()> changes[] = {
        [&] { At<Text>("all/price/amount").SetText("12"); },
        [&] { At<Image>("all/bar/fill").SetFillAmount(0.5f); },
        [&] { At<Image>("all").SetTint(Color::Red); },
        [&] { At<CanvasGroup>("all").SetAlpha(0.5f); },
        [&] { At("all/bar").GetTransform().SetLocalScale(Vector3(2)); },
        [&] { At("all/price").GetGameObject().SetActive(false); },
        [&] { Destroy(&At("all/bar").GetGameObject()); },
    };
    for (const auto& change : changes) {
        const int before = canvas.TimesRebuilt();
        change();
        Step(5);
        // One rebuild in five frames: none would mean that the change never reached the drawing,
        // five that the canvas rebuilds in every frame.
        EXPECT_EQ(canvas.TimesRebuilt(), before + 1);
    }
}

TEST_F(CanvasTest, AMeshEffectRunsWhenTheMeshIsMadeAndNotWhenItMoves) {
    const Canvas& canvas = SpawnCanvas("\n - {name: image, components: [RectTransform: {size: [200, 50]}, Image]}");
    const PlaceStamp& effect = At("image").GetGameObject().AddComponent<PlaceStamp>();
    Step();
    At("image").SetAnchoredPosition({30, 0});
    Step();
    // Two steps and a move have passed, but the effect ran once, so a move reuses the mesh.
    EXPECT_EQ(effect.runs, 1);
    At("image").SetWidth(400);
    Step();
    // A mesh of 400 by 50 about its own middle begins at (-200, -25). The move by 30 does not show
    // in it, since the effect sees places within the rectangle.
    EXPECT_EQ(canvas.Drawing().Geometry.Vertices().front().uv1, Vector2(-200, -25));
}

class UiPixelTest : public PictureTest {
protected:
    UiPixelTest() : PictureTest(1280, 720) { MountGameContent(); }

    /// On black.
    GameObject& SpawnCanvas(const std::string& children) {
        // The children are appended straight after the colon, so their text must begin with a line
        // break.
        return Spawn("components: [Canvas, Image: {color: '#000000'}]\nchildren:" + children);
    }
    const Bitmap& StepAndDraw() {
        Step();
        return Draw();
    }
    /// From the middle of the screen.
    float RedAt(int x, int y) const { return PixelAt(640 + x, 360 + y).r; }
};

int RedPixels(const Bitmap& picture) {
    // White letters have full red as well; the low green is what tells red ones apart.
    return std::ranges::count_if(picture.Pixels(), [](const Pixel& pixel) { return pixel.r > 200 && pixel.g < 50; });
}

TEST_F(UiPixelTest, AFillStopsAtItsFraction) {
    SpawnCanvas(R"(
      - components: [RectTransform: {position: [0, 200], size: [400, 20]}, Image: {fill_direction: Right, fill: 0.75}]
      - components: [RectTransform: {size: 200}, Image: {fill_direction: Clockwise, fill: 0.375}]
    )");
    StepAndDraw();
    // 0.75 of 400 is 300, so the bar reaches from -200 to 100 and pixel 99 is the last one filled.
    EXPECT_EQ(RedAt(99, 200), 1);
    EXPECT_EQ(RedAt(100, 200), 0);
    EXPECT_EQ(RedAt(95, 95), 1);
    // 0.375 of a turn is 135 degrees, clockwise from the top. (60, -50) lies at about 130 degrees
    // and is filled; (50, -60) at about 140 is not, nor is (-5, 50), just before the turn closes.
    EXPECT_EQ(RedAt(60, -50), 1);
    EXPECT_EQ(RedAt(50, -60), 0);
    EXPECT_EQ(RedAt(-5, 50), 0);
}

TEST_F(UiPixelTest, AMaskHidesWhatLiesOutsideItAndGroupsMultiplyAlpha) {
    SpawnCanvas(R"(
      - components: [RectTransform: {size: 100}, RectMask, CanvasGroup: {alpha: 0.5}]
        children:
          - components: [RectTransform: {size: [400, 20]}, Image, CanvasGroup: {alpha: 0.5}]
    )");
    StepAndDraw();
    // Both groups halve the alpha, and 0.5 * 0.5 of white on black is 0.25. The mask ends at 50,
    // though the bar goes on to 200.
    EXPECT_NEAR(RedAt(49, 0), 0.25f, 0.01f);
    EXPECT_EQ(RedAt(51, 0), 0);
}

TEST_F(UiPixelTest, ASlicedBorderKeepsItsWidth) {
    Bitmap pixels(16, 16, {0, 0, 0, 255});
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 4; ++x) pixels.At(x, y).r = 255;
    }
    const GameObject& canvas = SpawnCanvas("\n - components: [RectTransform: {size: 400}, Image]");
    canvas.GetTransform().Child(0).GetComponent<Image>()->SetSprite(
        &CreateAsset<Sprite>(pixels, Sprite::Border{6, 6, 6, 6}));
    StepAndDraw();
    EXPECT_EQ(RedAt(-198, 0), 1);
    // The four red columns end at -196 when the border keeps its size. Stretched with the whole
    // sprite they would reach a quarter of 400, to -100.
    EXPECT_EQ(RedAt(-194, 0), 0);
}

TEST_F(UiPixelTest, TextsAndTextMeshesShowInTheirColours) {
    SpawnCanvas("\n - components: [Text: {text: 'a<color=#FF0000>H</color>', size: 100}]");
    EXPECT_GT(RedPixels(StepAndDraw()), 500);

    // The red letter on the canvas would otherwise be counted again, and the last check could pass
    // with no text mesh drawn.
    for (Canvas* canvas : Canvas::BackToFront()) canvas->SetEnabled(false);
    Spawn("components: [Camera]");
    Spawn("{position: [0, 0, 10], components: [TextMesh: {text: H, size: 2, color: '#FF0000'}]}");
    EXPECT_GT(RedPixels(StepAndDraw()), 500);
}

}  // namespace
