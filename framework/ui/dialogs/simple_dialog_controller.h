#pragma once

#include "framework/core/simple_fsm.h"
#include "framework/ui/faders/fade_controller.h"
#include "framework/ui/faders/scroll_animator.h"

/// Drives one dialog panel: it fades the panel in, unrolls its scroll with fresh content, and later does the reverse.
/// A request takes effect when the step that is under way has finished.
class SimpleDialogController {
public:
    enum class DialogState { show, open, opened, close, hide, closed };
    using UpdateDialogContentDelegate = std::function<void(SimpleDialogController&)>;

    /// The scroll is the one on the fader's object. Either may be missing.
    SimpleDialogController(FadeController* fade, UpdateDialogContentDelegate updateContent);
    SimpleDialogController(const SimpleDialogController&) = delete;
    SimpleDialogController& operator=(const SimpleDialogController&) = delete;

    /// A panel that is open rolls up, and unrolls again with new content.
    void Show();
    void Hide() { m_desiredState = DialogState::closed; }
    /// The owner calls this once a frame.
    void Update() { m_fsm.Poll(); }

private:
    void Handle(DialogState state);
    void Begin(DialogState state);
    DialogState Next(DialogState state) const;

    bool m_swapContent = false;
    Ref<FadeController> m_fade;
    Ref<ScrollAnimator> m_scroll;
    UpdateDialogContentDelegate m_updateContentHandler;
    SimpleFSM<DialogState> m_fsm{this, &SimpleDialogController::Handle};
    DialogState m_desiredState = DialogState::closed;
};
