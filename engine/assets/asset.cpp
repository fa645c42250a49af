/*
 * Hands run-time assets to the ResourceStore, which adopts new ones and copies and queues the
 * unwanted for destruction.
 */
#include "engine/assets/asset.h"

#include "engine/assets/private/resource_store.h"
#include "engine/reflection/reflect.h"

namespace Engine {

REFLECT(Asset, Object) {}

Asset& AdoptAsset(std::unique_ptr<Asset> asset) { return ResourceStore::Get().Adopt(std::move(asset)); }

void DestroyAsset(Asset* asset) {
    if (asset && asset->ResourcePath().empty()) ResourceStore::Get().QueueDestruction(*asset);
}

Asset& CopyOfAsset(const Asset& original) {
    Asset& copy = AdoptAsset(OwnedAs<Asset>(CloneObject(original)));
    // The name is no reflected field, so it is carried over by hand.
    copy.SetName(original.Name());
    return copy;
}

}  // namespace Engine
