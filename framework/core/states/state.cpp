/*
 * Lets a plain state leave through its node and find the component it works for; while no node is
 * bound, exit requests do nothing.
 */
#include "framework/core/states/state.h"

#include "framework/core/states/state_machine.h"

REFLECT(PlainState, Object) {}

bool PlainState::HasExit(std::string_view name) const {
    if (!m_stateReference) return false;
    const int exit = m_stateReference->PointIndex(name, StatePointType::Exit);
    // The exit's index is compared with where each link starts, so an exit that exists but leads
    // nowhere gives false.
    return exit >= 0 && std::ranges::count(m_stateReference->Links(), exit, &StateLink::FromIndex) > 0;
}

bool PlainState::SafeExit(std::string_view name) {
    if (!HasExit(name)) return false;
    RequestExit(name);
    return true;
}

void PlainState::RequestExit(std::string_view name) {
    if (m_stateReference) m_stateReference->RequestExit(name);
}

void PlainState::RequestExit(int number) {
    if (m_stateReference) m_stateReference->RequestExit(number);
}

Component* PlainState::FindOwnerInGraph(const Wanted& wanted) const {
    // The search starts at the parent, so the state's own node is not considered. m_stateReference
    // must be set, which Owner checks before it calls.
    for (const StateRef* node = m_stateReference->Parent(); node; node = node->Parent()) {
        auto* component = Cast<Component>(node->state());
        if (component && wanted.accepts(*component)) return component;
    }
    for (Component* component : Require(m_stateReference->Context()).StateComponents()) {
        if (component && &component->GetType() == &wanted.type) return component;
    }
    return nullptr;
}
