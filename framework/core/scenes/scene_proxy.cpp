/*
 * Collects the state components that a proxy scene brings with it. Each proxy searches once and
 * keeps its result, and the description joins the results of its roots into one list.
 */
#include "framework/core/scenes/scene_proxy.h"

#include "engine/assets/scene_loading.h"
#include "engine/reflection/reflect.h"
#include "framework/core/states/state_machine.h"

REFLECT(SceneProxy, Component) {}

const std::vector<Ref<Component>>& SceneProxy::SceneStateComponents() {
    if (!m_sceneStateComponents) m_sceneStateComponents = StateMachine::StatesBelow(*this);
    return *m_sceneStateComponents;
}

REFLECT(SceneProxyDescription, Object) {
    // The roots and the loaded flag are results of loading, and are not among the reflected
    // fields.
    FIELD(m_sceneName).Is(Scenes::Named());
    FIELD(m_parentTo);
    FIELD(m_lightmapping);
}

std::vector<Ref<Component>> SceneProxyDescription::StateComponents() const {
    std::vector<Ref<Component>> components;
    for (SceneProxy* root : m_roots) {
        // A root that was destroyed since loading reads as none.
        if (root) std::ranges::copy(root->SceneStateComponents(), std::back_inserter(components));
    }
    return components;
}

void SceneProxyDescription::MakeActiveScene() const {
    if (Scene* scene = Scenes::Find(m_sceneName)) Scenes::SetActive(*scene);
}
