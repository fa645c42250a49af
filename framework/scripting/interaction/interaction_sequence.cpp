/*
 * Runs the active child objects as phases, one after the other. The controller's "Active" starts
 * the first phase, and each phase activates the providers in it. Their "Complete" changes are
 * counted, and when there are as many as providers, `NextPhase` moves on. After the last phase the
 * controller itself becomes "Complete".
 */
#include "framework/scripting/interaction/interaction_sequence.h"

#include "engine/assets/content_check.h"
#include "engine/reflection/reflect.h"

REFLECT(InteractionSequence, Component) { METHOD(StartSequence); }

void InteractionSequence::Check(ContentCheck& check) const {
    if (!GetComponent<InteractionController>()) check.Problem("a sequence needs an InteractionController beside it");
    for (const Transform* phase : GetTransform().Children()) {
        const bool hasProvider = phase->GetComponentInChildren<InteractionStateProvider>(Inactive::SkipBelow);
        if (phase->GetGameObject().ActiveSelf() && !hasProvider) {
            check.Problem("the phase \"{0}\" has no provider, so it would never end", phase->Name());
        }
    }
}

void InteractionSequence::Start() {
    m_controller = GetComponent<InteractionController>();
    for (const Transform* child : GetTransform().Children()) {
        // The phases are settled here: a child that is inactive now is left out, even if it is
        // activated later.
        if (child->GetGameObject().ActiveSelf()) m_children.push_back(&child->GetGameObject());
    }
    m_controller->OnStateChanged.Add(this, &InteractionSequence::HandleControllerChanged);
}

void InteractionSequence::HandleControllerChanged(InteractionState* state) {
    if (state == InteractionState::Named("Active")) StartSequence();
}

void InteractionSequence::StartSequence() {
    // `NextPhase` increments before it reads, so -1 leads to phase 0. It also stops listening to a
    // phase that is still running, which lets a sequence restart midway.
    m_index = -1;
    NextPhase();
}

void InteractionSequence::NextPhase() {
    DeactivatePhase();
    // Without any phases the index becomes 0, which is not below 0, so the sequence completes at
    // once.
    if (++m_index < CountOf(m_children)) return ActivatePhase(*m_children[m_index]);
    m_controller->ChangeState(InteractionState::Named("Complete"));
    OnComplete(*this);
}

void InteractionSequence::ActivatePhase(const GameObject& phase) {
    const std::vector providers = phase.GetComponentsInChildren<InteractionStateProvider>();
    m_activeProviders.assign(providers.begin(), providers.end());
    // The full list and the zero count must be there before the first activation: if the first of
    // three providers completes immediately, the count is 1 of 3 and the phase goes on.
    m_completed = 0;
    const int endedBefore = m_phasesEnded;
    for (InteractionStateProvider* provider : providers) {
        // `ChangeState` can end this phase from within, for instance by restarting the sequence.
        // The changed count then stops the loop from activating providers of a phase that is over.
        if (m_phasesEnded != endedBefore) return;
        provider->OnStateChanged.Add(this, &InteractionSequence::HandlePhaseProviderChanged);
        provider->ChangeState(InteractionState::Named("Active"));
    }
}

void InteractionSequence::HandlePhaseProviderChanged(InteractionState* state) {
    // A raise that began before the last phase ended still reaches here.
    if (m_activeProviders.empty()) return;
    if (state == InteractionState::Named("Complete")) ++m_completed;
    if (m_completed >= CountOf(m_activeProviders)) NextPhase();
}

void InteractionSequence::DeactivatePhase() {
    ++m_phasesEnded;
    // The member is empty before the first removal, while the loop walks the old list.
    for (InteractionStateProvider* provider : std::exchange(m_activeProviders, {})) {
        if (provider) provider->OnStateChanged.Remove(this, &InteractionSequence::HandlePhaseProviderChanged);
    }
}
