/*
 * Owns the loaded scenes, the persistent one and the templates, and decides which scene is active.
 * Open adds a scene and wakes it; Unload just queues a request, which RunPendingUnloads carries
 * out before it finishes the operation. The active scene is settled lazily: destroying it clears
 * the reference, and the next call to Active picks the first loaded scene or makes an empty one.
 * Destruction runs in loops, because hooks may create objects or ask for more unloads on the way.
 */
#include "engine/scene/scene.h"

#include <algorithm>

#include "engine/base/containers.h"
#include "engine/base/world_local.h"
#include "engine/scene/private/lifecycle.h"
#include "engine/scene/private/scene_set.h"

namespace Engine {
namespace {

struct Unloading {
    Ref<Scene> scene;
    std::shared_ptr<AsyncOperation> operation;
};

struct State {
    Scene templates{"Templates", Scene::Kind::Dormant};
    std::unique_ptr<Scene> persistent;
    std::vector<std::unique_ptr<Scene>> loaded;
    Ref<Scene> active;
    std::vector<Unloading> unloading;
    Event<Scene&> onLoaded;
};

WorldLocal<State> state;

/// The scene stops being loaded first, so that what its objects make as they go lands elsewhere.
void DestroyLoaded(Scene* scene) {
    // A scene that is not in the list, such as one already destroyed by an earlier request, is
    // passed over.
    const auto place = std::ranges::find(state->loaded, scene, &std::unique_ptr<Scene>::get);
    if (place == state->loaded.end()) return;
    std::unique_ptr<Scene> owned = std::move(*place);
    state->loaded.erase(place);
    if (state->active == scene) state->active = nullptr;
    Lifecycle::DestroyScene(std::move(owned));
}

void DestroyAllLoaded() {
    // A destroy hook that makes an object brings up an empty scene for it, which has to go too.
    while (!state->loaded.empty()) DestroyLoaded(state->loaded.back().get());
}

}  // namespace

Scene::Scene(std::string name, Kind kind) : m_name(std::move(name)), m_kind(kind) {}
Scene::~Scene() = default;

std::vector<GameObject*> Scene::Roots() const {
    std::vector<GameObject*> roots;
    roots.reserve(m_roots.size());
    for (const auto& root : m_roots) roots.push_back(root.get());
    return roots;
}

GameObject* Scene::Find(std::string_view path) const {
    // For "Crate/Lid" the name is "Crate" and the rest is "/Lid". Transform::Find takes the empty
    // name before the slash as the root itself and goes on to "Lid". When the rest is not found, a
    // later root of the same name is tried.
    const std::string_view name = path.substr(0, path.find('/'));
    for (const auto& root : m_roots) {
        const Transform* found = root->Name() == name ? root->GetTransform().Find(path.substr(name.size())) : nullptr;
        if (found) return &found->GetGameObject();
    }
    return nullptr;
}

GameObject& Scene::CreateRoot(std::string name) {
    GameObject& root = Lifecycle::MakeObject(std::move(name), *this, nullptr);
    Lifecycle::Activate(root, true);
    return root;
}

void Scene::Adopt(GameObject& object) {
    object.GetTransform().SetParent(nullptr);
    // SetParent has made the object a root of the scene it was in, so what remains is the change
    // of scene.
    if (&object.GetScene() != this) Lifecycle::Move(object, *this, nullptr);
}

Scene& Scenes::Active() {
    if (!state->active) {
        if (state->loaded.empty()) state->loaded.push_back(std::make_unique<Scene>("", Scene::Kind::Normal));
        state->active = state->loaded.front().get();
    }
    return *state->active;
}

void Scenes::SetActive(Scene& scene) {
    // A scene that is not loaded, such as the persistent one or the templates, is ignored.
    if (Contains(Loaded(), &scene)) state->active = &scene;
}

std::vector<Scene*> Scenes::Loaded() {
    std::vector<Scene*> scenes;
    for (const auto& scene : state->loaded) scenes.push_back(scene.get());
    return scenes;
}

Scene* Scenes::Find(std::string_view name) {
    const auto* found = FindIf(state->loaded, [name](const auto& scene) { return scene->Name() == name; });
    return found ? found->get() : nullptr;
}

std::shared_ptr<AsyncOperation> Scenes::Unload(Scene& scene) {
    // The caller shares the operation with the queue, so a routine can await it until the unload
    // has run.
    return state->unloading.emplace_back(Unloading{&scene, std::make_shared<AsyncOperation>()}).operation;
}

Event<Scene&>& Scenes::OnLoaded() { return state->onLoaded; }
Scene& Scenes::Templates() { return state->templates; }

Scene& Scenes::Open(std::unique_ptr<Scene> scene, bool alone) {
    // This spares the persistent scene and the templates.
    if (alone) DestroyAllLoaded();
    Scene& opened = *state->loaded.emplace_back(std::move(scene));
    // The scene is listed before it wakes, so code that runs on waking finds it among the loaded
    // ones.
    Lifecycle::WakeScene(opened);
    state->onLoaded(opened);
    return opened;
}

Scene& SceneSet::Persistent() {
    if (!state->persistent) state->persistent = std::make_unique<Scene>("Persistent", Scene::Kind::Normal);
    return *state->persistent;
}

std::vector<GameObject*> SceneSet::AllRoots() {
    std::vector<GameObject*> roots;
    for (const auto& scene : state->loaded) std::ranges::copy(scene->Roots(), std::back_inserter(roots));
    std::ranges::copy(Persistent().Roots(), std::back_inserter(roots));
    return roots;
}

void SceneSet::RunPendingUnloads() {
    while (!state->unloading.empty()) {
        // The queue is taken out as a batch, so an Unload called by a destroy hook does not
        // disturb this loop. The outer loop picks it up in the same call.
        for (const Unloading& unloading : std::exchange(state->unloading, {})) {
            DestroyLoaded(unloading.scene);
            // Finishes also when the scene was already gone, so a second request for the same
            // scene does not leave its awaiter waiting.
            unloading.operation->Finish();
        }
    }
}

void SceneSet::DestroyAll() {
    // The roots are gathered anew after each pass, to catch objects made by destroy hooks. The
    // emptied scenes themselves go afterwards.
    for (auto roots = AllRoots(); !roots.empty(); roots = AllRoots()) {
        Lifecycle::DestroyNow(std::vector<Ref<SceneElement>>(roots.begin(), roots.end()));
    }
    DestroyAllLoaded();
}

}  // namespace Engine
