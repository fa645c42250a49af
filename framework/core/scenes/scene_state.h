#pragma once

#include "framework/core/scenes/scene_proxy.h"

class StateDef;
class StateRef;

/// Keeps the scene of one proxy definition loaded for as long as any node of one machine needs it.
class SceneState final : public Tracked {
public:
    int NumReferences() const { return m_numReferences; }
    /// The scene is there, and the machine knows its states.
    bool IsLoaded() const { return m_registered; }

    void Load(StateMachine& context, StateRef& stateRef);
    void UnLoad(StateRef& stateRef);
    /// Shows or hides the scene's roots. Nothing happens until they have been collected.
    void SetActive(bool mode);

private:
    void SceneLoaded(SceneProxyDescription& loaded);
    void InitialiseStates();

    int m_numReferences = 0;
    std::shared_ptr<SceneProxyDescription> m_proxy;
    std::vector<StateRef*> m_stateReferences;  ///< Waiting for the scene.
    const StateDef* m_stateDef = nullptr;
    StateMachine* m_context = nullptr;
    bool m_registered = false;
};
