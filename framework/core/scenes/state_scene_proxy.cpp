/*
 * Keeps one proxy scene loaded while at least one node holds this state, counting loads in the
 * inherited m_referenceCount. The first Load starts the scene and the last UnLoad drops it. Nodes
 * queue in m_stateReferences until the scene's states are registered with the machine's context,
 * and then their children are initialised.
 */
#include "framework/core/scenes/state_scene_proxy.h"

#include "engine/reflection/reflect.h"
#include "framework/core/scenes/scene_proxy_loader.h"
#include "framework/core/states/state_machine.h"

REFLECT(StateSceneProxy, StateBehaviour) { FIELD(m_proxy); }

void StateSceneProxy::Load() {
    m_stateReferences.push_back(stateReference());
    if (m_referenceCount == 0) {
        m_loaded = false;
        Require(m_proxy.get()).OnLoaded.Add(this, &StateSceneProxy::OnSceneLoaded);
        SceneProxyLoader::Instance().Load(m_proxy);
    } else if (m_loaded) {
        InitialiseStates();
    }
    ++m_referenceCount;
}

void StateSceneProxy::UnLoad() {
    RemoveFirst(m_stateReferences, stateReference().Get());
    if (--m_referenceCount != 0) return;
    m_proxy->OnLoaded.Remove(this, &StateSceneProxy::OnSceneLoaded);
    stateReference()->Context()->DeRegisterComponentStates(m_proxy->StateComponents());
    SceneProxyLoader::Instance().UnLoad(m_proxy);
    m_loaded = false;
}

void StateSceneProxy::Enter() {
    if (m_proxy->m_lightmapping == SceneProxyDescription::SceneProxyLightmapping::Update) m_proxy->MakeActiveScene();
}

void StateSceneProxy::OnSceneLoaded(SceneProxyDescription& proxy) {
    proxy.OnLoaded.Remove(this, &StateSceneProxy::OnSceneLoaded);
    stateReference()->Context()->RegisterComponentStates(proxy.StateComponents());
    m_loaded = true;
    InitialiseStates();
}

void StateSceneProxy::InitialiseStates() {
    // The exchange empties the list first, so a Load from inside Initialise queues into a new list
    // instead of changing the one being walked.
    for (const StateRef* node : std::exchange(m_stateReferences, {})) {
        if (!node) continue;
        for (const auto& child : node->Children()) child->Initialise();
    }
}
