#pragma once

#include <imgui.h>

namespace Engine {

/// What the developer GUI built in this frame, for the renderer; none when no control was called.
const ImDrawData* DeveloperGuiDrawing();

/// The font atlas's pixels, and a number that changes when they do.
struct DeveloperGuiFont {
    const unsigned char* pixels = nullptr;  ///< Straight RGBA.
    int width = 0;
    int height = 0;
    int version = 0;
};
DeveloperGuiFont DeveloperGuiFontPixels();

}  // namespace Engine
