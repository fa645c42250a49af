#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "tools/bake/baker.h"

namespace Bake {

/// What one run of the driver did.
struct Report {
    std::vector<std::string> baked;    ///< Sources, in name order.
    std::vector<std::string> removed;  ///< Outputs that no source makes any more.
    std::vector<Problem> problems;
};

/// Brings the baked folder up to date with the content folder, baking only what changed. A source that fails keeps its
/// earlier outputs, and files that the driver did not make are left alone. Throws when a folder cannot be used.
Report BakeContent(const std::filesystem::path& contentFolder, const std::filesystem::path& bakedFolder,
                   std::span<const Baker> bakers);

}  // namespace Bake
