#pragma once

#include "engine/audio/sound_name.h"
#include "framework/scripting/interaction/interaction_state_provider.h"

/// A sound that plays when a provider enters a state.
struct AudioInteractionEventData {
    Ref<InteractionStateProvider> provider;  ///< The first on or below the trigger's object if none is given.
    Ref<InteractionState> state;
    SoundName audioGroup;

    void HandleStateChange(InteractionState* entered) const;

    REFLECTED_RECORD(AudioInteractionEventData);
};

/// Ties sounds to the states of providers, for as long as those providers live.
class AudioTrigger final : public Component {
    REFLECTED(AudioTrigger);
    void Start() override;

    std::vector<AudioInteractionEventData> m_events;
};
