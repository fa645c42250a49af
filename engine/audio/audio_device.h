#pragma once

#include <vector>

/// Where the sound goes. A world is silent until whatever runs it opens a device, which closes with the world.
namespace Engine::Audio {

/// The system's default device. False, and silence, when there is none.
bool OpenDevice();

/// A device that plays nothing and mixes only when `MixLoopback` asks it to, so that a test can listen.
bool OpenLoopback();
/// The next stretch of the mix, as pairs of left and right samples.
std::vector<float> MixLoopback(float seconds);

}  // namespace Engine::Audio
