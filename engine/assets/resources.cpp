/*
 * Forwards resource calls to the current `ResourceStore` and its documents, keeping no state of
 * its own here.
 */
#include "engine/assets/resources.h"

#include "engine/assets/private/resource_store.h"
#include "engine/scene/world.h"

namespace Engine {

// A later importer for the same extension replaces the earlier one.
Importer::Importer(std::string_view extension, Function import) { Importers()[std::string(extension)] = import; }

void Resources::Mount(const std::filesystem::path& folder) { ResourceStore::Get().GetDocuments().Mount(folder); }

void Resources::AddText(std::string path, std::string yaml) {
    ResourceStore::Get().GetDocuments().AddText(std::move(path), std::move(yaml));
}

bool Resources::Exists(std::string_view path) { return ResourceStore::Get().GetDocuments().Find(path); }

std::vector<std::string> Resources::PathsIn(std::string_view folder) {
    return ResourceStore::Get().GetDocuments().PathsIn(folder);
}

Object* Resources::LoadObject(std::string_view path) { return ResourceStore::Get().Load(path); }

std::shared_ptr<ResourceRequest> Resources::LoadAsync(std::string path) {
    auto request = std::make_shared<ResourceRequest>();
    // The closure owns the path and shares the request, so both outlast the caller. The asset is
    // set before `Finish`, and a load that gives null still finishes.
    Defer([request, path = std::move(path)] {
        request->asset = LoadObject(path);
        request->Finish();
    });
    return request;
}

}  // namespace Engine
