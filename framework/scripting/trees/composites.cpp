/*
 * Determines how parent nodes run their children and combine the results. Sequences and selectors
 * remember the current child and whether it has started, so a running child is resumed at the next
 * tick, while a finished one can hand over to the next child within the same tick. A concurrency
 * node starts its children together and stops them together once its exit rules give a result.
 */
#include "framework/scripting/trees/composites.h"

#include "engine/reflection/reflect.h"

namespace Kestrune::BT {

using enum NodeResult;

namespace {

// Searches depth-first and gives the first match. A root's children A and B get 1 and 2, and A's
// first child gets 1 + 0 + 1 = 2, so numbers are not unique.
int FindNumber(ILeafNode& node, int number, const ILeafNode& target) {
    if (&node == &target) return number;
    auto* parent = Cast<ITreeNode>(&node);
    for (int i = 0; parent && i < parent->ChildCount(); ++i) {
        if (const int found = FindNumber(*parent->Children()[i], number + i + 1, target); found >= 0) return found;
    }
    return -1;
}

}  // namespace

REFLECT(Compositor, TreeNode) {}
REFLECT(SequenceNode, Compositor) {}
REFLECT(RootNode, SequenceNode) {}
REFLECT(SelectorNode, Compositor) {}
REFLECT(ConcurrencyNode, Compositor) {
    FIELD(m_successExit);
    FIELD(m_failureExit);
}

void SequenceNode::StartNode() {
    m_activeNode = 0;
    m_childStarted = false;
}

void SequenceNode::TickNode() {
    while (m_activeNode < ChildCount()) {
        ILeafNode& child = *Children().at(m_activeNode);
        // `exchange` gives the old value, so the child is started once however many ticks it runs
        // for.
        if (!std::exchange(m_childStarted, true)) {
            child.StartNode();
            AnnounceStart(child);
        }
        child.TickNode();
        if (child.Result() == Running) return SetResult(Running);

        m_childStarted = false;
        child.StopNode();
        AnnounceStop(child);
        // Advances before the failure test, which is what lets a further tick pass the failed
        // child. With results success, failure, success, the first tick ends in `Failure` at index
        // 2, and another runs the third child and gives `Success`.
        ++m_activeNode;
        if (child.Result() == Failure) return SetResult(Failure);
    }
    // An empty sequence succeeds at once.
    SetResult(Success);
}

// Clears the results of the whole tree, so none from an earlier run remains.
void RootNode::StartNode() {
    SequenceNode::StartNode();
    ResetResults(*this);
}

void RootNode::ResetResults(ILeafNode& node) {
    node.SetResult(NotStarted);
    if (auto* parent = Cast<ITreeNode>(&node)) {
        for (const Ref<ILeafNode>& child : parent->Children()) ResetResults(*child);
    }
}

int RootNode::GetDepth(const ILeafNode& target) { return FindNumber(*this, 0, target); }

void SelectorNode::StartNode() {
    m_activeIndex = 0;
    m_childStarted = false;
}

void SelectorNode::TickNode() {
    for (; m_activeIndex < ChildCount(); ++m_activeIndex) {
        ILeafNode& child = *Children()[m_activeIndex];
        if (!std::exchange(m_childStarted, true)) {
            child.StartNode();
            AnnounceStart(child);
        }
        child.TickNode();
        if (child.Result() == Running) return SetResult(Running);

        child.StopNode();
        m_childStarted = false;
        AnnounceStop(child);
        // Returning here skips the increment, so the index stays on the child that succeeded.
        if (child.Result() == Success) return SetResult(Success);
    }
    // Also the result when there are no children.
    SetResult(Failure);
}

void ConcurrencyNode::TickNode() {
    if (!std::exchange(m_childStarted, true)) {
        for (const Ref<ILeafNode>& child : Children()) {
            AnnounceStart(*child);
            child->StartNode();
        }
    }
    SetResult(Running);
    SetResult(TickChildren());
    if (Result() == Running) return;

    m_childStarted = false;
    // Stops all children, including those still running when another one decided the result.
    for (const Ref<ILeafNode>& child : Children()) {
        AnnounceStop(*child);
        child->StopNode();
    }
}

// A deciding child ends the loop, so those after it are not ticked this time. Under `AllSuccess`
// and `AllFail`, a mix of successes and failures stays `Running`.
NodeResult ConcurrencyNode::TickChildren() {
    int successes = 0;
    int failures = 0;
    for (const Ref<ILeafNode>& child : Children()) {
        child->TickNode();
        if (child->Result() == Success) {
            if (m_successExit == ExitMode::OneSuccess) return Success;
            ++successes;
        } else if (child->Result() == Failure) {
            if (m_failureExit == ExitMode::OneFail) return Failure;
            ++failures;
        }
    }
    // Tested before success, so a node without children fails under `AllFail`, even with
    // `AllSuccess` set.
    if (failures == ChildCount() && m_failureExit == ExitMode::AllFail) return Failure;
    return successes == ChildCount() && m_successExit == ExitMode::AllSuccess ? Success : Running;
}

}  // namespace Kestrune::BT
