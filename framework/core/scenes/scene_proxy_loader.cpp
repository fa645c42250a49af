/*
 * Requests queue up in `m_pending`, and one routine works through them, waiting for each scene
 * before it turns to the next. An arrived scene has its proxies collected and its unmarked roots
 * destroyed, and then the request is flagged as loaded and its event raised. Unloading depends on
 * how far a request has come: it leaves the queue, is called off in flight, or has its proxies
 * destroyed and its scene unloaded. Two states at the end drive this from a state machine's data.
 */
#include "framework/core/scenes/scene_proxy_loader.h"

#include "engine/assets/asset_release.h"
#include "engine/assets/scene_loading.h"
#include "engine/scene/guarded.h"
#include "framework/core/extension_methods.h"
#include "framework/core/states/state.h"

REFLECT(SceneProxyLoader, MonoSingleton<SceneProxyLoader>) {}

void SceneProxyLoader::Load(Request proxy) {
    proxy->SetIsLoaded(false);
    // The scene is still on its way, so withdrawing the call-off is enough; queueing the request
    // again would handle it twice.
    if (proxy == m_loading && m_calledOff) {
        m_calledOff = false;
        return;
    }
    m_pending.push_back(std::move(proxy));
    if (!m_loading) StartRoutine(Poll());
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): a copy, as it may be an entry of the lists it leaves.
void SceneProxyLoader::UnLoad(Request proxy) {
    std::erase(m_pending, proxy);
    // The erase stands on the left so that it runs whatever the flag says.
    const bool arrived = std::erase(m_loaded, proxy) > 0 || proxy->IsLoaded();
    if (!arrived) {
        // The routine reads this flag when the wait ends, as a load under way is not interrupted.
        // `|=` keeps an earlier call-off.
        m_calledOff |= proxy == m_loading && m_inFlight;
        return;
    }
    // Proxies may have been moved under `m_parentTo`, out of their scene, so unloading the scene
    // alone would leave them behind.
    for (SceneProxy* root : std::vector(proxy->Roots())) {
        if (root) ExtensionMethods::SafeDestroy(&root->GetGameObject());
    }
    proxy->SetRoots({});
    proxy->SetIsLoaded(false);
    UnloadScene(proxy->m_sceneName);
}

void SceneProxyLoader::MoveProxysToRoot() {
    for (const SceneProxy* proxy : FindObjectsOfType<SceneProxy>()) {
        // The last proxy found going upwards is the outermost, so nested proxies keep their place
        // below it.
        proxy->GetComponentsInParent<SceneProxy>().back()->GetTransform().SetParent(nullptr);
    }
}

void SceneProxyLoader::Update() {
    // `m_loading` is set for as long as the routine runs, so a second one never starts beside it.
    if (!m_loading && !m_pending.empty()) StartRoutine(Poll());
}

Routine SceneProxyLoader::Poll() {
    // Requests that are added while one is being handled, even from its `OnLoaded`, are picked up
    // by this same loop.
    while (!m_pending.empty()) {
        m_loading = m_pending.front();
        m_pending.erase(m_pending.begin());
        const std::string name = m_loading->m_sceneName;

        m_inFlight = true;
        // An unload of the same scene has to end first, or `LoadScene` would find the lingering
        // scene and load nothing. Taking the operation out of the map means it is waited for once.
        const std::shared_ptr<AsyncOperation> unload = std::exchange(m_unloads[name], nullptr);
        if (unload) co_await unload;
        const std::shared_ptr<AsyncOperation> load = LoadScene(name);
        if (load) co_await load;
        // From here on an unload no longer calls the request off, but takes the path for one that
        // has arrived.
        m_inFlight = false;

        // The exchange also resets the flag, so that the next request is not dropped with this
        // one.
        if (std::exchange(m_calledOff, false)) {
            UnloadScene(name);
        } else {
            // The request is listed and has its roots before the event is raised, so a handler can
            // already use or unload it.
            m_loaded.push_back(m_loading);
            FindProxys();
            LoadFinished();
        }
    }
    m_loading = nullptr;
}

std::shared_ptr<AsyncOperation> SceneProxyLoader::LoadScene(const std::string& name) {
    if (Scenes::Find(name)) return nullptr;
    Log::Info("Loading scene proxy {0}", name);
    return Scenes::Load(name, LoadMode::Additive);
}

void SceneProxyLoader::FindProxys() {
    const Scene* scene = Scenes::Find(m_loading->m_sceneName);
    std::vector<Ref<SceneProxy>> proxies;
    for (GameObject* root : scene ? scene->Roots() : std::vector<GameObject*>()) {
        bool kept = false;
        for (SceneProxy* proxy : root->GetComponentsInChildren<SceneProxy>()) {
            // A root survives if it carries a proxy itself. Otherwise it is destroyed once the
            // proxies below it have been gone through, unless its scene is the active one.
            kept |= &proxy->GetGameObject() == root;
            if (m_loading->m_parentTo) proxy->GetTransform().SetParent(m_loading->m_parentTo, Keep::LocalPose);
            proxies.push_back(proxy);
        }
        if (!kept && scene != &Scenes::Active()) Destroy(root);
    }
    m_loading->SetRoots(std::move(proxies));
}

void SceneProxyLoader::LoadFinished() {
    m_loading->SetIsLoaded(true);
    Guarded(this, [this] { m_loading->OnLoaded(*m_loading); });
}

void SceneProxyLoader::UnloadScene(const std::string& name) {
    // The operation is kept so that a later load of this name can wait for it.
    if (Scene* scene = Scenes::Find(name)) m_unloads[name] = Scenes::Unload(*scene);
}

/// Loads the scene that its node's data names, and leaves once that is there, freeing what nothing uses any more.
class SceneProxyLoader::state_LoadSceneProxy final : public State<SceneProxyLoader> {
    STATE(state_LoadSceneProxy) { DATA_KEYS("scene_name"); }

    void Enter() override {
        SceneProxyLoader& loader = Instance();
        m_levelProxy = std::make_shared<SceneProxyDescription>();
        m_levelProxy->m_sceneName = stateReference()->GetValue("scene_name").value_or("");
        // The proxies end up below the loader's own object.
        m_levelProxy->m_parentTo = &loader.GetTransform();
        m_levelProxy->m_lightmapping = SceneProxyDescription::SceneProxyLightmapping::ClearExisting;
        loader.Load(m_levelProxy);
    }

    void Execute() override {
        if (!m_levelProxy->IsLoaded()) return;
        // What the scenes before it named and nothing holds now goes, as the new scene is in.
        ReleaseUnusedAssetsAsync();
        ExitDefault();
    }

    Request m_levelProxy;
};

/// Unloads the scene that its node's data names, if it is loaded.
class SceneProxyLoader::state_UnLoadSceneProxy final : public State<SceneProxyLoader> {
    STATE(state_UnLoadSceneProxy) {
        DATA_KEYS("scene_name");
        LEAVES_AT_ONCE();
    }

    void Enter() override {
        SceneProxyLoader& loader = Instance();
        const auto name = stateReference()->GetValue("scene_name");
        // Only requests that have arrived are searched, the oldest first. A node without the key
        // matches none, and just exits.
        const auto* loaded = FindIf(loader.m_loaded, [&](const Request& proxy) { return proxy->m_sceneName == name; });
        if (loaded) loader.UnLoad(*loaded);
        ExitDefault();
    }
};
