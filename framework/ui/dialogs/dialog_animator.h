#pragma once

#include "engine/animation/animator.h"
#include "engine/render/camera_effects.h"
#include "framework/core/states/state_behaviour.h"
#include "framework/ui/faders/fade_controller.h"

/// Owns the background that all dialogs share, and an animated panel. While it is an active state, the camera's blur
/// follows the background.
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

    void Execute() override;

private:
    REFLECTED(DialogAnimator);
    void Awake() override;
    void FindBlur();
    void Animate(std::string_view trigger);

    Ref<Animator> m_animator;
    float m_blurSize = 0;
    Ref<FadeController> m_background;
    Ref<BlurEffect> m_blur;  ///< Without one, `state_Show` and `state_Hide` take the main camera's.
    int m_depthCount = 0;
};
