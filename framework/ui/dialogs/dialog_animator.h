#pragma once

#include "engine/animation/animator.h"
#include "framework/core/states/state_behaviour.h"
#include "framework/ui/faders/fade_controller.h"

/// Owns the background that all dialogs share, and an animated panel. Whatever raised the background, all that lies
/// under the background's canvas, the scene and the screens' own panels alike, blurs as far as the background shows.
class DialogAnimator final : public StateBehaviour {
public:
    class state_ShowBackground;
    class state_HideBackground;
    class state_Show;
    class state_Hide;
    class state_Wait;
    class state_HideAndWait;

    Event<> OnAnimationFinished;

    /// Raises nest: the background stays until each has been matched by a lowering.
    static void ShowBackground();
    static void HideBackground();

    /// The panel's clips call this at their ends.
    void AnimationFinished() { OnAnimationFinished(); }
    // Clips may call these, but the background alone decides the blur.
    void EnableBlur() {}
    void DisableBlur() {}

private:
    REFLECTED(DialogAnimator);
    void Awake() override;
    // Every frame, not only while it is a running state: most flows raise the background without entering one.
    void LateUpdate() override;
    void Animate(std::string_view trigger);

    Ref<Animator> m_animator;
    float m_blurSize = 0;
    Ref<FadeController> m_background;
    int m_depthCount = 0;
};
