#pragma once

#include "engine/host/window.h"
#include "engine/scene/world.h"

namespace Engine {

/// The computer's own date and time zone, and a seed that differs from run to run.
WorldOptions RealWorldOptions();

/// Plays the world in the window, in real time, until the player closes it, the game quits, or a signal ends it.
void RunMainLoop(Window& window, World& world);

}  // namespace Engine
