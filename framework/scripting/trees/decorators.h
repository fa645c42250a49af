#pragma once

#include "framework/scripting/trees/tree_node.h"

namespace Kestrune::BT {

/// The base of the nodes with one child.
class Decorator : public TreeNode {
public:
    ILeafNode* ChildNode() { return Children().empty() ? nullptr : Children().front().Get(); }

protected:
    /// Starts the child if need be and ticks it. Gives it if it has finished, and otherwise none.
    ILeafNode* TickChild();

private:
    REFLECTED(Decorator);
    void Check(ContentCheck& check) const override;
};

/// Gives another result in place of its child's.
class InverterNode final : public Decorator {
public:
    void TickNode() override;

private:
    REFLECTED(InverterNode);

    NodeResult m_onFailureReturn = NodeResult::Success;
    NodeResult m_onSuccessReturn = NodeResult::Failure;
};

/// Runs its child again and again, starting it at most once a tick, and then succeeds.
class RepeatorNode final : public Decorator {
public:
    void StartNode() override;
    void TickNode() override;

private:
    REFLECTED(RepeatorNode);

    int m_maxRepeats = 0;                            ///< 0 or less is no limit.
    NodeResult m_repeatUntil = NodeResult::Success;  ///< With `Ignore`, no result ends it.
    int m_repeats = 0;
};

}  // namespace Kestrune::BT
