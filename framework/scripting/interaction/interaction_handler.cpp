/*
 * Subscribes to one provider while enabled, and invokes the event lists whose state matches the
 * one entered. Several entries may name the same state; they run in list order.
 */
#include "framework/scripting/interaction/interaction_handler.h"

#include "engine/reflection/reflect.h"

REFLECT(InteractionHandler::StateHandler) {
    FIELD(State);
    FIELD(Events);
}

REFLECT(InteractionHandler, Component) {
    FIELD(m_stateProvider);
    FIELD(m_stateHandlers);
}

void InteractionHandler::Awake() {
    // Has to be settled before `OnEnable`, which subscribes only if there is a provider.
    if (!m_stateProvider) m_stateProvider = GetComponentInChildren<InteractionStateProvider>();
}

void InteractionHandler::OnEnable() {
    // Only later changes are heard: enabling invokes nothing for the state that the provider is
    // already in.
    if (m_stateProvider) m_stateProvider->OnStateChanged.Add(this, &InteractionHandler::HandleStateChanged);
}

void InteractionHandler::OnDisable() {
    if (m_stateProvider) m_stateProvider->OnStateChanged.Remove(this, &InteractionHandler::HandleStateChanged);
}

void InteractionHandler::HandleStateChanged(InteractionState* state) {
    for (const StateHandler& handler : m_stateHandlers) {
        if (handler.State == state) handler.Events.Invoke();
    }
}
