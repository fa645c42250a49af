#pragma once

#include <map>

#include "framework/core/mono_singleton.h"
#include "framework/core/scenes/scene_proxy.h"

/// Loads scenes on top of the running ones, strictly one after another, and keeps of each only what its proxies mark.
class SceneProxyLoader final : public MonoSingleton<SceneProxyLoader> {
public:
    using Request = std::shared_ptr<SceneProxyDescription>;

    class state_LoadSceneProxy;
    class state_UnLoadSceneProxy;

    /// If the loader is idle and the scene is already there, the request is done before this returns.
    void Load(Request proxy);
    /// A request that has not finished is called off, and never raises `OnLoaded`.
    void UnLoad(Request proxy);
    /// Makes a root of each outermost proxy.
    void MoveProxysToRoot();

private:
    REFLECTED(SceneProxyLoader);
    void Update() override;

    Routine Poll();
    /// Gives none when the scene is already there.
    static std::shared_ptr<AsyncOperation> LoadScene(const std::string& name);
    void FindProxys();
    void LoadFinished();
    void UnloadScene(const std::string& name);

    std::vector<Request> m_pending;
    std::vector<Request> m_loaded;
    Request m_loading;
    bool m_inFlight = false;
    bool m_calledOff = false;  ///< `m_loading` was unloaded before it arrived.
    /// A scene lingers to the end of the frame in which it is unloaded, and must not be taken for loaded then.
    std::map<std::string, std::shared_ptr<AsyncOperation>> m_unloads;
};
