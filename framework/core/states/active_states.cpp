/*
 * Reports on the state machines in text or as a yes or no, without changing them. The three
 * functions share Walk, which follows the active children from a node downwards and hands each
 * one's depth to a visitor. Lines starts at a given node, while Listing and Includes start at the
 * root of the machines that FindObjectsOfType gives.
 */
#include "framework/core/states/active_states.h"

#include "framework/core/states/state_behaviour.h"
#include "framework/core/states/state_machine.h"

namespace ActiveStates {
namespace {

template <class Visit>
void Walk(const StateRef* node, Visit visit, int depth = 0) {
    if (!node) return;
    visit(*node, depth);
    for (const StateRef* child : node->ActiveRefs()) Walk(child, visit, depth + 1);
}

}  // namespace

std::vector<std::string> Lines(const StateRef* node) {
    std::vector<std::string> lines;
    Walk(node, [&](const StateRef& active, int depth) {
        const auto* behaviour = Cast<StateBehaviour>(active.state());
        lines.push_back(std::string(4 * std::size_t(depth), ' ') +
                        (behaviour ? Format("{0} x {1}", active.Name(), behaviour->ReferenceCount()) : active.Name()));
    });
    return lines;
}

std::vector<std::string> Listing() {
    std::vector<std::string> lines;
    for (const StateMachine* machine : FindObjectsOfType<StateMachine>()) {
        lines.push_back(machine->Path());
        Walk(machine->RootRef(), [&](const StateRef& node, int depth) {
            // A node that is not entered gets no line, but Walk still goes on to its children,
            // which keep their own depth.
            if (!node.IsEntered()) return;
            std::string& line = lines.emplace_back(std::string(2 * std::size_t(depth + 1), ' ') + node.Name());
            if (const auto* state = Cast<Object>(node.state())) {
                line += Format(" [{0}]", ReplaceAll(state->GetType().FullName(), "::", "+"));
            }
            if (node.AwaitingLoad()) line += " (loading)";
        });
    }
    return lines;
}

bool Includes(const Type& stateClass, std::string_view object) {
    bool found = false;
    for (const StateMachine* machine : FindObjectsOfType<StateMachine>()) {
        if (!object.empty()) {
            const std::string path = machine->Path();
            // For "Gate", the paths "Gate" and "Level/Gate" match but "Level/OldGate" does not,
            // because of the slash.
            if (path != object && !path.ends_with("/" + std::string(object))) continue;
        }
        Walk(machine->RootRef(), [&](const StateRef& node, int) {
            const auto* state = Cast<Object>(node.state());
            found |= state && node.IsEntered() && !node.AwaitingLoad() && state->GetType().Is(stateClass);
        });
    }
    return found;
}

}  // namespace ActiveStates
