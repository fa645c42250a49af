#include "engine/assets/asset_release.h"

#include <malloc.h>

#include "engine/assets/private/resource_store.h"
#include "engine/scene/world.h"

namespace Engine {

AssetHolder::AssetHolder(Function list) { ResourceStore::Holders().push_back(list); }

std::vector<std::string> ReleaseUnusedAssets() { return ResourceStore::Get().ReleaseUnused(); }

std::shared_ptr<AsyncOperation> ReleaseUnusedAssetsAsync() {
    auto request = std::make_shared<AsyncOperation>();
    Defer([request] {
        ReleaseUnusedAssets();
        // Freed at the end of this frame: the operation is done from the next on.
        Defer([request] { request->Finish(); });
    });
    return request;
}

void CollectFreedMemory() { malloc_trim(0); }

}  // namespace Engine
