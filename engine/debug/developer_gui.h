#pragma once

#include <string_view>

#include "engine/base/geometry.h"

namespace Engine {

/// Immediate-mode controls for developer scenes, drawn above everything else. A component calls them every frame
/// from its update, for as long as they are to show; a frame that calls none draws nothing and reads no input.
/// Rectangles are in window pixels from the top left, y down.
namespace DeveloperGui {

/// Draws a button; true in the one frame in which the pointer, pressed on it, is released on it.
bool Button(const Rect& rect, std::string_view label);

}  // namespace DeveloperGui
}  // namespace Engine
