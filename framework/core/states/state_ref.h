#pragma once

#include <memory>

#include "framework/core/states/graph_node.h"
#include "framework/core/states/state_contract.h"
#include "framework/core/states/state_link.h"

class StateDef;
class StateMachine;

/// One entry of a node's data.
struct StateRefData {
    std::string Key;
    std::string Value;
};

/// The handle of one point in a drawing of a graph.
class StatePointRef final : public GraphNode {
public:
    explicit StatePointRef(StatePoint& point) : m_point(&point) {}

    StatePoint& Point() const { return *m_point; }
    void SetPoint(StatePoint& point) { m_point = &point; }
    const std::string& Name() const override { return m_point->Name(); }
    void SetName(std::string name) override { m_point->SetName(std::move(name)); }

private:
    StatePoint* m_point;
};

/// One use of a state definition: a child as its graph authors it, or a copy of that in a machine's running tree.
///
/// Transitions are synchronous and re-entrant: any call into a state may exit this node, or its ancestors, and even
/// enter them again before it returns.
class StateRef final : public GraphNode, public Tracked {
public:
    using Nodes = std::vector<std::unique_ptr<StateRef>>;

    bool showTransitions = false;
    SourceLocation Source;

    explicit StateRef(::StateDef* definition = nullptr);
    /// Copies what is authored, and nothing of a run.
    StateRef(const StateRef& original);
    ~StateRef() override;

    // As authored. Copies share the links and the data.

    ::StateDef* StateDef() const;
    /// Also names the node after it.
    void SetStateDef(::StateDef* definition);
    std::vector<StateLink>& Links() const { return m_authored->Links; }
    /// Without a destination the link leads out.
    StateLink& AddLink(std::string from, const StateRef* destination, std::string dest);
    const std::vector<StateLink>& EntryLinks() const;
    std::vector<StateRefData>& Data() const { return m_authored->m_data; }
    /// Ignores the case of the key.
    std::optional<std::string> GetValue(std::string_view key) const;
    Object* DataObject() const { return m_dataObject; }
    /// The data object as a `T`, or the `T` on it if it is a template; else none.
    template <class T>
    T* DataObject() const {
        return Resources::As<T>(m_dataObject);
    }
    void SetDataObject(Object* object) { m_dataObject = object; }
    std::unique_ptr<StateRef> Clone() const;

    // Points. An index counts entries and exits together.

    /// -1 when there is no such point.
    int PointIndex(std::string_view name, StatePointType type) const;
    /// `number` counts the points of that type only.
    std::optional<std::string> PointName(int number, StatePointType type) const;
    std::vector<std::string> GetEntryNames() const;
    std::vector<std::string> GetExitNames() const;
    int NumEntryPoints() const { return CountOf(GetEntryNames()); }
    int NumExitPoints() const { return CountOf(GetExitNames()); }

    // How it was last entered and left. A name is empty where there was no point.

    int EntryIndex() const { return m_entryIndex; }
    void SetEntryIndex(int index) { m_entryIndex = index; }
    int ExitIndex() const { return m_exitIndex; }
    void SetExitIndex(int index) { m_exitIndex = index; }
    const StatePoint* EntryPoint() const { return m_entryPoint; }
    const StatePoint* ExitPoint() const { return m_exitPoint; }
    std::string EntryName() const;
    std::string ExitName() const;

    // The tree.

    /// Copies this node and the children of its definition, all the way down. None if the machine is to skip it.
    std::unique_ptr<StateRef> Unroll(StateMachine& machine) const { return Unroll(machine, nullptr); }
    /// Gives each node its state, except below a proxy, where that waits for the scene.
    void Initialise();
    StateMachine* Context() const { return m_context; }
    StateRef* Parent() const { return m_parent; }
    const Nodes& Children() const { return m_children; }
    StateRef* GetStateReference(std::string_view id) const;
    /// The active children, in the order they were started.
    const std::vector<StateRef*>& ActiveRefs() const { return m_activeStates; }
    /// From its entry to its exit, also while it awaits its load.
    bool IsEntered() const { return m_entered; }
    bool AwaitingLoad() const { return m_awaitingLoad; }

    /// None for a node that only holds others.
    IState* state() const { return m_state; }
    /// Binds a state that something else owns. A component's object goes off, unless the definition says otherwise.
    void SetState(IState* state);
    /// Binds a state that the node then owns.
    void SetState(std::shared_ptr<IState> state);
    /// Points the state at this node: one component may serve several.
    void BindState();

    // Running.

    void Enter(int entryIndex);
    void Execute();
    /// With -1 it leaves by no point.
    void Exit(int exitIndex);
    /// Exits everything from here down. Each active state below this node gets its `Exit` twice.
    void Reset();
    /// The root ignores these.
    void RequestExit(std::string_view name);
    void RequestExit(int number);
    /// Stops a child and follows the links of that exit. If it is not active, the name is one of this node's entries.
    void Transition(StateRef* leaving, std::string_view name);
    /// Offers it to the active states from here down, children first. If none handles it, it goes by name to this
    /// node's scene object.
    void ProcessMessage(std::string_view name, const Value& data = {});

    // For a drawing of the graph.

    std::string ShortName() const override;
    Color FillColor() const override;
    using GraphNode::HitTest;
    bool HitTest(const Vector2& point) const override;
    /// Grown to cover the handles.
    Vector2 GetSize() const;
    std::vector<StatePointRef>& StatePointRefs() const { return m_authored->m_statePointReferences; }
    void UpdateStatePointRefs();
    StatePointRef* GetStatePointRef(int index);
    StatePointRef* GetStatePointRef(const Vector2& point) const;
    int PointIndex(const Vector2& point) const;

private:
    struct Authored {
        std::vector<StateLink> Links;
        std::vector<StateRefData> m_data;
        std::vector<StatePointRef> m_statePointReferences;
    };

    std::unique_ptr<StateRef> Unroll(StateMachine& machine, StateRef* parent) const;
    const StatePoint* PointAt(int index) const;

    /// Calls into the state, if there is one, after binding it.
    void CallState(void (IState::*operation)());
    /// Whether it is entered, and has not left since `m_exitCount` was read.
    bool StillIn(int exitCount) const { return m_entered && m_exitCount == exitCount; }
    void CompleteEntry();
    void StartChildStates(int entryIndex);
    void StartState(StateRef& child, int entryIndex);
    void StopState(StateRef& child, int exitIndex);
    void FollowLinks(const StateRef& leaving, int exitIndex);
    void ActivateState(bool on);
    bool RecurseProcessMessage(std::string_view name, const Value& data);

    void Load();
    void BeginLoad(bool loadChildren, StateRef& onBehalfOf);
    Routine LoadASync(bool loadChildren, StateRef* onBehalfOf);
    bool LoadingFinished() const;
    void UnLoad();
    void UnLoadOwnState();

    // What `Execute` reads lies together.
    Ref<IState> m_state;
    bool m_awaitingLoad = false;
    bool m_stateLoaded = false;
    bool m_entered = false;
    std::vector<StateRef*> m_activeStates;
    /// The snapshot that `Execute`, `Exit` and messages all walk, so an exit in mid-walk refills it.
    std::vector<StateRef*> m_tempStates;

    Ref<::StateDef> m_stateDefinition;
    std::shared_ptr<Authored> m_authored;
    Ref<Object> m_dataObject;

    StateMachine* m_context = nullptr;
    StateRef* m_parent = nullptr;
    Nodes m_children;
    std::shared_ptr<IState> m_ownedState;
    Ref<GameObject> m_gameObject;
    std::vector<StateRef*> m_preLoadList;  ///< Loaded on this node's behalf, itself first.
    std::vector<std::string> m_sending;    ///< The messages that it is in the middle of sending by name.
    int m_entryIndex = 0;
    int m_exitIndex = 0;
    const StatePoint* m_entryPoint = nullptr;
    const StatePoint* m_exitPoint = nullptr;
    int m_exitCount = 0;
};
