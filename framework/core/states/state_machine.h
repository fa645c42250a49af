#pragma once

#include <map>
#include <memory>

#include "framework/core/states/state_ref.h"

class SceneState;

/// The kinds of machine that can be paused together.
enum class StateMachineGroup { None = 0, Game = 1, UI = 2, Character = 4, Enemy = 8, All = 0xFFFF };
REFLECT_ENUM(StateMachineGroup, None, Game, UI, Character, Enemy, All);
FLAG_OPERATORS(StateMachineGroup);

/// Runs one state graph, with the state components that are on its object or below it when it wakes.
class StateMachine final : public Component {
public:
    using Components = std::vector<Ref<Component>>;

    StateMachine();
    ~StateMachine() override;

    /// Exits the whole tree and enters it again at point 0. Before the machine has started, nothing.
    void Reset();
    /// Exits the whole tree. The root's own state still executes.
    void Stop();

    // One mask of paused groups holds for every machine.
    static void Pause(StateMachineGroup groups);
    static void UnPause(StateMachineGroup groups);
    static void PauseAll() { Pause(StateMachineGroup::All); }
    static void UnPauseAll() { UnPause(StateMachineGroup::All); }
    static void PauseAllExcept(StateMachineGroup groups);
    static void UnPauseAllExcept(StateMachineGroup groups) { UnPause(~groups); }

    bool DebugMode() const { return m_debugMode; }
    /// Until the machine starts, a node without children.
    StateRef* RootRef() const { return m_rootRef.get(); }
    Transform& ParentStatesTo() const { return m_parentStateTo ? *m_parentStateTo : GetTransform(); }
    const Components& StateComponents() const { return m_stateComponents; }
    /// Every definition that the root reaches, once.
    const std::vector<Ref<StateDef>>& UsedStates() const { return m_usedStates; }

    /// The components on that object and below it that are states, active or not.
    static Components StatesBelow(const SceneElement& top);
    void FindStates();
    void FindStates(StateDef* definition);
    void BindLinks();

    // For nodes and proxy scenes.

    /// Gives the node an available component of exactly its class, or else whatever its definition makes.
    IState* BindStateReference(StateRef& node);
    void RegisterComponentStates(const Components& components);
    /// The nodes that were bound to them run on without a state.
    void DeRegisterComponentStates(const Components& components);

    SceneState* LoadSceneState(StateRef& node);
    void UnLoadSceneState(StateRef& node);
    SceneState* GetSceneState(const StateDef* definition) const;
    /// True as well when there is no scene to wait for.
    bool IsSceneStateLoaded(const StateRef& node) const;

private:
    REFLECTED(StateMachine);
    void Awake() override;
    void Start() override;
    void Update() override;
    void Check(ContentCheck& check) const override;

    Ref<StateDef> m_rootState;
    int m_entryIndex = 0;
    Ref<Transform> m_parentStateTo;
    StateMachineGroup m_group = StateMachineGroup::Game;
    bool m_debugMode = false;

    Components m_stateComponents;
    std::vector<Ref<StateDef>> m_usedStates;
    bool m_initialised = false;
    Components m_availableStateComponents;
    // By the instance id of the component, and of the definition.
    std::map<std::int64_t, std::vector<StateRef*>> m_usedBy;
    std::map<std::int64_t, std::unique_ptr<SceneState>> m_sceneStates;
    std::unique_ptr<StateRef> m_rootRef;
};
