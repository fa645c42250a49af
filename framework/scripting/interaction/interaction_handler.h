#pragma once

#include "engine/scene/event_list.h"
#include "framework/scripting/interaction/interaction_state_provider.h"

/// Sets off event lists when a provider enters their states, for as long as it is enabled.
class InteractionHandler final : public Component {
    REFLECTED(InteractionHandler);

    struct StateHandler {
        Ref<InteractionState> State;
        EventList Events;

        REFLECTED_RECORD(StateHandler);
    };

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void HandleStateChanged(InteractionState* state);

    Ref<InteractionStateProvider> m_stateProvider;  ///< The first on or below its own object if none is given.
    std::vector<StateHandler> m_stateHandlers;
};
