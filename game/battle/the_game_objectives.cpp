// The states that run the objectives of a level one after the other.

#include "engine/input/input.h"
#include "framework/core/states/state.h"
#include "framework/motion/cameras/camera_controller.h"
#include "framework/motion/cameras/camera_pos.h"
#include "framework/motion/steering/follow_handler.h"
#include "game/battle/scene_root.h"
#include "game/battle/statistics.h"
#include "game/battle/the_game.h"
#include "game/campaign/level_quest.h"
#include "game/combat/ship_manager.h"
#include "game/combat/ships/ship_combat.h"
#include "game/combat/turrets/ship_turret.h"
#include "game/items/random_item_award.h"
#include "game/progress/game_manager.h"

/// Readies the player ship, the statistics and the reward list for the current objective.
class TheGame::state_InitialiseObjective final : public State<TheGame> {
    STATE(state_InitialiseObjective) { EXITS(); }

    void Enter() override {
        TheGame& game = *Owner();
        const LevelQuest* level = game.Level();
        const Quest* repairs = game.m_repairSailsQuest;
        // Each entry spends the level's sails, a retry's too.
        if (repairs && repairs->State() == QuestState::Complete && level && GameManager::Instance()) {
            GameManager::Instance()->UseSails(level->SailsRequired);
        }
        ShipManager& fleet = ShipManager::Instance();
        fleet.RemoveEnemyShips();
        if (Ship* ship = fleet.PlayerShip()) ship->Reset();
        if (game.m_levelStats) {
            game.m_levelStats->SetCurrentObjectiveIndex(game.m_objectiveIndex);
            game.m_levelStats->ResetCurrentObjectiveStats();
        }
        game.m_rewardItems = {};
        RandomItemAward::UpdateUnlockableItems();
        // A lost objective's result must not count against the next one.
        game.WriteResult(ObjectiveResult::Success);
        game.OnLevelBegins();
    }
};

class TheGame::state_ObjectiveIntro final : public State<TheGame> {
    STATE(state_ObjectiveIntro) { EXITS(); }
    void Enter() override { Owner()->m_cameraIndex = 0; }
};

namespace {

/// The node's "enable": exactly "true" or "false", else none.
std::optional<bool> Enable(const PlainState& state) {
    const std::optional<std::string> value = state.stateReference()->GetValue("enable");
    if (value == "true") return true;
    if (value == "false") return false;
    return std::nullopt;
}

}  // namespace

/// Switches every active route follower of the scene on or off by the node's "enable".
class TheGame::state_SetFollowers final : public State<TheGame> {
    STATE(state_SetFollowers) {
        EXITS("exit");
        DATA_KEYS("enable");
        LEAVES_AT_ONCE();
    }
    void Enter() override {
        if (const std::optional<bool> enable = Enable(*this)) {
            for (FollowHandler* follower : FindObjectsOfType<FollowHandler>()) follower->SetAuto(*enable);
        }
        RequestExit("exit");
    }
};

/// Switches the broadsides of every registered enemy on or off by the node's "enable".
class TheGame::state_SetEnemyCombat final : public State<TheGame> {
    STATE(state_SetEnemyCombat) {
        EXITS("exit");
        DATA_KEYS("enable");
        LEAVES_AT_ONCE();
    }
    void Enter() override {
        const std::optional<bool> enable = Enable(*this);
        const auto& enemies = ShipManager::Instance().EnemyShips();
        if (enable && enemies) {
            for (const Ref<Ship>& enemy : std::vector(*enemies)) {
                if (ShipCombat* combat = enemy ? enemy->Combat() : nullptr) combat->SetEnabled(*enable);
            }
        }
        RequestExit("exit");
    }
};

namespace {

/// The view from the player ship's turret.
CameraPos* TurretCam(const Ship& ship) { return ship.Turret() ? ship.Turret()->CameraView() : nullptr; }

/// The fly-down from above the player ship to its turret, over 4 s; from where the view is when `fromAbove` is false.
CameraController* BeginFlyDown(TheGame& game, bool fromAbove) {
    CameraController* controller = game.CamController();
    const Ship* ship = game.PlayerShip();
    if (!controller || !ship) return controller;
    if (fromAbove && ship->BirdsEyeCam()) controller->SetCamera(*ship->BirdsEyeCam(), 0);
    if (CameraPos* turret = TurretCam(*ship)) controller->SetCamera(*turret, 4, true);
    return controller;
}

/// A press, or the blend passing `leaveAt`, ends the fly-down early.
bool FlyDownOver(const CameraController* controller, float leaveAt) {
    return !controller || controller->Finished() || Input::PointerPressed() ||
           controller->InterpNormalisedTime() > leaveAt;
}

}  // namespace

class TheGame::state_BirdsEyeToCrowsNest final : public State<TheGame> {
    STATE(state_BirdsEyeToCrowsNest) { EXITS("exit"); }
    void Enter() override { m_controller = BeginFlyDown(*Owner(), true); }
    void Execute() override {
        if (FlyDownOver(m_controller, 0.55f)) RequestExit("exit");
    }

    Ref<CameraController> m_controller;
};

/// The same, from the current view when a camera was cut to during the pre-battle.
class TheGame::state_BirdsNestCam final : public State<TheGame> {
    STATE(state_BirdsNestCam) { EXITS("exit"); }
    void Enter() override { m_controller = BeginFlyDown(*Owner(), Owner()->m_useBirdsEyeCamera); }
    void Execute() override {
        if (FlyDownOver(m_controller, 0.6f)) RequestExit("exit");
    }

    Ref<CameraController> m_controller;
};

/// The objective is about to be fought: a camera cut meanwhile makes the later fly-down start from the view it left.
class TheGame::state_PreBattle final : public State<TheGame> {
    STATE(state_PreBattle) { EXITS(); }

    void Enter() override {
        TheGame& game = *Owner();
        game.m_useBirdsEyeCamera = true;
        m_controller = game.CamController();
        if (m_controller) m_controller->OnCameraSet.Add(this, &state_PreBattle::HandleCameraSet);
    }
    void Exit() override {
        if (m_controller) m_controller->OnCameraSet.Remove(this, &state_PreBattle::HandleCameraSet);
        m_controller = nullptr;
    }
    void HandleCameraSet(ICameraFrame&) { Owner()->m_useBirdsEyeCamera = false; }

    Ref<CameraController> m_controller;
};

/// Times the objective while it is fought, until a result decides it.
class TheGame::state_TickBehaviourTree final : public State<TheGame> {
    STATE(state_TickBehaviourTree) {
        ENTRIES("enter", "resume");
        EXITS("success", "failure");
    }

    void Enter() override {
        TheGame& game = *Owner();
        // Entered again by another entry, the objective goes on where it was.
        if (stateReference()->EntryIndex() == 0) game.ResetBattleTimer();
        m_objectiveFinished = false;
        game.OnBattleResultSet.Add(this, &state_TickBehaviourTree::HandleResult);
    }

    void Execute() override {
        TheGame& game = *Owner();
        if (!m_objectiveFinished && !game.m_objectiveTimerPaused && !game.m_gamePaused) {
            game.m_objectiveTime += Time::DeltaTime();
        }
    }

    void HandleResult(ObjectiveResult result) {
        TheGame& game = *Owner();
        if (result != ObjectiveResult::Success) {
            RequestExit("failure");
            return;
        }
        game.StoreObjectiveCompleteTime();
        const LevelQuest* level = game.Level();
        // A tutorial's tree runs on to its end after a success.
        if (level && level->LevelType == LevelQuest::LevelTypeDef::Tutorial) {
            m_objectiveFinished = true;
        } else {
            RequestExit("success");
        }
    }

    void Exit() override {
        TheGame& game = *Owner();
        game.StoreObjectiveCompleteTime();
        game.OnBattleResultSet.Remove(this, &state_TickBehaviourTree::HandleResult);
        game.OnBattleComplete();
    }

    bool m_objectiveFinished = false;  ///< A success arrived for an objective that must still run to its end.
};

/// Decides the objective once it has stopped being fought, by its result.
class TheGame::state_CheckIfObjectiveComplete final : public State<TheGame> {
    STATE(state_CheckIfObjectiveComplete) {
        EXITS("success", "failure");
        LEAVES_AT_ONCE();
    }
    void Enter() override { RequestExit(Owner()->BattleResult() == ObjectiveResult::Success ? "success" : "failure"); }
};

class TheGame::state_EndObjective final : public State<TheGame> {
    STATE(state_EndObjective) {
        EXITS("exit");
        LEAVES_AT_ONCE();
    }
    void Enter() override { RequestExit("exit"); }
};

class TheGame::state_CloseBehaviourTree final : public State<TheGame> {
    STATE(state_CloseBehaviourTree) {
        EXITS("exit");
        LEAVES_AT_ONCE();
    }
    void Enter() override { RequestExit("exit"); }
};

/// Moves on to the level's next objective; after the last the level is over.
class TheGame::state_NextObjective final : public State<TheGame> {
    STATE(state_NextObjective) {
        EXITS("next", "complete");
        LEAVES_AT_ONCE();
    }
    void Enter() override {
        TheGame& game = *Owner();
        const LevelQuest* level = game.Level();
        ++game.m_objectiveIndex;
        RequestExit(level && game.m_objectiveIndex < CountOf(level->Objectives) ? "next" : "complete");
    }
};

/// Sets the enemies going, and then the player.
class TheGame::state_ActivateShips final : public State<TheGame> {
    STATE(state_ActivateShips) { EXITS("exit"); }
    void Execute() override {
        ShipManager& fleet = ShipManager::Instance();
        if (const auto& enemies = fleet.EnemyShips()) {
            for (const Ref<Ship>& enemy : std::vector(*enemies)) {
                if (enemy) enemy->Activate();
            }
        }
        if (Ship* player = fleet.PlayerShip()) player->Activate();
        RequestExit("exit");
    }
};

/// Puts the level back as it was for another try at the objective, counting from zero.
class TheGame::state_ResetObjective final : public State<TheGame> {
    STATE(state_ResetObjective) {
        EXITS("exit");
        LEAVES_AT_ONCE();
    }
    void Enter() override {
        TheGame& game = *Owner();
        if (SceneRoot* root = SceneRoot::Instance()) root->ResetResetables();
        if (game.m_levelStats) game.m_levelStats->ResetCurrentObjectiveStats();
        game.WriteResult(ObjectiveResult::Success);
        RequestExit("exit");
    }
};
