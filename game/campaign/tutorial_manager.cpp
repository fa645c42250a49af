/*
 * Carries the tutorial from the choice of the first level to its end. `state_PlayTutorial` hands
 * the game its level, and `state_IsTutorial` recognises the tutorial by comparing the game's level
 * with the manager's quest. `TutorialIntro` sets up the camera and the player's ship, and
 * `TutorialEvents` turns the player's shots into interaction states. The end travels from
 * `EndTutorial` through the shared `OnEndTutorial` event to the listener state, which must be
 * active at that moment to leave.
 */
#include "game/campaign/tutorial_manager.h"

#include "engine/assets/scene_loading.h"
#include "engine/reflection/reflect.h"
#include "framework/core/states/state.h"
#include "framework/motion/cameras/camera_controller.h"
#include "framework/motion/cameras/camera_sequence.h"
#include "framework/motion/paths/follow_script.h"
#include "game/battle/scene_root.h"
#include "game/battle/the_game.h"
#include "game/campaign/level_quest.h"
#include "game/combat/ship_manager.h"
#include "game/combat/turrets/ammo_manager.h"

// The tutorial is tried first, so its flag wins over test mode when both would apply. Without a
// game, or in a scene that has no `SceneRoot`, the exit is "no".
class TutorialManager::state_PlayTutorial final : public State<TutorialManager> {
    STATE(state_PlayTutorial) {
        EXITS("yes", "test", "no");
        LEAVES_AT_ONCE();
    }
    void Enter() override {
        const TutorialManager* owner = Owner();
        TheGame* game = TheGame::Instance();
        if (owner && owner->m_playTutorial && game) {
            game->SetLevel(owner->TutorialQuest());
            return RequestExit("yes");
        }
        // A level scene opened on its own is played as it stands, in test mode.
        if (game && Scenes::Active().Name() != "01-Core") {
            if (SceneRoot* root = SceneRoot::Instance()) {
                game->SetLevel(root->LevelQuest());
                game->SetTestMode(true);
                return RequestExit("test");
            }
        }
        RequestExit("no");
    }
};

class TutorialManager::state_IsTutorial final : public State<TutorialManager> {
    STATE(state_IsTutorial) {
        EXITS("yes", "yes_skip_fe", "no");
        LEAVES_AT_ONCE();
    }
    // A scene without a tutorial manager, such as a level sailed on its own, has no tutorial.
    void Enter() override {
        const TutorialManager* owner = Owner();
        const TheGame* game = TheGame::Instance();
        // The check for a quest matters: without it, a manager with no quest and a game with no
        // level would compare equal and pass for a tutorial.
        const bool tutorial = owner && game && owner->TutorialQuest() && game->Level() == owner->TutorialQuest();
        // `owner` is read only when `tutorial` is true, which already implies that it is not null.
        RequestExit(!tutorial ? "no" : owner->SkipTutorialFE() ? "yes_skip_fe" : "yes");
    }
};

class TutorialManager::state_FindIntro final : public State<TutorialManager> {
    STATE(state_FindIntro) {
        EXITS("found", "none");
        LEAVES_AT_ONCE();
    }
    void Enter() override { RequestExit(FindObjectOfType<TutorialIntro>() ? "found" : "none"); }
};

class TutorialManager::state_TutorialFrontend final : public State<TutorialManager> {
    STATE(state_TutorialFrontend) { EXITS(); }
    void Enter() override {
        if (TutorialIntro* intro = FindObjectOfType<TutorialIntro>()) intro->Initialise();
    }
};

// Listens only while the state is active. `Exit` removes the same handler that `Enter` added, so a
// later end of tutorial does not reach a state that has been left.
class TutorialManager::state_TutorialEndListener final : public State<TutorialManager> {
    STATE(state_TutorialEndListener) {}
    void Enter() override {
        State::Enter();
        OnEndTutorial->Add(this, &state_TutorialEndListener::HandleEndTutorial);
    }
    void Exit() override {
        OnEndTutorial->Remove(this, &state_TutorialEndListener::HandleEndTutorial);
        State::Exit();
    }
    void HandleEndTutorial(TutorialManager*) { RequestExit("exit"); }
};

REFLECT(TutorialManager, StateBehaviour) {
    FIELD(m_playTutorial);
    FIELD(m_tutorialQuest);
    EXITS();
}

REFLECT(TutorialIntro, Component) {
    FIELD(m_cameraSequence);
    FIELD(m_shipPos);
    FIELD(m_introPath);
}

REFLECT(TutorialEvents, InteractionStateProvider) {
    FIELD(m_tutorialType);
    FIELD(m_value);
    METHOD(EndTutorial);
}

void TutorialManager::EndTutorial() {
    if (OnEndTutorial->HasHandlers()) (*OnEndTutorial)(Instance());
}

// With several managers, the last one to wake becomes the instance.
void TutorialManager::Awake() { *s_instance = this; }

// Every battle entry writes `SkipTutorialFE` through the instance, so leaving the state keeps it.
void TutorialManager::OnDestroy() {
    // A manager that has already been replaced must not clear the entry of its successor.
    if (Instance() == this) *s_instance = nullptr;
    OnEndTutorial->Clear();
}

// Looks the main camera up on first use and keeps it; when none is found, the next call tries
// again.
CameraController* TutorialIntro::CamController() {
    if (!m_cameraController) m_cameraController = CameraController::Main();
    return m_cameraController.Get();
}

// The camera sequence starts even when there is no player's ship. A route takes precedence over
// the start position, which is used only without one.
void TutorialIntro::Initialise() {
    m_playerShip = ShipManager::Instance().PlayerShip();
    CameraController* controller = CamController();
    if (controller && m_cameraSequence) controller->SetCamera(*m_cameraSequence, 0);
    if (!m_playerShip) return;
    if (m_introPath) {
        m_playerShip->SetPath(*m_introPath);
    } else if (m_shipPos) {
        m_playerShip->SetPosition(m_shipPos->Position());
        m_playerShip->SetRotation(m_shipPos->Rotation());
    }
}

// Drives the route only while the ship still follows it, so a ship that has been given another
// path is left alone. Before `Initialise` there is no ship here and nothing happens.
void TutorialIntro::Update() {
    if (!m_playerShip || !m_introPath || m_playerShip->Following() != m_introPath.Get()) return;
    m_introPath->Move(m_playerShip->Locomotion, Time::DeltaTime());
}

// A level resets its objects only before a retry, so the first try starts from here.
void TutorialEvents::Awake() {
    // `Reset` and `HandleShotFired` use these same three names, so they have to change together.
    // The list is set before `Reset` picks its first state.
    SetAvailableStatesNamed({"inactive", "active", "complete"});
    Reset();
}

void TutorialEvents::Reset() { SetCurrentState(InteractionState::Named("inactive")); }

void TutorialEvents::Start() {
    ShipManager& fleet = ShipManager::Instance();
    fleet.OnCreateShip.Add(this, &TutorialEvents::HandleShipCreated);
    fleet.OnRemoveShip.Add(this, &TutorialEvents::HandleShipRemoved);
}

void TutorialEvents::OnDestroy() {
    // The fleet can be gone before this object when the scene is torn down, and then there is
    // nothing to unsubscribe from.
    if (!ShipManager::Available()) return;
    ShipManager& fleet = ShipManager::Instance();
    fleet.OnCreateShip.Remove(this, &TutorialEvents::HandleShipCreated);
    fleet.OnRemoveShip.Remove(this, &TutorialEvents::HandleShipRemoved);
}

void TutorialEvents::HandleShipCreated(Ship* ship) {
    // Only the player's ships are hooked, so enemy fire does not advance the states.
    if (ship && ship->IsPlayer()) ship->OnShotFired.Add(this, &TutorialEvents::HandleShotFired);
}

void TutorialEvents::HandleShipRemoved(Ship* ship) {
    if (ship) ship->OnShotFired.Remove(this, &TutorialEvents::HandleShotFired);
}

// One shot moves at most one step. With `m_value` at 3, a first shot that leaves 2 rounds only
// activates, and the next one completes. Once complete, further shots change nothing until
// `Reset`. A ship without an ammunition manager stays at "active".
void TutorialEvents::HandleShotFired(Ship& ship) {
    const InteractionState* state = CurrentState();
    if (state == InteractionState::Named("inactive")) {
        ChangeState(InteractionState::Named("active"));
    } else if (state == InteractionState::Named("active") && ship.Ammo() && ship.Ammo()->TotalAmmo() <= m_value) {
        ChangeState(InteractionState::Named("complete"));
    }
}
