/*
 * Opens a window offscreen and then under a video driver without OpenGL, and checks what the world
 * sees of it.
 */
#include "engine/host/window.h"

#include "engine/device/screen.h"
#include "engine/render/graphics.h"
#include "tests/support/world_test.h"

namespace {

using WindowTest = WorldTest;

TEST_F(WindowTest, GivesEachWorldItsSizeAndDraws) {
    Window window({.width = 64, .height = 48, .offscreen = true});
    for (int launch = 0; launch < 2; ++launch) {
        Restart();
        window.Poll();
        EXPECT_EQ(Screen::Size(), Vector2(64, 48));
        EXPECT_EQ(Screen::Dpi(), 0) << "a mouse travels in the window, not in the monitor's inches";
        Spawn("components: [Camera: {background: '#00FF00'}]");
        window.Draw();
        // Pixels count from 0, so this is the last corner of 64 by 48 and shows that the
        // background reaches it.
        EXPECT_EQ(Graphics::Current()->ReadFrame().At(63, 47), Pixel::From(Color::Green));
    }
}

TEST_F(WindowTest, SaysInOneLineWhenThereIsNoOpenGl) {
    setenv("SDL_VIDEODRIVER", "dummy", true);
    EXPECT_THAT([] { Window window; },
                testing::ThrowsMessage<std::runtime_error>(testing::MatchesRegex("[^\n]*OpenGL ES 3[^\n]*")));
    // Taken back, or windows opened later in this process would get the dummy driver too.
    unsetenv("SDL_VIDEODRIVER");
    EXPECT_EQ(Graphics::Current(), nullptr);
}

}  // namespace
