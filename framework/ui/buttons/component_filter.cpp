/*
 * Listens for changes of locks and filters, switches its components off when its identifier is
 * refused and afterwards gives each its former flag back.
 */
#include "framework/ui/buttons/component_filter.h"

#include "engine/reflection/reflect.h"
#include "framework/ui/buttons/button_handler.h"

REFLECT(ComponentFilter, Component) {
    FIELD(m_identifier);
    FIELD(m_behaviours);
}

void ComponentFilter::Start() { ButtonHandler::OnFilterUpdated->Add(this, &ComponentFilter::HandleFilterUpdated); }

void ComponentFilter::HandleFilterUpdated() {
    const ButtonState state = ButtonHandler::EvaluateState(m_identifier);
    const bool allowed = state == ButtonState::Normal || state == ButtonState::Active;
    for (Component* behaviour : m_behaviours) {
        if (!behaviour) continue;
        if (!allowed) {
            // On a repeated refusal the component is already off; `try_emplace` keeps the first
            // flag, which that false would otherwise replace.
            m_defaultStates.try_emplace(behaviour->InstanceId(), behaviour->Enabled());
            behaviour->SetEnabled(false);
        } else if (const auto held = m_defaultStates.extract(behaviour->InstanceId())) {
            // Extracting drops the entry, so the next refusal records the flag afresh.
            behaviour->SetEnabled(held.mapped());
        }
    }
}
