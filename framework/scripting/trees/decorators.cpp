/*
 * Runs a single child and turns its result into the decorator's own. `TickChild` hands the child
 * back only once it has finished, so the derived nodes deal with final results alone and return
 * early otherwise.
 */
#include "framework/scripting/trees/decorators.h"

#include "engine/assets/content_check.h"
#include "engine/reflection/reflect.h"

namespace Kestrune::BT {

using enum NodeResult;

REFLECT(Decorator, TreeNode) {}

REFLECT(InverterNode, Decorator) {
    FIELD(m_onFailureReturn);
    FIELD(m_onSuccessReturn);
}

REFLECT(RepeatorNode, Decorator) {
    FIELD(m_maxRepeats);
    FIELD(m_repeatUntil);
}

void Decorator::Check(ContentCheck& check) const {
    const auto isNode = [](const Transform* child) { return child->GetComponent<ILeafNode>() != nullptr; };
    if (std::ranges::count_if(GetTransform().Children(), isNode) != 1) {
        check.Problem("{0} needs exactly one child node", GetType().Name());
    }
}

// Null has two meanings: the child is still running, and this node is set to `Running`, or there
// is no child, and the result is left as it was.
ILeafNode* Decorator::TickChild() {
    ILeafNode* child = ChildNode();
    if (!child) return nullptr;
    if (!std::exchange(m_childStarted, true)) child->StartNode();
    child->TickNode();
    if (child->Result() != Running) return child;
    SetResult(Running);
    return nullptr;
}

void InverterNode::TickNode() {
    ILeafNode* finished = TickChild();
    if (!finished) return;
    finished->StopNode();
    if (finished->Result() == Success) SetResult(m_onSuccessReturn);
    if (finished->Result() == Failure) SetResult(m_onFailureReturn);
}

void RepeatorNode::StartNode() {
    Decorator::StartNode();
    m_repeats = 0;
}

void RepeatorNode::TickNode() {
    ILeafNode* finished = TickChild();
    if (!finished) return;
    // Lets the next `TickChild` start the child afresh.
    m_childStarted = false;
    finished->StopNode();
    if (m_repeatUntil != Ignore && finished->Result() == m_repeatUntil) return SetResult(Success);
    ++m_repeats;
    // With a limit of 3, the first two runs give `Running` and the third `Success`. A run that
    // ends in `m_repeatUntil` has already returned and is not counted.
    SetResult(m_maxRepeats <= 0 || m_repeats < m_maxRepeats ? Running : Success);
}

}  // namespace Kestrune::BT
