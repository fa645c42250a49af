#pragma once

#include <filesystem>

namespace Engine {

/// Where the game's content lies.
struct ContentFolders {
    std::filesystem::path authored;
    std::filesystem::path baked;

    /// Those of the source tree that this program was built from.
    static ContentFolders Default();

    void Mount() const;
};

}  // namespace Engine
