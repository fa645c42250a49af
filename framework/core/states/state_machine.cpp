/*
 * Builds a running tree from an authored root definition, drives it once per update, and serves
 * its nodes as a registry of state components and proxy scenes. Awake gathers the components and
 * the reachable definitions. Start then unrolls the tree, registers the components, binds the
 * links and initialises the nodes before it enters the root. From then on nodes call back to bind
 * a component or load a scene, and two maps keyed by instance id let that be undone.
 */
#include "framework/core/states/state_machine.h"

#include "engine/reflection/reflect.h"
#include "framework/core/graphs/graph_check.h"
#include "framework/core/scenes/scene_state.h"
#include "framework/core/states/state_def.h"

namespace {
WorldLocal<StateMachineGroup> pauseGroups;
}

REFLECT(StateMachine, Component) {
    FIELD(m_rootState);
    FIELD(m_entryIndex);
    FIELD(m_parentStateTo);
    FIELD(m_group);
    FIELD(m_debugMode);
}

StateMachine::StateMachine() = default;

StateMachine::~StateMachine() = default;

void StateMachine::Check(ContentCheck& check) const { GraphCheck::Machine(*this, m_rootState, m_entryIndex, check); }

void StateMachine::Awake() {
    m_rootRef = std::make_unique<StateRef>(m_rootState);
    FindStates();
}

void StateMachine::Start() {
    m_rootRef = m_rootRef->Unroll(*this);
    if (!m_rootRef) return Log::Error("The state machine of {0} has no root state", Path());
    // Must come before Initialise, which binds nodes out of the available list. A component
    // registered later would be missed, and the definition would make a state of its own instead.
    RegisterComponentStates(m_stateComponents);
    BindLinks();
    m_rootRef->Initialise();
    m_rootRef->Enter(m_entryIndex);
    // Set last, so a Reset or Stop that a state calls during this first entry does nothing.
    m_initialised = true;
}

void StateMachine::Update() {
    if (m_rootRef && !HasAny(m_group, *pauseGroups)) m_rootRef->Execute();
}

void StateMachine::Reset() {
    if (!m_initialised) return;
    m_rootRef->Reset();
    m_rootRef->Enter(0);
}

void StateMachine::Stop() {
    if (m_initialised) m_rootRef->Reset();
}

// The mask holds bits and no count: after pausing a group twice, one UnPause releases it.
void StateMachine::Pause(StateMachineGroup groups) { *pauseGroups |= groups; }

void StateMachine::UnPause(StateMachineGroup groups) { *pauseGroups &= ~groups; }

void StateMachine::PauseAllExcept(StateMachineGroup groups) {
    // Pausing all first makes the result independent of the earlier mask: for UI (2) it ends as
    // 0xFFFF & ~2 = 0xFFFD.
    PauseAll();
    UnPause(groups);
}

StateMachine::Components StateMachine::StatesBelow(const SceneElement& top) {
    Components components;
    for (IState* state : top.GetComponentsInChildren<IState>(Inactive::Include)) {
        components.push_back(Cast<Component>(state));
    }
    return components;
}

void StateMachine::FindStates() {
    m_stateComponents = StatesBelow(*this);
    m_usedStates.clear();
    FindStates(m_rootState);
}

void StateMachine::FindStates(StateDef* definition) {
    // This test also ends the recursion when a graph contains itself.
    if (!definition || Contains(m_usedStates, definition)) return;
    m_usedStates.push_back(definition);
    for (const auto& child : definition->StateRefs) {
        if (child) FindStates(child->StateDef());
    }
}

void StateMachine::BindLinks() {
    for (StateDef* definition : m_usedStates) {
        if (definition) definition->BindLinks();
    }
}

IState* StateMachine::BindStateReference(StateRef& node) {
    StateDef* definition = node.StateDef();
    if (node.state() || !definition) return node.state();

    const auto* available = FindIf(m_availableStateComponents, [&](const Component* component) {
        return component && &component->GetType() == definition->StateType();
    });
    if (available) {
        // The component stays available, so several nodes can share it. All of them are noted
        // here, so that deregistering can clear each one.
        m_usedBy[(*available)->InstanceId()].push_back(&node);
        node.SetState(Cast<IState>(*available));
    } else {
        node.SetState(definition->CreateStateObject(this));
    }
    return node.state();
}

void StateMachine::RegisterComponentStates(const Components& components) {
    for (Component* component : components) {
        if (component && !Contains(m_availableStateComponents, component)) {
            m_availableStateComponents.push_back(component);
        }
    }
}

void StateMachine::DeRegisterComponentStates(const Components& components) {
    for (Component* component : components) {
        if (!component) continue;
        if (const auto users = m_usedBy.extract(component->InstanceId())) {
            for (StateRef* node : users.mapped()) node->SetState(nullptr);
        }
        RemoveFirst(m_availableStateComponents, component);
    }
}

SceneState* StateMachine::LoadSceneState(StateRef& node) {
    const StateDef* definition = node.StateDef();
    if (!definition || !definition->IsProxy()) return nullptr;
    // Keyed by definition, so nodes that use the same proxy definition share one scene state.
    std::unique_ptr<SceneState>& scene = m_sceneStates[definition->InstanceId()];
    if (!scene) scene = std::make_unique<SceneState>();
    scene->Load(*this, node);
    // Looked up anew, because an UnLoadSceneState made during Load can erase the entry and leave
    // `scene` dangling.
    return GetSceneState(definition);
}

void StateMachine::UnLoadSceneState(StateRef& node) {
    SceneState* scene = GetSceneState(node.StateDef());
    if (!scene) return;
    scene->UnLoad(node);
    // Other nodes of the same definition keep the scene until the last of them has unloaded it.
    if (scene->NumReferences() <= 0) m_sceneStates.erase(node.StateDef()->InstanceId());
}

SceneState* StateMachine::GetSceneState(const StateDef* definition) const {
    const auto* scene = definition ? FindValue(m_sceneStates, definition->InstanceId()) : nullptr;
    return scene ? scene->get() : nullptr;
}

bool StateMachine::IsSceneStateLoaded(const StateRef& node) const {
    const SceneState* scene = GetSceneState(node.StateDef());
    return !scene || scene->IsLoaded();
}
