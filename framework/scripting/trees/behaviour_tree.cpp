/*
 * Drives a tree of nodes from its root. `Tick` starts the root on the first call after a reset,
 * ticks it and, when looping, restarts it once it has finished. It then raises the provider flag,
 * so that quest elements fed by trees are updated at the manager's next poll.
 */
#include "framework/scripting/trees/behaviour_tree.h"

#include "engine/assets/content_check.h"
#include "engine/reflection/reflect.h"

namespace Kestrune::BT {
namespace {

// A parent is handled before its children.
void CallDownwards(ILeafNode& node, void (ILeafNode::*operation)()) {
    (node.*operation)();
    if (auto* parent = Cast<ITreeNode>(&node)) {
        for (const Ref<ILeafNode>& child : parent->Children()) CallDownwards(*child, operation);
    }
}

}  // namespace

REFLECT(BehaviourTree, Component) {
    FIELD(m_behaviourTree);
    FIELD(m_autoUpdate);
    FIELD(m_loop);
    FIELD(m_logAnalyticEvents);
}

BehaviourTree* BehaviourTree::FindFlow(std::string_view flowTag) {
    const GameObject* flow = flowTag.empty() ? nullptr : FindObjectWithTag(flowTag);
    return flow ? flow->GetComponent<BehaviourTree>() : nullptr;
}

void BehaviourTree::OnLoaded() {
    // A root that was assigned wins over the search.
    if (!m_behaviourTree) m_behaviourTree = GetComponentInChildren<RootNode>(Inactive::Include);
}

void BehaviourTree::Check(ContentCheck& check) const {
    if (!m_behaviourTree && !IsTemplate()) check.Problem("the tree has no RootNode");
}

void BehaviourTree::Update() {
    if (m_autoUpdate) Tick();
}

void BehaviourTree::OnDestroy() {
    if (m_behaviourTree) m_behaviourTree->StopNode();
}

void BehaviourTree::ResetTree() { CallOnEveryNode(&ILeafNode::Initialise); }

void BehaviourTree::CloseDown() { CallOnEveryNode(&ILeafNode::CloseDown); }

void BehaviourTree::CallOnEveryNode(void (ILeafNode::*operation)()) {
    if (!m_behaviourTree) return;
    // Makes the next `Tick` start the root again, after a close-down as well as after a reset.
    m_started = false;
    CallDownwards(*m_behaviourTree, operation);
}

void BehaviourTree::Tick() {
    RootNode* root = m_behaviourTree;
    if (!root) return;
    if (!m_started) {
        root->StartNode();
        m_started = true;
    }
    root->TickNode();
    // Starting the root resets the results to `NotStarted`, so after `Tick` a caller does not see
    // a looping tree as finished.
    if (m_loop && root->Result() != NodeResult::Running) {
        root->StopNode();
        root->StartNode();
    }
    SetHasUpdated(true);
}

}  // namespace Kestrune::BT
