/*
 * Tests the choice of the render resolution and the life of the texture that the game camera draws
 * into. CalculateResolution works from a pixel budget and the screen size alone. The component
 * tests go through the static side of RenderScreen, which holds one active texture that settings
 * can replace and that the camera has to follow.
 */
#include "game/battle/render_screen.h"

#include "engine/device/screen.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "tests/support/world_test.h"

namespace {

struct Case {
    int screenWidth, screenHeight;
    float budget;
    float width, height;
};

TEST(RenderScreenResolution, FitsTheBudgetInEvenStepsUnderTheCaps) {
    // The budget is a target and not a hard limit: 1398 x 680 is 950640 pixels, a little over
    // 921600. The 2048 x 1536 screen is held to half its size, 1024 x 768, which is well under it.
    const Case cases[] = {
        {1920, 1080, 921600, 1280, 720},
        {2560, 1440, 921600, 1280, 720},  // above 1200 high, the caps are half the screen
        {1080, 1920, 921600, 540, 960},   // portrait: steps of 48, over the halved cap
        {2960, 1440, 921600, 1398, 680},  // 1397.8 wide, to the nearest even number
        {2048, 1536, 921600, 1024, 768},
        {1280, 720, 4e6f, 1280, 720},  // a budget above the screen's pixels gives the screen
        {800, 600, 1e9f, 800, 600},
    };
    for (const Case& c : cases) {
        const auto [width, height] = RenderScreen::CalculateResolution(c.budget, c.screenWidth, c.screenHeight);
        EXPECT_EQ(width, c.width) << c.screenWidth << "x" << c.screenHeight;
        EXPECT_EQ(height, c.height) << c.screenWidth << "x" << c.screenHeight;
    }
}

class RenderScreenTest : public WorldTest {};

TEST_F(RenderScreenTest, TheCameraDrawsIntoATextureOfTheBudgetAndAntiAliasingRemakesItOnlyOnChange) {
    // Set before the component starts, because the size of its texture follows from the screen.
    Screen::SetSize(1920, 1080);
    Camera& camera = Spawn<Camera>("components: [Camera, RenderScreen]");
    Step();
    RenderTexture* first = RenderScreen::Active();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(RenderScreen::Width(), 1280);
    EXPECT_EQ(RenderScreen::Height(), 720);
    EXPECT_EQ(first->AntiAliasing(), 1);
    EXPECT_EQ(camera.Target(), first);
    EXPECT_FLOAT_EQ(camera.Aspect(), 1920.0f / 1080);

    // The new texture is active as soon as the call returns, with no step. From here on, first
    // serves only as an address to compare with.
    RenderScreen::SetAntiAliasing(4);
    RenderTexture* second = RenderScreen::Active();
    EXPECT_NE(second, first);
    EXPECT_EQ(second->AntiAliasing(), 4);
    EXPECT_EQ(second->Width(), 1280);
    RenderScreen::SetAntiAliasing(4);
    EXPECT_EQ(RenderScreen::Active(), second);
    // -1 keeps the level but always makes the texture anew.
    RenderScreen::SetResolution(640, 360, -1);
    EXPECT_NE(RenderScreen::Active(), second);
    EXPECT_EQ(RenderScreen::Active()->AntiAliasing(), 4);
    // The active texture has already changed; the step lets the camera follow it.
    Step();
    EXPECT_EQ(camera.Target(), RenderScreen::Active());

    // Destroys the component and not its object, so the camera is still there to show that it let
    // go of the texture.
    Destroy(camera.GetComponent<RenderScreen>());
    Step();
    EXPECT_EQ(camera.Target(), nullptr);
}

TEST_F(RenderScreenTest, AnAuthoredTextureReplacesTheComputedOne) {
    Load<RenderTexture>("Textures/Game", "{asset: RenderTexture, width: 300, height: 200}");
    Spawn("components: [Camera, RenderScreen]");
    Step();
    ASSERT_NE(RenderScreen::Active(), nullptr);
    // Takes over from the first component, whose computed texture is active by now.
    Camera& camera = Spawn<Camera>("components: [Camera, RenderScreen: {m_renderTexture: Textures/Game}]");
    Step();
    EXPECT_EQ(RenderScreen::Active(), Resources::Load<RenderTexture>("Textures/Game"));
    EXPECT_EQ(RenderScreen::Width(), 300);
    EXPECT_EQ(camera.Target(), RenderScreen::Active());
}

}  // namespace
