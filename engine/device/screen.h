#pragma once

#include <optional>
#include <vector>

#include "engine/base/maths.h"

/// The window as the game sees it. Screen space is its pixels, from the bottom left. With no window it is 1280 by 720.
namespace Engine::Screen {

/// At least 1 each, even when the window is minimised.
int Width();
int Height();
Vector2 Size();
/// Width over height.
float Aspect();
/// Pixels per inch; 0 when the device does not say.
float Dpi();

struct Resolution {
    int width = 0;
    int height = 0;
    bool fullScreen = false;
    int refreshRate = 0;  ///< Hertz; 0 for the display's own.

    bool operator==(const Resolution&) const = default;
};

/// Only a hint: on a desktop the player sizes the window.
void RequestResolution(const Resolution& resolution);
std::optional<Resolution> RequestedResolution();
/// What the display offers; without a window, only the current size.
std::vector<Resolution> Resolutions();

// For the window, and for tests.

void SetSize(int width, int height);
void SetDpi(float dpi);
void SetResolutions(std::vector<Resolution> resolutions);

}  // namespace Engine::Screen
