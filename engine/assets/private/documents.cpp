/*
 * Indexes the mounted files by resource path and parses their YAML on demand. Mounting records
 * names alone; `Find`, `HolderOf` and `PathsIn` open what they need through `Parse`. Parsing a
 * collection puts its entries into the same map as resources of their own, so a lookup can make
 * the map grow. Mistakes go to the shared list of problems, and the entry then stays without a
 * document.
 */
#include "engine/assets/private/documents.h"

#include <algorithm>
#include <utility>

#include "engine/base/containers.h"
#include "engine/base/files.h"
#include "engine/reflection/yaml.h"

namespace Engine {

namespace fs = std::filesystem;

std::map<std::string, ImportFunction>& Importers() {
    // A static inside the function exists as soon as anyone asks for it, so importers can register
    // during static initialisation in whatever order that runs.
    static std::map<std::string, ImportFunction> importers;
    return importers;
}

void Documents::Mount(const fs::path& folder) {
    std::error_code error;
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator item(folder, error), end; !error && item != end; item.increment(error)) {
        // A name with two extensions is left out: the stem of rock.old.png is rock.old, which
        // still has one.
        if (item->is_regular_file(error) && !item->path().stem().has_extension()) files.push_back(item->path());
    }
    if (error) m_problems.Add(SourceLocation(folder.string()), "cannot read this folder: {0}", error.message());

    // Directories are listed in no fixed order, and the first file to claim a path keeps it, so
    // without sorting the winner could vary.
    std::ranges::sort(files);
    for (const fs::path& file : files) {
        const ImportFunction* import = FindValue(Importers(), file.extension().string());
        if (!import && file.extension() != ".yaml") continue;
        // Props/Rock.yaml below the folder becomes "Props/Rock".
        Add(file.lexically_relative(folder).replace_extension().generic_string(),
            {.file = file, .import = import ? *import : nullptr});
    }
}

void Documents::Add(const std::string& path, Entry entry) {
    const auto present = m_entries.find(path);
    if (present == m_entries.end()) {
        // The first entry stays when a path comes twice. A clash is reported unless both come from
        // one file or the first was given as text, which may stand in for a file unremarked.
        m_entries.emplace(path, std::move(entry));
    } else if (present->second.file != entry.file && !present->second.text) {
        m_problems.Add(SourceLocation(entry.file.string()), "the path {0} already belongs to {1}", path,
                       present->second.file.string());
    }
}

void Documents::AddText(const std::string& path, std::string yaml) {
    // This replaces a parsed entry along with its document, so keep no pointer to its nodes across
    // the call. The file name is made up, to give problems a place.
    m_entries[path] = {.file = path + ".yaml", .text = std::move(yaml)};
}

const Documents::Entry* Documents::Find(std::string_view path) {
    auto found = m_entries.find(path);
    if (const std::size_t slash = path.rfind('/'); found == m_entries.end() && slash != path.npos) {
        // It may be an entry of a collection that nothing has opened yet.
        if (const auto holder = m_entries.find(path.substr(0, slash)); holder != m_entries.end()) {
            // One level up is enough: for "Props/Rocks/Big" this opens "Props/Rocks", which may
            // add "Big".
            Parse(holder->first, holder->second);
        }
        found = m_entries.find(path);
    }
    if (found == m_entries.end()) return nullptr;
    Parse(found->first, found->second);
    return found->second.isCollection ? nullptr : &found->second;
}

const Documents::Entry* Documents::HolderOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    const auto holder = slash == path.npos ? m_entries.end() : m_entries.find(path.substr(0, slash));
    if (holder == m_entries.end()) return nullptr;
    Parse(holder->first, holder->second);
    return &holder->second;
}

std::vector<std::string> Documents::PathsIn(std::string_view folder) {
    while (folder.ends_with('/')) folder.remove_suffix(1);
    // Called for its effect: if the folder is really a collection, its own path sorts before the
    // prefix, and the walk below would not open it.
    Find(folder);

    // Entries that a collection adds sort after it, so this same walk meets them.
    const std::string prefix = folder.empty() ? "" : std::string(folder) + '/';
    std::vector<std::string> paths;
    for (auto item = m_entries.lower_bound(prefix); item != m_entries.end() && item->first.starts_with(prefix);
         ++item) {
        // Inserting into a std::map leaves iterators valid, so entries may be added in the middle
        // of the walk.
        Parse(item->first, item->second);
        if (!item->second.isCollection) paths.push_back(item->first);
    }
    // Being stable, the sort leaves paths with equal last parts in path order.
    std::ranges::stable_sort(paths, {}, &BaseName);
    return paths;
}

std::vector<std::string> Documents::ScenePaths(std::string_view name) const {
    std::vector<std::string> paths;
    for (auto item = m_entries.lower_bound("Scenes/"); item != m_entries.end() && IsScenePath(item->first); ++item) {
        if (BaseName(item->first) == name) paths.push_back(item->first);
    }
    return paths;
}

void Documents::Parse(const std::string& path, Entry& entry) {
    // Marked before the work, so a file that fails is read and reported once.
    if (entry.import || std::exchange(entry.parsed, true)) return;
    const std::optional<std::string> text = entry.text ? entry.text : ReadFile(entry.file);
    if (!text) return m_problems.Add(SourceLocation(entry.file.string()), "cannot read this file");

    entry.document = ParseYaml(*text, entry.file.string(), m_problems);
    // A file that says nothing is a resource of nothing, which whoever needs it would take for a missing one.
    if (entry.document && (entry.document->IsNull() || (entry.document->IsMap() && entry.document->items.empty()))) {
        m_problems.Add(SourceLocation(entry.file.string()), "the file is empty");
        entry.document.reset();
        return;
    }
    // A list under "entries" is a field of one asset, such as the lines of the credits.
    const Node* entries = entry.document ? entry.document->Find("entries") : nullptr;
    entry.isCollection = entries && !entries->IsList();
    if (entry.isCollection) AddEntries(path, *entry.document);
}

void Documents::AddEntries(const std::string& path, const Node& collection) {
    const Node& entries = *collection.Find("entries");
    if (!entries.IsMap())
        return m_problems.Add(entries.where, "entries: expected a map, found {0}", entries.Describe());

    // Whatever stands beside `entries` is shared: each entry starts from a copy of it and lays its
    // own fields over that.
    Node shared = Node::Map();
    std::ranges::copy_if(collection.items, std::back_inserter(shared.items),
                         [&](const Node& item) { return &item != &entries; });
    for (const Node& item : entries.items) {
        if (!item.IsMap() && !item.IsNull()) {
            m_problems.Add(item.where, "{0}: expected a map, found {1}", item.key, item.Describe());
            continue;
        }
        Node document = shared;
        document.where = item.where;
        for (const Node& field : item.items) document.Set(field.key, field);
        // Already parsed, or `Parse` would read the whole file again in place of this entry. It
        // also means that `entries` inside an entry does not make a nested collection.
        Add(path + '/' + item.key, {.file = item.where.File(), .document = std::move(document), .parsed = true});
    }
}

}  // namespace Engine
