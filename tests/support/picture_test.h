#pragma once

#include "engine/device/screen.h"
#include "engine/host/window.h"
#include "engine/render/graphics.h"
#include "tests/support/world_test.h"

/// A `WorldTest` that can draw, offscreen, and look at the pixels. For test programs that link the whole engine.
class PictureTest : public WorldTest {
protected:
    explicit PictureTest(int width = 200, int height = 100) { Screen::SetSize(width, height); }

    /// Draws the world as it is now, at the size of the `Screen`.
    const Bitmap& Draw() {
        Graphics::Current()->DrawFrame();
        return m_picture = Graphics::Current()->ReadFrame();
    }
    /// In screen space, from the last `Draw`.
    Color PixelAt(int x, int y) const { return m_picture.At(x, y).ToColor(); }
    static const DrawStatistics& Statistics() { return Graphics::Current()->Statistics(); }

private:
    Window m_window{{.width = 16, .height = 16, .offscreen = true}};
    Bitmap m_picture;
};

/// Matches a `Color` of which every channel is within a few shades of another's.
MATCHER_P(LooksLike, expected, "") {
    *result_listener << "#" << arg.ToHex() << " is not like #" << expected.ToHex();
    const Color difference = arg - expected;
    return std::max({std::abs(difference.r), std::abs(difference.g), std::abs(difference.b), std::abs(difference.a)}) <
           0.03f;
}
