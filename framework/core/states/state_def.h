#pragma once

#include <memory>

#include "framework/core/states/state_ref.h"

class GraphLinks;

/// One kind of state: its entries and exits, the graph of children inside it, and how its state object is made.
/// docs/graphs.md has the form in which content writes one.
class StateDef final : public Asset {
public:
    StateRef::Nodes StateRefs;
    std::vector<StateLink> EntryLinks;

    StateDef();
    ~StateDef() override;

    /// The one definition that stands for a state class wherever a graph names just the class.
    static StateDef& OfClass(const Type& type);
    /// By its whole name in any case, or else by the end of it; what follows a comma is ignored.
    static const Type* FindStateClass(std::string_view name);

    std::int64_t UniqueID() const { return InstanceId(); }
    int GroupID() const { return m_groupId; }
    void SetGroupID(int id) { m_groupId = id; }
    Color Tint() const;

    const Type* StateType() const { return m_stateType; }
    void SetStateType(const Type* type) { m_stateType = type; }
    bool IsComponent() const;
    const std::string& PrefabResourcePath() const { return m_prefabResourcePath; }
    /// Cuts the path of a file in a "Resources" folder down to a resource path.
    void SetPrefabResourcePath(std::string_view path);
    const std::vector<std::string>& DataKeys() const { return m_dataKeys; }

    /// Whether its content lies in a scene of its own.
    bool IsProxy() const { return !m_sceneName.empty(); }
    const std::string& SceneName() const { return m_sceneName; }
    bool MakeActiveScene() const { return m_makeActiveScene; }
    const std::string& ScenePath() const { return m_scenePath; }
    bool DisableGameObject() const { return m_disableGameObject; }
    bool LoadChildStates() const { return m_loadChildStates; }

    std::vector<StatePoint>& StatePoints() { return m_statePoints; }
    const std::vector<StatePoint>& StatePoints() const { return m_statePoints; }
    void SetStatePoints(const std::vector<std::string>& entries, const std::vector<std::string>& exits);
    std::vector<std::string> PointNames(StatePointType type) const;
    /// Ignores case. -1 when there is no such point.
    int PointIndex(std::string_view name, StatePointType type) const;
    StateRef* GetStateReference(std::string_view id) const;

    /// Sorts the links, numbers their ends, and drops those that do not bind, silently: `Check` reports them.
    void BindLinks();
    /// Without a child it is an entry link.
    void BindLink(const StateRef* child, StateLink& link) const;

    /// A plain state is new each time, and the pointer owns it. A component is made once for all machines, and
    /// belongs to the scene.
    std::shared_ptr<IState> CreateStateObject(StateMachine* machine);
    IState* SceneObject() const { return m_sceneObject; }
    void SetSceneObject(IState* state) { m_sceneObject = state; }
    std::string SceneObjectName() const;
    /// The object's first state component that is a `type`, or of any class.
    static IState* FindState(const GameObject& object, const Type* type);
    Transform* GetParentToAttachTo(const StateMachine* machine) const;
    void AttachToParent(GameObject& object, const StateMachine* machine) const;

private:
    REFLECTED(StateDef);
    friend class GraphReader;

    void Read(Reader& reader, const Node& node);
    void OnLoaded() override;
    void Check(ContentCheck& check) const override;
    void TakePointsFromClass();
    IState* CreateSceneObject(const StateMachine* machine);

    int m_groupId = -1;
    const Type* m_stateType = nullptr;
    std::vector<std::string> m_dataKeys;
    std::string m_prefabResourcePath;  ///< A template that carries the state component.
    std::string m_sceneName;
    bool m_makeActiveScene = false;
    std::string m_scenePath;  ///< Where, below the machine, its made objects and its scene's roots go.
    std::vector<StatePoint> m_statePoints;
    bool m_disableGameObject = true;  ///< Its object, or its scene's roots, are on only while it is active.
    bool m_loadChildStates = false;   ///< It is not entered until everything inside it has loaded.

    Ref<IState> m_sceneObject;
    std::unique_ptr<GraphLinks> m_writtenLinks;
};
