#pragma once

#include "framework/core/scenes/scene_proxy.h"
#include "framework/core/states/state_behaviour.h"

/// A state that has a proxy scene loaded for as long as it is; its children bind to the states in that scene.
class StateSceneProxy : public StateBehaviour {
public:
    void Load() override;
    void UnLoad() override;
    void Enter() override;
    bool IsLoaded() const override { return m_loaded; }

protected:
    std::shared_ptr<SceneProxyDescription> m_proxy = std::make_shared<SceneProxyDescription>();

private:
    REFLECTED(StateSceneProxy);
    void OnSceneLoaded(SceneProxyDescription& proxy);
    void InitialiseStates();

    std::vector<Ref<StateRef>> m_stateReferences;  ///< Waiting for the scene.
    bool m_loaded = false;
};
