#pragma once

#include "engine/render/bitmap.h"

namespace Engine {

/// A square of water that tiles. Red and green are its slopes along x and z and blue its height, each around a half;
/// alpha is a lace of foam, greatest on the threads.
Bitmap MakeRipples();

}  // namespace Engine
