#pragma once

#include <filesystem>
#include <optional>

namespace Engine {

/// Where the game's content lies.
struct ContentFolders {
    std::filesystem::path authored;
    std::filesystem::path baked;

    /// Those of the installed game that this program belongs to, wherever it was put; else those of the source tree
    /// that it was built from.
    static ContentFolders Default();
    /// Those that an installation keeps beside `programFolder`, its bin/: share/skerrow/content and .../baked. None
    /// when the authored folder is not there.
    static std::optional<ContentFolders> Installed(const std::filesystem::path& programFolder);

    void Mount() const;
};

}  // namespace Engine
