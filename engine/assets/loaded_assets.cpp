/*
 * Hands tools the resource store's own list of assets.
 */
#include "engine/assets/loaded_assets.h"

#include "engine/assets/private/resource_store.h"

namespace Engine {

std::vector<Asset*> LoadedAssets() { return ResourceStore::Get().Assets(); }

}  // namespace Engine
