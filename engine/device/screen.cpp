/*
 * Holds the window's size, density and resolutions for each world, as last set by the setters. A
 * requested resolution is only stored here and changes neither the size nor the list.
 */
#include "engine/device/screen.h"

#include <algorithm>

#include "engine/base/world_local.h"

namespace Engine::Screen {
namespace {

struct State {
    int width = 1280;
    int height = 720;
    float dpi = 0;  ///< None reported, as by a desktop window.
    std::optional<Resolution> requested;
    std::vector<Resolution> resolutions;
};
WorldLocal<State> state;

}  // namespace

int Width() { return state->width; }
int Height() { return state->height; }
Vector2 Size() { return {Width(), Height()}; }
// Divides floats, so 1280 by 720 gives about 1.78 and not 1.
float Aspect() { return Size().x / Size().y; }
float Dpi() { return state->dpi; }

void RequestResolution(const Resolution& resolution) { state->requested = resolution; }
std::optional<Resolution> RequestedResolution() { return state->requested; }

std::vector<Resolution> Resolutions() {
    if (!state->resolutions.empty()) return state->resolutions;
    return {{.width = Width(), .height = Height()}};
}

void SetResolutions(std::vector<Resolution> resolutions) { state->resolutions = std::move(resolutions); }

void SetSize(int width, int height) {
    // A size of zero is raised to 1, which keeps `Aspect` from dividing by zero.
    state->width = std::max(width, 1);
    state->height = std::max(height, 1);
}

void SetDpi(float dpi) { state->dpi = dpi; }

}  // namespace Engine::Screen
