/*
 * Links nodes with children through the scene hierarchy: children and root are looked up on first
 * use and kept, while adding a child moves its object below this one. The announcing helpers pass
 * a child's start and stop to the root.
 */
#include "framework/scripting/trees/tree_node.h"

#include "engine/reflection/reflect.h"
#include "framework/core/extension_methods.h"
#include "framework/scripting/trees/composites.h"

namespace Kestrune::BT {

REFLECT(TreeNode, CachedBehaviour) { FIELD(m_expand); }

ILeafNode* TreeNode::Create(const Type& nodeType) {
    // Checked before the object is made, so a refused class leaves no empty object behind.
    if (!nodeType.Is(TypeOf<Component>()) || !nodeType.Fulfils<ILeafNode>() || !nodeType.CanCreate()) return nullptr;
    return Cast<ILeafNode>(&GameObject::Create(std::string(nodeType.Name())).AddComponent(nodeType));
}

ITreeNode* TreeNode::Root() {
    // `GetRoot` gives none for a node without a parent, hence the fallback to itself.
    if (!m_root) m_root = Parent() ? ExtensionMethods::GetRoot(*this) : this;
    return m_root;
}

const std::vector<Ref<ILeafNode>>& TreeNode::Children() {
    if (!m_children) {
        m_children.emplace();
        for (const Transform* child : GetTransform().Children()) {
            if (auto* node = child->GetComponent<ILeafNode>()) m_children->push_back(node);
        }
    }
    return *m_children;
}

void TreeNode::AddChild(ILeafNode* child) {
    if (child) child->SetParent(*this);
}

void TreeNode::AddChild(int index, ILeafNode* child) {
    AddChild(child);
    // The index counts among siblings, so the child must already be under this object.
    if (const auto* component = Cast<Component>(child)) component->GetTransform().SetSiblingIndex(index);
}

void TreeNode::RemoveChild(ILeafNode* child) {
    // Destroys the child's whole object instead of only unlinking the node.
    if (const auto* component = Cast<Component>(child)) ::ExtensionMethods::SafeDestroy(&component->GetGameObject());
}

void TreeNode::StartNode() {
    SetResult(NodeResult::Running);
    m_childStarted = false;
}

void TreeNode::AnnounceStart(ILeafNode& child) {
    if (const auto* root = Cast<RootNode>(Root())) root->OnStartNode(child);
}

void TreeNode::AnnounceStop(ILeafNode& child) {
    // The result is read now, so it must be set before this call.
    if (const auto* root = Cast<RootNode>(Root())) root->OnStopNode(child, child.Result());
}

}  // namespace Kestrune::BT
