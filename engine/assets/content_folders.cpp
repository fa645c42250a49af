#include "engine/assets/content_folders.h"

#include "engine/assets/resources.h"

namespace Engine {

ContentFolders ContentFolders::Default() { return {SKERROW_CONTENT_DIR, SKERROW_BAKED_DIR}; }

void ContentFolders::Mount() const {
    Resources::Mount(authored);
    Resources::Mount(baked);
}

}  // namespace Engine
