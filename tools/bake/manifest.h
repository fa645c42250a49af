#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace Bake {

/// What one source was last baked from, and into.
struct Receipt {
    std::string version;                        ///< The baker's; empty after a failure, so that it is tried again.
    std::map<std::string, std::string> inputs;  ///< Fingerprints by path.
    std::vector<std::string> outputs;

    bool operator==(const Receipt&) const = default;
};

/// Receipts by the path of their source.
using Manifest = std::map<std::string, Receipt>;

/// A missing file gives an empty manifest, and damaged lines are skipped.
Manifest ReadManifest(const std::filesystem::path& file);
[[nodiscard]] bool WriteManifest(const std::filesystem::path& file, const Manifest& manifest);

}  // namespace Bake
