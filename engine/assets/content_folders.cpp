/*
 * Settles where the content lies from the place of the running program, falling back on two paths
 * compiled in, and mounts the pair with the authored folder first.
 */
#include "engine/assets/content_folders.h"

#include <system_error>

#include "engine/assets/resources.h"
#include "engine/base/log.h"

namespace Engine {

ContentFolders ContentFolders::Default() {
    std::error_code error;
    // `canonical` follows links, so a program started through a link is still placed by its real
    // file.
    const std::filesystem::path program = std::filesystem::canonical("/proc/self/exe", error);
    if (!error) {
        if (std::optional<ContentFolders> installed = Installed(program.parent_path())) return *installed;
    }
    return {SKERROW_CONTENT_DIR, SKERROW_BAKED_DIR};
}

std::optional<ContentFolders> ContentFolders::Installed(const std::filesystem::path& programFolder) {
    // A program in /opt/game/bin gives /opt/game/share/skerrow.
    const std::filesystem::path share = programFolder.parent_path() / "share" / "skerrow";
    std::error_code error;
    if (!std::filesystem::is_directory(share / "content", error)) return std::nullopt;
    return ContentFolders{share / "content", share / "baked"};
}

void ContentFolders::Mount() const {
    Log::Info("The content is in {0}", authored.string());
    Resources::Mount(authored);
    Resources::Mount(baked);
}

}  // namespace Engine
