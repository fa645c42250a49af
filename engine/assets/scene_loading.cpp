/*
 * Finds scenes by name among the known documents, then builds and opens them. Both forms of `Load`
 * end in `LoadNow`, which runs inside a deferred call, and share its handling of a missing scene.
 */
#include "engine/assets/scene_loading.h"

#include "engine/assets/content_check.h"
#include "engine/assets/private/resource_store.h"
#include "engine/assets/project_settings.h"
#include "engine/base/containers.h"
#include "engine/base/log.h"
#include "engine/scene/private/lifecycle.h"
#include "engine/scene/world.h"

namespace Engine {

bool Scenes::Exists(std::string_view name) { return !ResourceStore::Get().GetDocuments().ScenePaths(name).empty(); }

TextKind Scenes::Named() {
    return {[](ContentCheck& check, SourceLocation where, std::string_view name, std::string_view) {
        // An empty name passes, so a field may name no scene at all.
        if (!name.empty() && !Exists(name)) check.ProblemAt(where, "there is no scene \"{0}\"", name);
    }};
}

Scene* Scenes::LoadNow(std::string_view name, LoadMode mode) {
    ResourceStore& store = ResourceStore::Get();
    const std::vector<std::string> paths = store.GetDocuments().ScenePaths(name);
    if (paths.empty()) {
        Log::Error("There is no scene \"{0}\"", name);
        return nullptr;
    }
    // Where several files share the name, the first path wins.
    return &Open(store.BuildScene(paths.front()), mode == LoadMode::Single);
}

std::shared_ptr<SceneRequest> Scenes::Load(std::string name, LoadMode mode) {
    auto request = std::make_shared<SceneRequest>();
    Defer([request, name = std::move(name), mode] {
        request->scene = LoadNow(name, mode);
        // The starts come before `Finish`, or whoever waits for the request would go on with a
        // scene that has not started.
        Lifecycle::RunPendingStarts();
        request->Finish();
    });
    return request;
}

std::shared_ptr<SceneRequest> Scenes::Load(int index, LoadMode mode) {
    const std::vector<std::string>& names = ProjectSettings::Get().Scenes;
    // An index outside the list turns into a name: 9 in a list of three asks for "number 9", so
    // `LoadNow` reports it like any other unknown scene.
    return Load(HasIndex(names, index) ? names[index] : Format("number {0}", index), mode);
}

}  // namespace Engine
