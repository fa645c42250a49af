#pragma once

#include <string>
#include <vector>

#include "engine/core.h"

// A behaviour tree is a hierarchy of scene objects, each carrying one node.

namespace Kestrune::BT {

enum class NodeResult {
    NotStarted,
    Success,
    Failure,
    Running,
    Ignore  ///< A sequence passes over it like a success, a selector like a failure.
};
REFLECT_ENUM(NodeResult, NotStarted, Success, Failure, Running, Ignore);

class ITreeNode;

/// The role of every node.
class ILeafNode {
public:
    virtual ~ILeafNode() = default;

    /// That of its scene object.
    virtual const std::string& name() const = 0;
    virtual void SetName(std::string name) = 0;
    virtual ITreeNode* Root() = 0;
    virtual ITreeNode* Parent() const = 0;
    virtual void SetParent(ITreeNode& parent) = 0;
    virtual NodeResult Result() const = 0;
    virtual void SetResult(NodeResult result) = 0;

    /// On every node of the tree, before a run and after it.
    virtual void Initialise() = 0;
    virtual void CloseDown() = 0;

    /// Its parent starts it, ticks it in the same pass and for as long as it is `Running`, and then stops it.
    virtual void StartNode() = 0;
    virtual void TickNode() = 0;
    virtual void StopNode() = 0;
};

/// The role of a node with children.
class ITreeNode : public ILeafNode {
public:
    /// Whether an authoring tool shows its children.
    virtual bool Expand() const = 0;
    virtual void SetExpand(bool expand) = 0;
    virtual int ChildCount() = 0;
    virtual const std::vector<Ref<ILeafNode>>& Children() = 0;
    virtual void AddChild(ILeafNode* child) = 0;
    virtual void AddChild(int index, ILeafNode* child) = 0;
    virtual void RemoveChild(ILeafNode* child) = 0;
};

/// Marks a scripted action.
class IActionNode : public ILeafNode {};

namespace ExtensionMethods {

ITreeNode* GetParent(const ILeafNode& node);
void SetParent(ILeafNode& node, ITreeNode& parent);
/// None for a node without a parent.
ITreeNode* GetRoot(const ILeafNode& node);
/// By name or path directly below the transform, or else below each of its children in turn.
Transform* RecursiveFind(const Transform& transform, std::string_view name);
/// How an authoring tool labels the node: "Wait", or "Intro(Wait)" when its object has a name of its own.
std::string Title(const ILeafNode& node);

}  // namespace ExtensionMethods

/// Makes a component a node whose place in the tree is that of its object, with nothing to do but `TickNode`.
template <class Base, class Role = ILeafNode>
class NodeComponent : public Base, public Role {
public:
    const std::string& name() const final { return this->Name(); }
    void SetName(std::string name) final { this->GetGameObject().SetName(std::move(name)); }
    ITreeNode* Root() override { return ExtensionMethods::GetRoot(*this); }
    ITreeNode* Parent() const final { return ExtensionMethods::GetParent(*this); }
    void SetParent(ITreeNode& parent) final { ExtensionMethods::SetParent(*this, parent); }
    NodeResult Result() const final { return m_result; }
    void SetResult(NodeResult result) final { m_result = result; }

    void Initialise() override {}
    void CloseDown() override {}
    void StartNode() override {}
    void StopNode() override {}

private:
    NodeResult m_result = NodeResult::NotStarted;
};

/// The base of the scripted actions.
class ActionNode : public NodeComponent<Component, IActionNode> {
    REFLECTED(ActionNode);
};

}  // namespace Kestrune::BT
