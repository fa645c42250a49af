/*
 * Steps a panel through fading in, unrolling, rolling up and fading out. Show and Hide only record
 * what is wanted; each poll leads to Handle, which either begins a step or asks Next for the one
 * to follow.
 */
#include "framework/ui/dialogs/simple_dialog_controller.h"

SimpleDialogController::SimpleDialogController(FadeController* fade, UpdateDialogContentDelegate updateContent)
    : m_fade(fade),
      m_scroll(fade ? fade->GetComponent<ScrollAnimator>() : nullptr),
      m_updateContentHandler(std::move(updateContent)) {
    m_fsm.ChangeState(DialogState::closed);
}

void SimpleDialogController::Show() {
    m_desiredState = DialogState::opened;
    m_swapContent = true;
}

void SimpleDialogController::Handle(DialogState state) {
    if (m_fsm.enter()) {
        Begin(state);
    } else if (m_fsm.execute()) {
        // Reached only in a call that did not begin the step, so an animation is not tested for
        // its end in the call that started it.
        if (const DialogState next = Next(state); next != state) m_fsm.ChangeState(next);
    }
}

void SimpleDialogController::Begin(DialogState state) {
    if (state == DialogState::show && m_fade) m_fade->Show();
    if (state == DialogState::hide && m_fade) m_fade->Hide();
    if (state == DialogState::close && m_scroll) m_scroll->Hide();
    if (state == DialogState::open) {
        // Content is fetched here, so earlier requests are met. A Show after this point sets the
        // flag again and sends the opened panel round through close and open, without a fade.
        m_swapContent = false;
        if (m_scroll) m_scroll->Show();
        if (m_updateContentHandler) m_updateContentHandler(*this);
    }
}

SimpleDialogController::DialogState SimpleDialogController::Next(DialogState state) const {
    using enum DialogState;
    const bool wanted = m_desiredState == opened;
    // A missing fader or scroll counts as finished. If Hide comes during the fade in, show runs to
    // its end and goes to hide, never unrolling.
    const bool faded = !m_fade || m_fade->Finished();
    const bool rolled = !m_scroll || m_scroll->Finished();
    switch (state) {
        case closed: return wanted ? show : state;
        case show: return !faded ? state : wanted ? open : hide;
        case open: return !rolled ? state : wanted ? opened : close;
        case opened: return m_swapContent || !wanted ? close : state;
        case close: return !rolled ? state : wanted ? open : hide;
        case hide: return !faded ? state : wanted ? show : closed;
    }
    return state;
}
