#pragma once

#include <memory>

#include "engine/core.h"

namespace Engine {
class Texture;
}

class StateMachine;

/// Marks an object of a proxy scene that is to survive the loading of that scene.
class SceneProxy final : public Component {
public:
    /// The states on its object and below it, as they were when this was first asked.
    const std::vector<Ref<Component>>& SceneStateComponents();

private:
    REFLECTED(SceneProxy);

    std::optional<std::vector<Ref<Component>>> m_sceneStateComponents;
};

/// A request for a proxy scene, which its maker and the `SceneProxyLoader` hold together.
class SceneProxyDescription final : public Object {
public:
    /// With `Update`, a `StateSceneProxy` makes the scene the active one. The others do nothing.
    enum class SceneProxyLightmapping { DoNothing, ClearExisting, Update };
    /// A scene's baked light. Nothing reads it at run time.
    struct LightmapTextures {
        Ref<Texture> m_near;
        Ref<Texture> m_far;
    };

    Event<SceneProxyDescription&> OnLoaded;
    std::string m_sceneName;
    Ref<Transform> m_parentTo;  ///< Where the scene's proxies are moved, if anywhere.
    SceneProxyLightmapping m_lightmapping = SceneProxyLightmapping::DoNothing;

    /// The scene's proxies; empty while it is not loaded. One may have been destroyed since.
    const std::vector<Ref<SceneProxy>>& Roots() const { return m_roots; }
    void SetRoots(std::vector<Ref<SceneProxy>> roots) { m_roots = std::move(roots); }
    bool IsLoaded() const { return m_isLoaded; }
    void SetIsLoaded(bool loaded) { m_isLoaded = loaded; }

    /// The state components below all the proxies.
    std::vector<Ref<Component>> StateComponents() const;
    /// Nothing happens while the scene is not there.
    void MakeActiveScene() const;

private:
    REFLECTED(SceneProxyDescription);

    std::vector<Ref<SceneProxy>> m_roots;
    bool m_isLoaded = false;
};
REFLECT_ENUM(SceneProxyDescription::SceneProxyLightmapping, DoNothing, ClearExisting, Update);
