#pragma once

#include "framework/scripting/interaction/interaction_controller.h"

/// Runs its object's children one after the other whenever the controller beside it becomes "active". Each child is a
/// phase, which makes its providers "active" and is over when they have all reported "complete".
class InteractionSequence final : public Component {
public:
    /// Raised after the controller has been set to "complete".
    Event<InteractionSequence&> OnComplete;

    /// From the first phase, even in the middle of a run.
    void StartSequence();

private:
    REFLECTED(InteractionSequence);
    void Check(ContentCheck& check) const override;
    void Start() override;

    void HandleControllerChanged(InteractionState* state);
    void HandlePhaseProviderChanged(InteractionState* state);
    void NextPhase();
    void ActivatePhase(const GameObject& phase);
    void DeactivatePhase();

    Ref<InteractionController> m_controller;
    std::vector<Ref<GameObject>> m_children;
    int m_index = 0;
    int m_completed = 0;
    std::vector<Ref<InteractionStateProvider>> m_activeProviders;
    /// Lets a phase that ended while it was still being activated be told from the one that followed it.
    int m_phasesEnded = 0;
};
