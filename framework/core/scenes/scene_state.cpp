/*
 * Counts the nodes that need one scene: the first loads it and the last to leave unloads it. Nodes
 * wait in a list until the scene arrives, when its states are registered with the machine and the
 * waiting nodes are initialised.
 */
#include "framework/core/scenes/scene_state.h"

#include "framework/core/scenes/scene_proxy_loader.h"
#include "framework/core/states/state_def.h"
#include "framework/core/states/state_machine.h"

void SceneState::Load(StateMachine& context, StateRef& stateRef) {
    m_stateReferences.push_back(&stateRef);
    if (m_numReferences++ > 0) {
        // With the scene already registered the new node is initialised at once; otherwise it
        // waits for `SceneLoaded`.
        if (m_registered) InitialiseStates();
        return;
    }
    m_context = &context;
    m_stateDef = stateRef.StateDef();
    m_proxy = std::make_shared<SceneProxyDescription>();
    m_proxy->m_sceneName = m_stateDef->SceneName();
    m_proxy->m_parentTo = m_stateDef->GetParentToAttachTo(&context);
    // The handler is added before the request is made, as an idle loader can finish within the
    // call to `Load`.
    m_proxy->OnLoaded.Add(this, &SceneState::SceneLoaded);
    SceneProxyLoader::Instance().Load(m_proxy);
}

void SceneState::UnLoad(StateRef& stateRef) {
    RemoveFirst(m_stateReferences, &stateRef);
    if (--m_numReferences != 0) return;
    // This comes before the unload, which empties the roots that the components are gathered from.
    m_context->DeRegisterComponentStates(m_proxy->StateComponents());
    SceneProxyLoader::Instance().UnLoad(m_proxy);
    m_registered = false;
}

void SceneState::SetActive(bool mode) {
    if (!m_proxy || !m_proxy->IsLoaded()) return;
    if (m_stateDef->DisableGameObject()) {
        for (SceneProxy* root : std::vector(m_proxy->Roots())) {
            if (root) root->GetGameObject().SetActive(mode);
        }
    }
    if (mode && m_stateDef->MakeActiveScene()) m_proxy->MakeActiveScene();
}

void SceneState::SceneLoaded(SceneProxyDescription& loaded) {
    // The roots are hidden on arrival if the definition asks for it, until `SetActive` shows them.
    SetActive(false);
    loaded.OnLoaded.Remove(this, &SceneState::SceneLoaded);
    // The machine has to know the scene's states before the nodes that need them are initialised.
    m_context->RegisterComponentStates(loaded.StateComponents());
    InitialiseStates();
    m_registered = true;
}

void SceneState::InitialiseStates() {
    // The list is emptied before the walk, so a node that is added meanwhile cannot disturb it.
    for (StateRef* node : std::exchange(m_stateReferences, {})) {
        node->Initialise();
        for (const auto& child : node->Children()) child->Initialise();
    }
}
