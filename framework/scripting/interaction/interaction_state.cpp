/*
 * Looks states up by name through one shared cache, which fills from the "States/" assets on
 * demand and is warmed with the common names when the manager awakes.
 */
#include "framework/scripting/interaction/interaction_state.h"

#include "engine/reflection/reflect.h"

REFLECT(InteractionState, Asset) {
    FIELD(tint);
    FIELD(Foldout);
}

InteractionState* InteractionState::Named(std::string_view name) { return InteractionStateManager::Instance()[name]; }

REFLECT(InteractionStateManager, MonoSingleton<InteractionStateManager>) {}

void InteractionStateManager::AwakeSingleton() {
    for (const char* name : {"active", "inactive", "destroyed", "damaged", "complete", "open", "closed"}) (*this)[name];
}

InteractionState* InteractionStateManager::operator[](std::string_view name) {
    const std::string key = ToLower(name);
    if (const auto* known = FindValue(m_states, key)) return *known;
    auto* state = Resources::Load<InteractionState>(Format("States/{0}", key));
    // A failed load is not stored, so an unknown name is looked for again on each call.
    if (state) m_states[key] = state;
    return state;
}
