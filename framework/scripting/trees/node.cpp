/*
 * Works out a node's place in the behaviour tree from the transforms of the scene objects, so
 * parent and root are looked up on each call and nothing is stored here. `NodeComponent` forwards
 * to these functions.
 */
#include "framework/scripting/trees/node.h"

#include "engine/reflection/reflect.h"
#include "framework/scripting/trees/tree_node.h"

namespace Kestrune::BT {

REFLECT(ActionNode, Component) {}

ITreeNode* ExtensionMethods::GetParent(const ILeafNode& node) {
    const auto* component = Cast<const Component>(&node);
    // Looks only one level up: an object without a `TreeNode` in between ends the chain.
    const Transform* above = component ? component->GetTransform().Parent() : nullptr;
    return above ? above->GetComponent<TreeNode>() : nullptr;
}

void ExtensionMethods::SetParent(ILeafNode& node, ITreeNode& parent) {
    Require(Cast<Component>(&node)).GetTransform().SetParent(&Require(Cast<Component>(&parent)).GetTransform());
}

ITreeNode* ExtensionMethods::GetRoot(const ILeafNode& node) {
    ITreeNode* root = node.Parent();
    while (root && root->Parent()) root = root->Parent();
    return root;
}

Transform* ExtensionMethods::RecursiveFind(const Transform& transform, std::string_view name) {
    Transform* found = transform.Find(name);
    // Depth first: a deep match under the first child wins over a shallow one under the second.
    for (int i = 0; !found && i < transform.ChildCount(); ++i) found = RecursiveFind(transform.Child(i), name);
    return found;
}

std::string ExtensionMethods::Title(const ILeafNode& node) {
    const std::string_view type = Require(Cast<const Object>(&node)).GetType().Name();
    // Type "WaitNode" shortens to "Wait". An object still named "WaitNode" is labelled "Wait"; one
    // named "Intro" becomes "Intro(Wait)".
    const std::string shortType = ReplaceAll(ReplaceAll(type, "Node", ""), "Action", "");
    return node.name() == type ? shortType : Format("{0}({1})", node.name(), shortType);
}

}  // namespace Kestrune::BT
