/*
 * Keeps the shared background up while raises are outstanding, and passes its fade value to the
 * canvas as blur in every late update. The static calls do the counting, and the states wrap them
 * for flows, some of them also triggering the panel's animation. The waiting states stay until a
 * clip reports its end.
 */
#include "framework/ui/dialogs/dialog_animator.h"

#include "engine/reflection/reflect.h"
#include "engine/ui/canvas.h"
#include "framework/core/states/state.h"

namespace {
WorldLocal<Ref<DialogAnimator>> instance;
}

REFLECT(DialogAnimator, StateBehaviour) {
    FIELD(m_background);
    METHOD(AnimationFinished);
    METHOD(EnableBlur);
    METHOD(DisableBlur);
    EXITS();
}

// Without an animator the raise is not counted. Two raises and one lowering take the count from 2
// to 1, and the background stays; the second lowering brings it to 0 and hides it.
void DialogAnimator::ShowBackground() {
    DialogAnimator* self = *instance;
    if (!self) return;
    ++self->m_depthCount;
    if (self->m_background) self->m_background->Show();
}

void DialogAnimator::HideBackground() {
    DialogAnimator* self = *instance;
    if (!self) return;
    // The count stops at 0. At -1, two later raises would count as 1, and the first lowering would
    // hide the background while one raise was still outstanding.
    if (self->m_depthCount > 0) --self->m_depthCount;
    if (self->m_background && self->m_depthCount == 0) self->m_background->Hide();
}

void DialogAnimator::Awake() {
    m_animator = GetComponent<Animator>();
    *instance = this;
}

void DialogAnimator::LateUpdate() {
    if (!m_background) return;
    // An inactive background counts as no blur, whatever value its fader holds. The search for the
    // canvas includes inactive objects, so that this 0 still reaches it.
    m_blurSize = m_background->GetGameObject().ActiveInHierarchy() ? m_background->Value() : 0;
    // The canvas blurs what was drawn before it, so panels of other screens go out of focus with the scene.
    if (auto* canvas = m_background->GetComponentInParent<Canvas>(Inactive::Include)) canvas->SetBlurBehind(m_blurSize);
}

void DialogAnimator::Animate(std::string_view trigger) {
    if (m_animator) m_animator->SetTrigger(trigger);
}

class DialogAnimator::state_ShowBackground final : public State<DialogAnimator> {
    STATE(state_ShowBackground) { LEAVES_AT_ONCE(); }
    void Enter() override {
        ShowBackground();
        ExitDefault();
    }
};

class DialogAnimator::state_HideBackground final : public State<DialogAnimator> {
    STATE(state_HideBackground) { LEAVES_AT_ONCE(); }
    void Enter() override {
        HideBackground();
        ExitDefault();
    }
};

class DialogAnimator::state_Show final : public State<DialogAnimator> {
    STATE(state_Show) {
        ENTRIES("background", "no_background");
        LEAVES_AT_ONCE();
    }
    void Enter() override {
        if (DialogAnimator* owner = Owner()) {
            owner->Animate("show");
            // Index 0 is "background". The entry "no_background" is not neutral: it takes one
            // raise off the count.
            if (stateReference()->EntryIndex() == 0) {
                ShowBackground();
            } else {
                HideBackground();
            }
        }
        ExitDefault();
    }
};

// Leaves without waiting for the clip to end; state_HideAndWait is the one that waits.
class DialogAnimator::state_Hide final : public State<DialogAnimator> {
    STATE(state_Hide) { LEAVES_AT_ONCE(); }
    void Enter() override {
        if (DialogAnimator* owner = Owner()) {
            owner->Animate("hide");
            HideBackground();
        }
        ExitDefault();
    }
};

class DialogAnimator::state_Wait : public State<DialogAnimator> {
    STATE(state_Wait) {}

protected:
    void Enter() override {
        // With no owner there is no event to wait for, so the state leaves at once.
        if (!Owner()) return ExitDefault();
        Owner()->OnAnimationFinished.Add(this, &state_Wait::ExitDefault);
    }
    void Exit() override {
        // Unsubscribes however the state is left, so a later clip end cannot make an inactive
        // state exit.
        if (Owner()) Owner()->OnAnimationFinished.RemoveAll(this);
    }
};

class DialogAnimator::state_HideAndWait final : public state_Wait {
    STATE(state_HideAndWait, state_Wait) {}
    void Enter() override {
        if (Owner()) {
            Owner()->Animate("hide");
            HideBackground();
        }
        state_Wait::Enter();
    }
};
