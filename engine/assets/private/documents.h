#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/asset.h"

namespace Engine {

using ImportFunction = std::unique_ptr<Asset> (*)(const std::filesystem::path&, Problems&);

/// By extension. `Importer`s fill it before the program starts.
std::map<std::string, ImportFunction>& Importers();

/// The files of the mounted folders by resource path, each parsed at most once. No path is ever turned into a file
/// name, so none can reach outside those folders.
class Documents {
public:
    struct Entry {
        std::filesystem::path file;
        ImportFunction import = nullptr;  ///< None for YAML.
        std::optional<std::string> text;  ///< Stands in for the file.
        std::optional<Node> document;     ///< None until parsed, and for a malformed file.
        bool parsed = false;
        bool isCollection = false;  ///< It has `entries`, each of which is a resource; it is not one itself.
    };

    explicit Documents(Problems& problems) : m_problems(problems) {}

    /// The file whose entries the path would be one of, parsed, whether or not it has entries; none when the path's
    /// folder is a folder.
    const Entry* HolderOf(std::string_view path);

    void Mount(const std::filesystem::path& folder);
    void AddText(const std::string& path, std::string yaml);

    /// Parses it if need be.
    const Entry* Find(std::string_view path);
    std::vector<std::string> PathsIn(std::string_view folder);
    /// The paths of the scene files that have that name.
    std::vector<std::string> ScenePaths(std::string_view name) const;

private:
    void Parse(const std::string& path, Entry& entry);
    void AddEntries(const std::string& path, const Node& collection);
    void Add(const std::string& path, Entry entry);

    Problems& m_problems;
    std::map<std::string, Entry, std::less<>> m_entries;
};

/// The last part of a resource path.
inline std::string_view BaseName(std::string_view path) { return path.substr(path.rfind('/') + 1); }
inline bool IsScenePath(std::string_view path) { return path.starts_with("Scenes/"); }

}  // namespace Engine
