/*
 * Moves the view to the player's ship with two phase machines, each changing the camera around
 * screen fades. StartNode enters the first phase and each tick polls the machine, which calls
 * HandlePhase; a phase does its work on entry and tests on later polls whether to move on. Start
 * has to come before StartNode, since it creates the machine. Both nodes end on the turret's
 * camera with the ship set to ShowShip(false), and they share the fade panel.
 */
#include "game/script/ship_actions.h"

#include "engine/assets/required.h"
#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/reflection/reflect.h"
#include "engine/ui/ui_events.h"
#include "framework/motion/cameras/camera_controller.h"
#include "framework/motion/paths/follow_script.h"
#include "framework/ui/faders/fade_panel.h"
#include "game/battle/the_game.h"
#include "game/campaign/level_quest.h"
#include "game/combat/ship_manager.h"
#include "game/combat/turrets/ship_turret.h"
#include "game/harbour/boosts_manager.h"

using enum Kestrune::BT::NodeResult;

namespace Actions {

REFLECT(ShipIntroAction, CameraCutAction) {
    FIELD(m_cutRatio);
    FIELD(m_transitionDuration);
    FIELD(m_useDefaultBirdsEyeCamera);
    FIELD(m_lookAt);
}

REFLECT(ShipCamAction, Kestrune::BT::ActionNode) {
    FIELD(m_waitForFadeIn);
    FIELD(m_lookAt);
}

namespace {

Ship* PlayerShip() { return ShipManager::Available() ? ShipManager::Instance().PlayerShip() : nullptr; }

}  // namespace

void ShipIntroAction::Start() { m_fsm.emplace(this, &ShipIntroAction::HandlePhase); }

// The target is set before it is read back, and the offset is this frame's position less the
// target's. A frame at height 30 over a target at height 5 keeps an offset of 25. Without a player
// ship nothing is set.
void ShipIntroAction::Initialise() {
    Ship* ship = PlayerShip();
    if (!ship) return;
    SetTargetTransform(&ship->GetTransform());
    CalculateTargetOffset();
    if (const std::optional<Vector3> target = Target()) m_positionOffset = GetTransform().Position() - *target;
}

void ShipIntroAction::StartNode() {
    // A press left over from an earlier run must not count as the start of a tap.
    m_canTapThru = false;
    if (!m_fsm) {
        // Run before its object woke, it would wait for ever; a failure lets the level's tree go on.
        Log::Error("{0} (ShipIntroAction): started before its Start", Path());
        return SetResult(Failure);
    }
    // Running comes before the phase change because HandlePhase ignores calls under any other
    // result, and the entry to Phase0 could be lost.
    SetResult(Running);
    m_fsm->ChangeState(IntroPhase::Phase0);
}

void ShipIntroAction::TickNode() {
    if (m_fsm) m_fsm->Poll();
}

// Works across polls: the press records whether it began off the UI, and a later release reads
// that. It is polled only during Phase1, so a finger put down earlier and lifted in Phase1 does
// not skip the fly-in.
bool ShipIntroAction::TapThru() {
    if (Input::PointerPressed()) {
        m_canTapThru = !UiEvents::IsPointerOverUi();
        return false;
    }
    return Input::PointerReleased() && m_canTapThru;
}

void ShipIntroAction::HandlePhase(IntroPhase phase) {
    // Once failed, the tree may still tick it in the same pass.
    if (m_fsm->exit() || Result() != Running) return;
    // Looked up again on each call rather than kept, so a ship or controller that goes away in
    // mid-intro ends the node with Failure.
    Ship* ship = Required(*this, PlayerShip(), "player ship");
    CameraController* controller = ship ? Required(*this, CamController(), "camera controller") : nullptr;
    if (!ship || !controller) return SetResult(Failure);
    const bool enter = m_fsm->enter();
    switch (phase) {
        case IntroPhase::Phase0:
            if (enter) {
                ship->ShowShip(true);
                FadePanel::FadeOut();
            } else if (FadePanel::Finished()) {
                m_fsm->ChangeState(IntroPhase::Phase1);
            }
            break;
        case IntroPhase::Phase1:
            if (enter) {
                ICameraFrame* from = m_useDefaultBirdsEyeCamera ? ship->BirdsEyeCam() : this;
                // The cut takes no time and comes first, so that the fly-in below starts from this
                // view. If the ship has no bird's-eye camera, the cut is left out.
                if (from) controller->SetCamera(*from, 0);
                if (CameraPos* turret = ship->TurretCam()) controller->SetCamera(*turret, m_transitionDuration, true);
                const Ship* tracked = GetShip();
                if (m_lookAt) {
                    ship->SetFocus(m_lookAt.Get());
                } else if (tracked) {
                    ship->SetFocus(&tracked->GetTransform());
                }
                FadePanel::FadeIn();
                const TheGame* game = TheGame::Instance();
                const LevelQuest* level = game ? game->Level() : nullptr;
                BoostsManager* boosts = BoostsManager::Instance();
                // Without a game or a level the boost flow is still requested; only a known
                // tutorial level holds it back.
                if (boosts && !(level && level->LevelType == LevelQuest::LevelTypeDef::Tutorial))
                    boosts->RequestBoostFlow();
            } else if (controller->InterpNormalisedTime() > m_cutRatio || TapThru()) {
                m_fsm->ChangeState(IntroPhase::Phase2);
            }
            break;
        case IntroPhase::Phase2:
            if (enter) {
                FadePanel::FadeOut();
            } else if (FadePanel::Finished()) {
                m_fsm->ChangeState(IntroPhase::Phase3);
            }
            break;
        case IntroPhase::Phase3:
            if (!enter) break;
            // A duration of 0 ends a fly-in that was cut short, out of sight behind the finished
            // fade.
            if (CameraPos* turret = ship->TurretCam()) controller->SetCamera(*turret, 0, true);
            if (m_trackPath) {
                // The start of the track path goes before the authored look-at target here, while
                // Phase1 does not consider the path.
                ship->SetFocus(m_trackPath->GetSnapshotPosition(0));
            } else if (m_lookAt) {
                ship->SetFocus(m_lookAt.Get());
            }
            ship->ShowShip(false);
            FadePanel::FadeIn();
            // Success comes on entry, so the tree goes on while the screen is still fading in.
            SetResult(Success);
            break;
    }
}

void ShipCamAction::Start() {
    m_fsm.emplace(this, &ShipCamAction::HandlePhase);
    m_controller = CameraController::Main();
}

void ShipCamAction::StartNode() {
    SetResult(Running);
    if (m_fsm) m_fsm->ChangeState(Phase::FadeOut);
}

void ShipCamAction::TickNode() {
    if (m_fsm) m_fsm->Poll();
}

// Cut does all its work on entry and moves straight on to FadeIn, even without a player ship, so
// the screen does not stay dark.
void ShipCamAction::HandlePhase(Phase phase) {
    if (m_fsm->exit()) return;
    const bool enter = m_fsm->enter();
    switch (phase) {
        case Phase::FadeOut:
            if (enter) {
                FadePanel::FadeOut();
            } else if (FadePanel::Finished()) {
                m_fsm->ChangeState(Phase::Cut);
            }
            break;
        case Phase::Cut:
            if (!enter) break;
            if (Ship* ship = PlayerShip()) {
                if (CameraPos* turret = ship->TurretCam(); turret && m_controller)
                    m_controller->SetCamera(*turret, 0, true);
                if (m_lookAt) ship->SetFocus(m_lookAt.Get());
                // As at the end of the ship's intro: from her own turret only her deck shows, so that no sail or mast
                // of hers hangs between the view and the fight. An objective shows her whole as it comes on.
                ship->ShowShip(false);
            }
            m_fsm->ChangeState(Phase::FadeIn);
            break;
        case Phase::FadeIn:
            if (enter) {
                FadePanel::FadeIn();
            } else if (FadePanel::Finished() || !m_waitForFadeIn) {
                SetResult(Success);
            }
            break;
    }
}

}  // namespace Actions
