#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/scene/game_object.h"

namespace Engine {

/// Makes assets from the files that end in one extension. A system declares one at namespace scope:
///
///     const Importer pictures(".png", &ImportPicture);
class Importer {
public:
    /// For a damaged file it adds one problem at `SourceLocation(file)`, and gives a stand-in or none.
    using Function = std::unique_ptr<Asset> (*)(const std::filesystem::path& file, Problems& problems);

    Importer(std::string_view extension, Function import);
};

/// A load that ends on the next frame, whether or not it finds anything.
struct ResourceRequest : AsyncOperation {
    Ref<Object> asset;
};

/// Content by path. A resource path is a file's path below a mounted folder, without the extension. What is wrong with
/// a file is logged as errors when it loads, and as much of it as makes sense is loaded all the same.
namespace Resources {

/// Makes a folder's files known. A file with two extensions is a source for the baker, and is left out.
void Mount(const std::filesystem::path& folder);
/// Adds a YAML file that exists only in memory, in place of any other at that path that is not loaded yet.
void AddText(std::string path, std::string yaml);

bool Exists(std::string_view path);
/// The paths in a folder and all below it, in order of name; with "" every path there is.
std::vector<std::string> PathsIn(std::string_view folder);

/// An `Asset`, or the root `GameObject` of a template. None, with nothing logged, when there is no such path.
Object* LoadObject(std::string_view path);
std::shared_ptr<ResourceRequest> LoadAsync(std::string path);

/// The loaded object as a `T`, or for a template the first `T` among its root's components; else none.
template <class T>
T* As(Object* loaded) {
    if (T* itself = Cast<T>(loaded)) return itself;
    const GameObject* root = Cast<GameObject>(loaded);
    return root ? root->GetComponent<T>() : nullptr;
}

template <class T>
T* Load(std::string_view path) {
    return As<T>(LoadObject(path));
}

/// Everything in the folder and below it that is a `T`, in order of name.
template <class T>
std::vector<T*> LoadAll(std::string_view folder) {
    std::vector<T*> all;
    for (const std::string& path : PathsIn(folder)) {
        if (T* loaded = Load<T>(path)) all.push_back(loaded);
    }
    return all;
}

}  // namespace Resources
}  // namespace Engine
