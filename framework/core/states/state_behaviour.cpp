/*
 * Passes a component state's messages and exit requests to the node it is bound to, and does
 * nothing while there is none.
 */
#include "framework/core/states/state_behaviour.h"

#include "engine/reflection/reflect.h"

REFLECT(StateBehaviour, CachedBehaviour) { METHOD(RequestExit); }

void StateBehaviour::ProcessMessage(std::string_view name, const Value& data) {
    // A root has no parent, so the message starts from the node itself.
    if (StateRef* node = stateReference()) (node->Parent() ? node->Parent() : node)->ProcessMessage(name, data);
}

void StateBehaviour::RequestExit(std::string_view name) {
    if (StateRef* node = stateReference()) node->RequestExit(name);
}

std::optional<std::string> StateBehaviour::EntryName() const {
    const StateRef* node = stateReference();
    if (!node || !node->EntryPoint()) return std::nullopt;
    return node->EntryName();
}
