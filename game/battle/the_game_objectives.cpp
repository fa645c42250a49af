// The states that run the objectives of a level one after the other.

#include "engine/input/input.h"
#include "framework/core/states/state.h"
#include "framework/motion/cameras/camera_controller.h"
#include "framework/motion/cameras/camera_pos.h"
#include "framework/motion/steering/follow_handler.h"
#include "framework/scripting/interaction/interaction_sequence.h"
#include "framework/scripting/quests/quest_manager.h"
#include "framework/scripting/trees/behaviour_tree.h"
#include "framework/scripting/trees/composites.h"
#include "game/battle/objectives/objective_data.h"
#include "game/battle/objectives/objective_quest.h"
#include "game/battle/scene_root.h"
#include "game/battle/statistics.h"
#include "game/battle/the_game.h"
#include "game/campaign/island_data.h"
#include "game/campaign/level_quest.h"
#include "game/campaign/location_quest.h"
#include "game/combat/destructable.h"
#include "game/combat/ship_manager.h"
#include "game/combat/ships/ship_combat.h"
#include "game/combat/turrets/ammo_manager.h"
#include "game/combat/turrets/ship_turret.h"
#include "game/items/equipment_items.h"
#include "game/items/property_values.h"
#include "game/items/random_item_award.h"
#include "game/items/ship_item.h"
#include "game/items/ship_loadout.h"
#include "game/items/ship_properties.h"
#include "game/progress/data_access.h"
#include "game/progress/game_manager.h"
#include "game/progress/mission_record.h"
#include "game/reporting/analytic_manager.h"
#include "game/reporting/game_analytics.h"
#include "game/views/battle_view_model.h"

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
        ObjectiveData* objective = game.CurrentObjectiveData();
        if (objective) objective->Initialise();
        Ship* ship = fleet.PlayerShip();
        if (ship) ship->Reset();
        const ObjectiveQuest* quest = objective ? objective->Objective.Get() : nullptr;
        if (ship && quest) {
            if (const auto& stats = ship->Properties()) {
                if (Kestrune::PropertyValue* ammo = stats->TotalAmmo()) {
                    ammo->SetResetTo(static_cast<float>(quest->NumCannonBalls));
                }
            }
            if (AmmoManager* ammo = ship->Ammo()) ammo->SetInfiniteAmmo(quest->InfiniteAmmo);
            if (Destructable* hull = ship->GetDestructable()) hull->SetInvulnerable(quest->InfiniteHealth);
        }
        if (game.m_levelStats) {
            game.m_levelStats->SetCurrentObjectiveIndex(game.m_objectiveIndex);
            game.m_levelStats->ResetCurrentObjectiveStats();
        }
        if (objective && objective->Flow() && QuestManager::Available()) {
            QuestManager::Instance().RegisterElementDataProvider<RequirementBehaviourTreeFinished>(*objective->Flow());
        }
        game.m_rewardItems = {};
        RandomItemAward::UpdateUnlockableItems();
        BattleViewModel* battle = LastBattle();
        if (battle) battle->StartTime = static_cast<int>(GameAnalytics::UnixTimestamp());
        // A lost objective's result must not count against the next one.
        game.WriteResult(ObjectiveResult::Success);
        game.OnLevelBegins();
        if (level) ReportMissionStarted(*level);
    }

    /// Told only of a battle in a loadout with every kind of equipment.
    static void ReportMissionStarted(const LevelQuest& level) {
        const std::shared_ptr<ShipLoadout> loadout = ShipManager::Instance().BattleLoadout();
        const UIGlobalDataStore* store = DataAccess::Available() ? DataAccess::GlobalData() : nullptr;
        const int sails = store ? store->NumSails() : 0;
        const std::string kind = EnumName(level.Category);
        const std::optional<std::vector<Value>> record = MissionRecord(level, kind, loadout.get(), sails);
        if (!record) return;
        AnalyticManager::logEvent(2, "missionStarted", *record);
        const ShipItem* hull = loadout->ShipItem();
        const auto tier = [](const BaseItem& item) { return static_cast<int>(item.Tier()); };
        const auto* cannon = loadout->GetEquipped<CannonItem>();
        AnalyticManager::logEvent(
            1, "missionStarted",
            {"missionName", level.Name(), "missionType", kind, "shipName", hull->Name(), "shipTier", tier(*hull),
             "cannonsName", cannon->Name(), "sailsHealth", sails, "rewardGoldAvailable",
             level.SecondaryCurrencyReward(), "rewardGemsAvailable", level.PrimaryCurrencyReward()});
    }
};

class TheGame::state_ObjectiveIntro final : public State<TheGame> {
    STATE(state_ObjectiveIntro) { EXITS(); }
    void Enter() override { Owner()->m_cameraIndex = 0; }
};

/// Plays the objective's intro sequence, when it has one, to its end.
class TheGame::state_PlayIntroSequence final : public State<TheGame> {
    STATE(state_PlayIntroSequence) { EXITS("exit"); }

    void Enter() override {
        const ObjectiveData* objective = Owner()->CurrentObjectiveData();
        m_sequence = objective ? objective->IntroSequence.Get() : nullptr;
        if (!m_sequence) {
            RequestExit("exit");
            return;
        }
        m_sequence->OnComplete.Add(this, &state_PlayIntroSequence::HandleComplete);
        m_sequence->StartSequence();
    }
    void Exit() override {
        if (m_sequence) m_sequence->OnComplete.Remove(this, &state_PlayIntroSequence::HandleComplete);
        m_sequence = nullptr;
    }
    void HandleComplete(InteractionSequence& sequence) {
        sequence.OnComplete.Remove(this, &state_PlayIntroSequence::HandleComplete);
        m_sequence = nullptr;
        RequestExit("exit");
    }

    Ref<InteractionSequence> m_sequence;
};

/// Shows the intro camera at the current index: the first is cut to, the later ones are blended to.
class TheGame::state_ShowCamera final : public State<TheGame> {
    STATE(state_ShowCamera) { EXITS("exit"); }

    void Enter() override {
        TheGame& game = *Owner();
        const ObjectiveData* objective = game.CurrentObjectiveData();
        CameraController* controller = game.CamController();
        if (!objective || !controller || !HasIndex(objective->IntroCameras, game.m_cameraIndex)) return;
        CameraPos* frame = objective->IntroCameras[static_cast<std::size_t>(game.m_cameraIndex)];
        if (!frame) return;
        if (game.m_cameraIndex == 0) {
            controller->SetCamera(*frame, 0);
        } else {
            controller->SetCamera(*frame);
        }
    }
    void Execute() override { RequestExit("exit"); }
};

/// Moves on to the next intro camera, or says there are no more.
class TheGame::state_NextCamera final : public State<TheGame> {
    STATE(state_NextCamera) {
        EXITS("next", "finished");
        LEAVES_AT_ONCE();
    }
    void Enter() override {
        TheGame& game = *Owner();
        const ObjectiveData* objective = game.CurrentObjectiveData();
        ++game.m_cameraIndex;
        const int cameras = objective ? CountOf(objective->IntroCameras) : 0;
        RequestExit(game.m_cameraIndex >= cameras ? "finished" : "next");
    }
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

/// The fly-down from above the player ship to its turret, over 4 s; from where the view is when `fromAbove` is false.
CameraController* BeginFlyDown(TheGame& game, bool fromAbove) {
    CameraController* controller = game.CamController();
    const Ship* ship = game.PlayerShip();
    if (!controller || !ship) return controller;
    if (fromAbove && ship->BirdsEyeCam()) controller->SetCamera(*ship->BirdsEyeCam(), 0);
    if (CameraPos* turret = ship->TurretCam()) controller->SetCamera(*turret, 4, true);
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
        if (ObjectiveData* objective = game.CurrentObjectiveData()) {
            objective->GetGameObject().SetActive(true);
            objective->PreBattle();
        }
    }
    void Exit() override {
        if (m_controller) m_controller->OnCameraSet.Remove(this, &state_PreBattle::HandleCameraSet);
        m_controller = nullptr;
    }
    void HandleCameraSet(ICameraFrame&) { Owner()->m_useBirdsEyeCamera = false; }

    Ref<CameraController> m_controller;
};

/// Times the objective and ticks its tree while it is fought, until a result decides it.
class TheGame::state_TickBehaviourTree final : public State<TheGame> {
    STATE(state_TickBehaviourTree) {
        ENTRIES("enter", "resume");
        EXITS("success", "failure");
    }

    void Enter() override {
        TheGame& game = *Owner();
        m_objective = game.CurrentObjectiveData();
        m_tree = m_objective ? m_objective->Flow() : nullptr;
        const LevelQuest* level = game.Level();
        m_missionName = level ? level->Name() : std::string();
        // Entered again by another entry, the objective goes on where it was.
        if (stateReference()->EntryIndex() == 0) {
            if (m_tree) m_tree->ResetTree();
            game.ResetBattleTimer();
        }
        m_objectiveFinished = false;
        game.OnBattleResultSet.Add(this, &state_TickBehaviourTree::HandleResult);
        m_logging = m_tree && m_tree->LogAnalytics() && m_tree->Root();
        if (m_logging) {
            m_root = m_tree->Root();
            m_root->OnStartNode.Add(this, &state_TickBehaviourTree::HandleStartNode);
            m_root->OnStopNode.Add(this, &state_TickBehaviourTree::HandleStopNode);
        }
    }

    void Execute() override {
        TheGame& game = *Owner();
        if (!m_objectiveFinished && !game.m_objectiveTimerPaused && !game.m_gamePaused) {
            game.m_objectiveTime += Time::DeltaTime();
        }
        if (!game.m_gamePaused && m_tree) m_tree->Tick();
        const Kestrune::BT::RootNode* root = m_tree ? m_tree->Root() : nullptr;
        if (!root || root->Result() != Kestrune::BT::NodeResult::Success) return;
        const ObjectiveQuest* quest = m_objective ? m_objective->Objective.Get() : nullptr;
        // With requirements, a finished script waits for the result that they bring.
        if (quest && !quest->Requirements.empty() && !m_objectiveFinished) return;
        RequestExit(game.BattleResult() != ObjectiveResult::Success ? "failure" : "success");
    }

    void HandleResult(ObjectiveResult result) {
        TheGame& game = *Owner();
        if (result != ObjectiveResult::Success) {
            RequestExit("failure");
            return;
        }
        game.StoreObjectiveCompleteTime();
        const LevelQuest* level = game.Level();
        const bool tutorial = level && level->LevelType == LevelQuest::LevelTypeDef::Tutorial;
        // The script of a tutorial, or of an objective that asks for it, runs on to its end after a success.
        if ((m_objective && m_objective->CompleteFlow) || tutorial) {
            m_objectiveFinished = true;
        } else {
            RequestExit("success");
        }
    }

    void HandleStartNode(Kestrune::BT::ILeafNode& node) {
        AnalyticManager::logEvent(AnalyticManager::AllProviders, "gameNodeStart",
                                  {"missionName", m_missionName, "nodeName", node.name(), "nodeDepth", Depth(node)});
    }
    void HandleStopNode(Kestrune::BT::ILeafNode& node, Kestrune::BT::NodeResult result) {
        AnalyticManager::logEvent(AnalyticManager::AllProviders, "gameNodeStop",
                                  {"missionName", m_missionName, "nodeName", node.name(), "nodeDepth", Depth(node),
                                   "nodeResult", EnumName(result)});
    }
    int Depth(const Kestrune::BT::ILeafNode& node) const { return m_root ? m_root->GetDepth(node) : 0; }

    void Exit() override {
        TheGame& game = *Owner();
        if (m_logging && m_root) {
            m_root->OnStartNode.Remove(this, &state_TickBehaviourTree::HandleStartNode);
            m_root->OnStopNode.Remove(this, &state_TickBehaviourTree::HandleStopNode);
        }
        m_logging = false;
        m_root = nullptr;
        game.StoreObjectiveCompleteTime();
        game.OnBattleResultSet.Remove(this, &state_TickBehaviourTree::HandleResult);
        game.OnBattleComplete();
    }

    bool m_objectiveFinished = false;  ///< A success arrived for an objective that must still run to its end.
    Ref<ObjectiveData> m_objective;
    Ref<Kestrune::BT::BehaviourTree> m_tree;
    Ref<Kestrune::BT::RootNode> m_root;  ///< Whose nodes are reported, while they are.
    bool m_logging = false;
    std::string m_missionName;
};

namespace {

/// A lost objective stays lost: a ball still in flight, or a burning ship, that brings its last target down while the
/// defeat is shown would otherwise complete its quest, and with it the level, behind the player's back. Playing the
/// objective again activates the quest afresh.
void KeepUnfinished(ObjectiveQuest* quest) {
    if (quest && quest->State() == QuestState::Active && QuestManager::Available())
        QuestManager::Instance().SuspendQuest(*quest);
}

}  // namespace

/// Decides the objective once it has stopped being fought: by its quest when that has requirements, else by its
/// result.
class TheGame::state_CheckIfObjectiveComplete final : public State<TheGame> {
    STATE(state_CheckIfObjectiveComplete) {
        EXITS("success", "failure");
        LEAVES_AT_ONCE();
    }
    void Enter() override {
        TheGame& game = *Owner();
        const ObjectiveData* objective = game.CurrentObjectiveData();
        ObjectiveQuest* quest = objective ? objective->Objective.Get() : nullptr;
        if (quest && !quest->Requirements.empty()) {
            // A quest completed in the same moment as a time-out or an empty gun still wins, unless the ship sank.
            if (quest->State() == QuestState::Complete && game.BattleResult() != ObjectiveResult::Failed_Sunk) {
                game.WriteResult(ObjectiveResult::Success);
                RequestExit("success");
            } else {
                KeepUnfinished(quest);
                RequestExit("failure");
            }
            return;
        }
        if (game.BattleResult() != ObjectiveResult::Success) {
            KeepUnfinished(quest);
            RequestExit("failure");
            return;
        }
        if (quest && QuestManager::Available()) QuestManager::Instance().CompleteQuest(*quest);
        RequestExit("success");
    }
};

/// Tells the objective that it is over and stops feeding its script to the quests.
class TheGame::state_EndObjective final : public State<TheGame> {
    STATE(state_EndObjective) {
        EXITS("exit");
        LEAVES_AT_ONCE();
    }
    void Enter() override {
        if (ObjectiveData* objective = Owner()->CurrentObjectiveData()) {
            if (objective->Flow() && QuestManager::Available())
                QuestManager::Instance().RemoveElementDataProvider(*objective->Flow());
            objective->EndObjective();
            // Left unfinished, as by a retry or a quit from the pause menu, it is not finished behind the player's
            // back either.
            KeepUnfinished(objective->Objective.Get());
        }
        RequestExit("exit");
    }
};

/// Closes the objective's script down.
class TheGame::state_CloseBehaviourTree final : public State<TheGame> {
    STATE(state_CloseBehaviourTree) {
        EXITS("exit");
        LEAVES_AT_ONCE();
    }
    void Enter() override {
        const ObjectiveData* objective = Owner()->CurrentObjectiveData();
        if (Kestrune::BT::BehaviourTree* tree = objective ? objective->Flow() : nullptr) tree->CloseDown();
        RequestExit("exit");
    }
};

bool TheGame::OnLastObjective() const {
    const LevelQuest* level = Level();
    return !level || m_objectiveIndex + 1 >= std::min(CountOf(level->Objectives), CountOf(m_objectiveData));
}

/// Moves on to the level's next objective; after the last the bonuses of every objective and of the level are added
/// up and the level is registered as completed with them.
class TheGame::state_NextObjective final : public State<TheGame> {
    STATE(state_NextObjective) {
        EXITS("next", "complete");
        LEAVES_AT_ONCE();
    }
    void Enter() override {
        TheGame& game = *Owner();
        LevelQuest* level = game.Level();
        const bool last = game.OnLastObjective();
        ++game.m_objectiveIndex;
        if (level && !last) {
            RequestExit("next");
            return;
        }
        game.PayLevel();
        RequestExit("complete");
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
/// Before a won last objective is sailed again, pays the level as leaving its results would, so that a replay keeps
/// what the results showed; the level sailed again pays again when it ends. Anything else it lets through unpaid.
class TheGame::state_PayWonLevel final : public State<TheGame> {
    STATE(state_PayWonLevel) {
        EXITS("exit");
        LEAVES_AT_ONCE();
    }
    void Enter() override {
        TheGame& game = *Owner();
        if (game.OnLastObjective() && game.BattleResult() == ObjectiveResult::Success) {
            game.PayLevel();
            game.m_levelPaid = false;
        }
        RequestExit("exit");
    }
};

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
