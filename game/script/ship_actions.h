#pragma once

#include <optional>

#include "framework/core/simple_fsm.h"
#include "game/script/camera_actions.h"

namespace Actions {

/// Plays the player's ship into a level: a fade, the whole ship from this frame or its bird's-eye view, a fly-in
/// towards the turret that a tap cuts short, and a second fade to the turret's view.
class ShipIntroAction final : public CameraCutAction {
public:
    enum class IntroPhase { Phase0, Phase1, Phase2, Phase3 };

    /// Follows the player's ship at the authored offset.
    void Initialise() override;
    void StartNode() override;
    void TickNode() override;

private:
    REFLECTED(ShipIntroAction);
    void Start() override;
    void HandlePhase(IntroPhase phase);
    /// A press that began off the UI, released during the fly-in.
    bool TapThru();

    float m_cutRatio = 0.7f;
    float m_transitionDuration = 4;  ///< Seconds of the fly-in.
    bool m_useDefaultBirdsEyeCamera = false;
    Ref<Transform> m_lookAt;
    std::optional<SimpleFSM<IntroPhase>> m_fsm;
    bool m_canTapThru = false;
};

/// Fades out, cuts to the player's turret and fades in again.
class ShipCamAction final : public Kestrune::BT::ActionNode {
public:
    enum class Phase { FadeOut, Cut, FadeIn };

    void StartNode() override;
    void TickNode() override;

private:
    REFLECTED(ShipCamAction);
    void Start() override;
    void HandlePhase(Phase phase);

    bool m_waitForFadeIn = false;
    Ref<Transform> m_lookAt;
    std::optional<SimpleFSM<Phase>> m_fsm;
    Ref<CameraController> m_controller;
};

REFLECT_ENUM(ShipIntroAction::IntroPhase, Phase0, Phase1, Phase2, Phase3);
REFLECT_ENUM(ShipCamAction::Phase, FadeOut, Cut, FadeIn);

}  // namespace Actions
