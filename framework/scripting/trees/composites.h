#pragma once

#include "framework/scripting/trees/tree_node.h"

namespace Kestrune::BT {

/// The base of the nodes with any number of children.
class Compositor : public TreeNode {
    REFLECTED(Compositor);
};

/// Runs its children one after the other until one fails. Ticked again after that, it goes on with the next.
class SequenceNode : public Compositor {
public:
    void StartNode() override;
    void TickNode() override;

private:
    REFLECTED(SequenceNode);

    int m_activeNode = -1;
};

/// The top of every tree.
class RootNode final : public SequenceNode {
public:
    /// For the children of sequences, selectors and concurrency nodes; not for those of decorators.
    Event<ILeafNode&> OnStartNode;
    Event<ILeafNode&, NodeResult> OnStopNode;

    void StartNode() override;
    static void ResetResults(ILeafNode& node);
    /// What analytics calls a node's depth: its parent's number plus its own place, from 1. -1 when it is not here.
    int GetDepth(const ILeafNode& target);

private:
    REFLECTED(RootNode);
};

/// Tries its children one after the other until one succeeds.
class SelectorNode final : public Compositor {
public:
    void StartNode() override;
    void TickNode() override;

private:
    REFLECTED(SelectorNode);

    int m_activeIndex = 0;
};

/// Runs its children side by side. Each is ticked every time, even one that has finished.
class ConcurrencyNode final : public Compositor {
public:
    /// A mode of the other kind switches a rule off.
    enum class ExitMode { OneFail, AllFail, OneSuccess, AllSuccess };

    void TickNode() override;

private:
    REFLECTED(ConcurrencyNode);
    NodeResult TickChildren();

    ExitMode m_successExit = ExitMode::OneSuccess;
    ExitMode m_failureExit = ExitMode::OneFail;
};
REFLECT_ENUM(ConcurrencyNode::ExitMode, OneFail, AllFail, OneSuccess, AllSuccess);

}  // namespace Kestrune::BT
