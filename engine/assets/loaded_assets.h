#pragma once

#include <vector>

#include "engine/assets/asset.h"

namespace Engine {

/// Every asset that has been loaded or made so far, the oldest first. It is for tools, and loads nothing.
std::vector<Asset*> LoadedAssets();

}  // namespace Engine
