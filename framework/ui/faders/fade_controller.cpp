/*
 * Copies the fader's value to a canvas group's opacity and keeps the group's input in step with
 * it. Input returns as soon as the mode is `Show`, and goes only when a hide has finished.
 */
#include "framework/ui/faders/fade_controller.h"

#include "engine/assets/content_check.h"
#include "engine/reflection/reflect.h"

REFLECT(FadeController, Kestrune::ItemController) {
    FIELD(m_canvasGroup);
    METHOD(Enable);
    METHOD(Disable);
}

void FadeController::Awake() {
    // After an early `Disable` the group's flags are already false, and saving them would lose its
    // input for good.
    if (!m_canvasGroup || m_locallyDisabled) return;
    m_interactable = m_canvasGroup->Interactable();
    m_blockRaycasts = m_canvasGroup->BlocksRaycasts();
}

void FadeController::Enable() {
    // The flag makes repeated calls harmless: input settings that other code changes while the
    // group shows are not overwritten.
    if (!m_canvasGroup || !m_locallyDisabled) return;
    m_canvasGroup->SetInteractable(m_interactable);
    m_canvasGroup->SetBlocksRaycasts(m_blockRaycasts);
    m_locallyDisabled = false;
}

void FadeController::Disable() {
    if (!m_canvasGroup) return;
    m_canvasGroup->SetInteractable(false);
    m_canvasGroup->SetBlocksRaycasts(false);
    m_locallyDisabled = true;
}

void FadeController::LateUpdate() {
    if (m_canvasGroup) m_canvasGroup->SetAlpha(Value());
    if (Mode() == ItemMode::Show) {
        Enable();
    } else if (Finished()) {
        Disable();
    }
}

void FadeController::Check(ContentCheck& check) const {
    if (!m_canvasGroup) check.Problem("a FadeController needs m_canvasGroup");
}
