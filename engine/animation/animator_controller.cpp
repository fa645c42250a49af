/*
 * Fills a controller from content and checks that its transitions lead somewhere. Transitions are
 * read as plain fields, while the states come from a map whose keys become their names, so Read
 * builds that list itself. FindState looks names up in it, for Check as for callers.
 */
#include "engine/animation/animator_controller.h"

#include "engine/assets/content_check.h"
#include "engine/base/containers.h"
#include "engine/reflection/reflect.h"

namespace Engine {

REFLECT(AnimatorController::State) {
    FIELD(tag);
    FIELD(clip);
    FIELD(speed);
    FIELD(speedBy);
}

REFLECT(AnimatorController::Transition) {
    FIELD(from);
    FIELD(to);
    FIELD(trigger);
    FIELD_AS(ifSet, "if");
    FIELD_AS(unlessSet, "unless");
    FIELD(fade);
}

REFLECT(AnimatorController, Asset) {
    FIELD_AS(m_transitions, "transitions");
    READER(Read);
}

void AnimatorController::Read(Reader& reader, const Node& node) {
    reader.ReadFields(node, *this, {"states"});
    const Node* states = node.Find("states");
    if (!states) return;
    if (!states->IsMap()) return reader.Expected(*states, "a map from names to states");
    for (const Node& item : states->items) {
        // A name that is already there is read over in place, so names stay unique and the first
        // state stays first: idle and run, followed by a map of run and jump, give idle, run,
        // jump.
        State* known = FindIf(m_states, [&](const State& state) { return state.name == item.key; });
        reader.Read(item, known ? *known : m_states.emplace_back(State{.name = item.key}));
    }
}

const AnimatorController::State* AnimatorController::FindState(std::string_view name) const {
    return FindIf(m_states, [name](const State& state) { return state.name == name; });
}

void AnimatorController::Check(ContentCheck& check) const {
    if (m_states.empty()) check.Problem("a controller needs a state");
    for (const Transition& transition : m_transitions) {
        if (!FindState(transition.to)) check.Problem("there is no state \"{0}\" to go to", transition.to);
        if (!transition.from.empty() && !FindState(transition.from)) {
            check.Problem("there is no state \"{0}\" to go from", transition.from);
        }
    }
}

}  // namespace Engine
