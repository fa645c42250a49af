/*
 * Subscribes the entries to their providers once, in `Start`; after that the providers' state
 * changes alone play the sounds.
 */
#include "framework/scripting/ambience/audio_trigger.h"

#include "engine/audio/audio.h"
#include "engine/reflection/reflect.h"

REFLECT(AudioInteractionEventData) {
    FIELD(provider);
    FIELD(state);
    FIELD(audioGroup);
}

void AudioInteractionEventData::HandleStateChange(InteractionState* entered) const {
    if (entered == state) Audio::Play(audioGroup);
}

REFLECT(AudioTrigger, Component) { FIELD(m_events); }

void AudioTrigger::Start() {
    auto* fallback = GetComponentInChildren<InteractionStateProvider>(Inactive::Include);
    for (const AudioInteractionEventData& entry : m_events) {
        if (InteractionStateProvider* provider = entry.provider ? entry.provider.Get() : fallback) {
            // The provider itself is the listener's owner, so the subscription does not hang on
            // the trigger. The lambda therefore holds its own copy of the entry.
            provider->OnStateChanged.Add(provider,
                                         [entry](InteractionState* state) { entry.HandleStateChange(state); });
        }
    }
}
