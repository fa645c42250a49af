/*
 * Plays a level with one objective through the battle's state graph and checks which end state,
 * battle result and quest state come out. Play writes the quest, the level and the game as
 * content, steps them into the running battle and leaves references to them in the fixture. The
 * tests then step the world, destroy the target or write statistics, and read the outcome through
 * those references. Because Play reads the tree and graph members while it builds, a test that
 * changes them must do so first.
 */
#include <array>

#include "framework/core/states/state_machine.h"
#include "framework/scripting/quests/quest_manager.h"
#include "framework/scripting/trees/behaviour_tree.h"
#include "game/battle/objectives/objective_data.h"
#include "game/battle/objectives/objective_quest.h"
#include "game/battle/scene_root.h"
#include "game/battle/statistics.h"
#include "game/battle/the_game.h"
#include "game/combat/destructable.h"
#include "game/views/battle_view_model.h"
#include "game/views/stat_value_view_model.h"
#include "tests/game/reporting/event_lines.h"
#include "tests/support/world_test.h"

namespace {

/// An objective whose script and quest decide it, in a level of one tagged target, fought until it is judged.
class ObjectiveScript : public WorldTest {
protected:
    ObjectiveScript() {
        AddContent("Tags/Forts", "asset: QuestTag");
        // The argument may be a whole chain. Here the failing link reads check.failure -> end ->
        // close -> lost, while the graph below goes straight from check to lost and never enters
        // end.
        AddContent("Graphs/TestScript", Graph("end -> close -> lost"));
        // As in the battle, a lost objective's defeat is shown before the objective is ended.
        AddContent("Graphs/TestScriptShown", Graph("lost"));
        quests = &Spawn<QuestManager>("QuestManager");
        quests->Initialise();
    }

    /// The objective's loop, judged by its quest or result; `lost` is where a failure leads.
    static std::string Graph(std::string_view lost) {
        // Doubled braces come out of Format as single ones, and {0} is the only slot. Within obj
        // the listener and the tree run side by side. The tree leaves by ended whether it succeeds
        // or fails, so the verdict is left to check. The links from won and lost lead nowhere,
        // which keeps the final state active for Active() to read.
        return Format(R"(
            asset: StateDef
            class: TheGame
            m_disableGameObject: false
            states:
              find: TheGame+state_FindObjectives
              obj:
                class: TheGame+state_InitialiseObjective
                out: [ended]
                states: {{listen: TheGame+state_BattleListener, tick: TheGame+state_TickBehaviourTree}}
                links: ["in -> listen + tick", "tick.success, .failure -> out.ended", "listen.* -> none"]
              check: TheGame+state_CheckIfObjectiveComplete
              end: TheGame+state_EndObjective
              close: TheGame+state_CloseBehaviourTree
              won: TheGame+state_ButtonThru
              lost: TheGame+state_ButtonThru
            links:
              - in -> find -> obj
              - obj.ended -> check
              - check.success -> won
              - check.failure -> {0}
              - won, lost -> none
        )",
                      lost);
    }

    /// The level, with the objective's script as given and its quest made of `requirements`.
    /// `extra`: more objects of the level.
    void Play(std::string_view script, std::string_view requirements, std::string_view quest = "Quests/Fight",
              std::string_view extra = "") {
        // The 60 seconds given here are the maximum that the battle time row is later checked
        // against. Empty requirements give an empty list, so the quest has nothing of its own to
        // fulfil.
        Load<ObjectiveQuest>(std::string(quest),
                             Format("{{asset: ObjectiveQuest, Duration: 60, Requirements: [{0}]}}", requirements));
        // The slots are filled by number: {0} is the script node, {1} the quest path, {2} the
        // extra objects and {3} the tree component. The extra text is pasted in as it stands, so
        // its first line begins at the list's dash and its later lines must bring the full
        // indentation themselves.
        auto& root = Spawn<SceneRoot>(Format(R"(
            name: level
            components: [SceneRoot]
            children:
              - {{name: fort, components: [Destructable, QuestTagList: {{m_tagList: [Tags/Forts]}}]}}
              - name: objective
                components: [ObjectiveData: {{Objective: {1}, PlayerPath: ./route}}, {3}]
                children:
                  - name: route
                    components:
                      - WeighPointFollow: {{m_locomotionSettings: {{}}}}
                      - WeighPointGroup: {{m_pathPoints: [[0, 0, 0], [0, 0, 100]]}}
                  - {{components: [RootNode], children: [{0}]}}
              {2}
        )",
                                             script, quest, extra, tree));
        // The level is stepped and initialised before the game is spawned, so that the objective
        // is already there when the graph enters its first state, find. The two steps at the end
        // let the graph move on into obj.
        Step();
        root.Initialise();
        objective = Require(FindObjectNamed("objective")).GetComponent<ObjectiveData>();
        game =
            &Spawn<TheGame>(Format("{{name: game, components: [TheGame, StateMachine: {{m_rootState: {0}}}]}}", graph));
        Step(2);
    }
    // Reads the root machine's own active nodes only. While the objective is played this gives
    // "obj", not the names of listen and tick nested inside it.
    std::string Active() const {
        std::vector<std::string> names;
        const StateMachine& machine = Require(game->GetComponent<StateMachine>());
        for (const StateRef* node : machine.RootRef()->ActiveRefs()) names.push_back(node->Name());
        return Join(names, " ");
    }

    // It is pasted into the component list as text, so a test can add settings to the component.
    std::string tree = "BehaviourTree";  ///< The objective's tree component as written.
    // Path of one of the two graphs registered by the constructor.
    std::string graph = "Graphs/TestScript";
    Ref<QuestManager> quests;
    Ref<ObjectiveData> objective;
    Ref<TheGame> game;
};

// The wait of zero lets the tree succeed at once, yet obj stays active because the fort still
// stands. The level has one tagged fort, so felling it completes the quest, and the graph then
// goes through check to won.
TEST_F(ObjectiveScript, AFinishedScriptWaitsForItsQuestWhoseCompletionWinsTheObjective) {
    Play("{components: [WaitAction: {m_waitDuration: 0}]}",
         "RequirementDestroyDestructables: {TagsToDestroy: [Tags/Forts], QuantityToDestroy: -1}");
    StepSeconds(2);
    EXPECT_EQ(objective->Flow()->Root()->Result(), Kestrune::BT::NodeResult::Success);
    EXPECT_EQ(Active(), "obj") << "the script is done, the quest is not";
    Require(Require(FindObjectNamed("fort")).GetComponent<Destructable>()).TestDestruct();
    Step(3);
    EXPECT_EQ(objective->Objective->State(), QuestState::Complete);
    EXPECT_EQ(game->BattleResult(), ObjectiveResult::Success);
    EXPECT_EQ(Active(), "won");
}

TEST_F(ObjectiveScript, ALostObjectiveStaysLostWhenItsLastTargetFallsWhileTheDefeatIsShown) {
    // With this graph the defeat is on screen while the objective has not been ended, which is the
    // moment the late hit has to arrive in.
    graph = "Graphs/TestScriptShown";
    Play("{components: [SetObjectiveStateAction: {m_desiredResult: Failed_OutOfTime}]}",
         "RequirementDestroyDestructables: {TagsToDestroy: [Tags/Forts], QuantityToDestroy: -1}");
    Step(3);
    // The rest only means something once the defeat is shown, so the test stops here if another
    // state is active.
    ASSERT_EQ(Active(), "lost");
    // A ball still in flight when the route ran out.
    Require(Require(FindObjectNamed("fort")).GetComponent<Destructable>()).TestDestruct();
    Step(3);
    EXPECT_EQ(objective->Objective->State(), QuestState::Active) << "the defeat shown is what counts";
    EXPECT_EQ(game->BattleResult(), ObjectiveResult::Failed_OutOfTime);
}

// With no requirements the quest cannot decide anything, so the result set by the script does.
// Success leads to won and completes the quest; Failed_General leads to lost and leaves the quest
// active.
TEST_F(ObjectiveScript, WithoutRequirementsTheScriptsResultDecidesTheObjectiveAndCompletesItsQuestOnAWin) {
    const struct {
        std::string_view result;
        std::string_view end;
        QuestState quest;
    } cases[] = {{"Success", "won", QuestState::Complete}, {"Failed_General", "lost", QuestState::Active}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.result);
        // Play finds its objects by name, so the level and game of the previous case must be gone
        // before the next are spawned. In the first round neither exists and the null check skips
        // them.
        for (std::string_view old : {"level", "game"})
            if (GameObject* object = FindObjectNamed(old)) DestroyNow(object);
        // Each case has a quest path of its own, so the second does not begin with the quest that
        // the first one completed.
        Play(Format("{{components: [SetObjectiveStateAction: {{m_desiredResult: {0}}}]}}", each.result), "",
             Format("Quests/{0}", each.result));
        Step(3);
        EXPECT_EQ(Active(), each.end);
        EXPECT_EQ(objective->Objective->State(), each.quest);
    }
}

TEST_F(ObjectiveScript, TheLevelsBonusAddsUpWhatThePlayedObjectivesEarnedAndNothingForOneNotPlayed) {
    Play("{components: [WaitAction: {m_waitDuration: -1}]}",
         "RequirementDestroyDestructables: {TagsToDestroy: [Tags/Forts], QuantityToDestroy: -1}", "Quests/Fight",
         R"(- name: objective_later
                components: [ObjectiveData: {PlayerPath: ./route}]
                children:
                  - name: route
                    components:
                      - WeighPointFollow: {m_locomotionSettings: {}}
                      - WeighPointGroup: {m_pathPoints: [[0, 0, 0], [0, 0, 100]]})");
    ASSERT_EQ(CountOf(game->Objectives()), 2);
    // There is a slot for each objective from the start, but the slot of one not yet played is
    // null. The count is asserted because the next line indexes the second slot.
    ASSERT_EQ(CountOf(Require(TheGame::LevelStats()).ObjectiveStats()), 2);
    EXPECT_FALSE(Require(TheGame::LevelStats()).ObjectiveStats()[1]) << "the later objective has not been played";
    Statistics& stats = Require(TheGame::ObjectiveStats());
    // Three hits of four shots are 75 percent and earn 75, while the 40 of 100 pillaged count as
    // the amount itself, 40.
    stats.Shots = {3, 4};
    stats.SecondaryPiliged = {40, 100};
    // Only this objective has been played, so its own bonus must equal the sum for the level.
    const BonusData one = objective->CalculateBonuses(stats);
    const BonusData sum = game->LevelBonus();
    EXPECT_EQ(sum.Shots, 75);
    EXPECT_EQ(sum.PiligedSecondary, 40);
    EXPECT_EQ(sum.TotalSecondary(), one.TotalSecondary());
    EXPECT_FALSE(sum.DoubleRewards);
}

TEST_F(ObjectiveScript, TheLastBattleFillsItsRowsAndTotalsFromTheRunningObjective) {
    // This part has to come before Play, while there is no game to read from.
    BattleViewModel battle;
    battle.SetRewardSecondary(9);
    battle.UpdateData({});
    EXPECT_EQ(battle.RewardSecondary(), 9) << "no battle yet: nothing changes";

    Play("{components: [WaitAction: {m_waitDuration: -1}]}",
         "RequirementDestroyDestructables: {TagsToDestroy: [Tags/Forts], QuantityToDestroy: -1}");
    StepSeconds(2.5f);
    Statistics& stats = Require(TheGame::ObjectiveStats());
    stats.PrimaryPiliged = {3, 5};
    stats.SecondaryPiliged = {40, 100};
    stats.Shots = {1, 2};
    stats.Thrown = {1, 5};
    stats.Damage = {7, 10};
    stats.Destruction = {1, 1};
    battle.DoubleRewards = true;
    // The battle is still running and has no result yet, so the one the view model explains is set
    // by hand.
    battle.SetResult(ObjectiveResult::Failed_Sunk);
    battle.UpdateData({});

    // Packs a row as value, maximum, percentage and bonus, so that one comparison covers all four.
    const auto row = [](const StatValueViewModel& row) {
        return std::array{row.Value(), row.Maximum(), row.Percentage(), row.Bonus()};
    };
    // For the primary loot the bonus is the amount taken, 3, and not the 60 percent. The shots,
    // throws, damage and destruction rows earn their percentage instead.
    EXPECT_EQ(row(*battle.PrimaryPiliged()), (std::array{3, 5, 60, 3}));
    EXPECT_EQ(row(*battle.SecondaryPiliged()), (std::array{40, 100, 40, 40}));
    EXPECT_EQ(row(*battle.Shots()), (std::array{1, 2, 50, 50}));
    EXPECT_EQ(row(*battle.Throws()), (std::array{1, 5, 20, 20}));
    EXPECT_EQ(row(*battle.Damage()), (std::array{7, 10, 70, 70}));
    EXPECT_EQ(row(*battle.Destruction()), (std::array{1, 1, 100, 100}));
    // The time is read from the game because the steps in Play count as well. The share uses the
    // uncut time: at 2.5 seconds it is 250 / 60, cut to 4, where whole seconds would give 3. The
    // row would then be 2, 60, 4 and 58.
    const int elapsed = static_cast<int>(game->ObjectiveTime());
    const int share = static_cast<int>(game->ObjectiveTime() * 100 / 60);
    EXPECT_EQ(row(*battle.BattleTime()), (std::array{elapsed, 60, share, 60 - elapsed}));
    EXPECT_EQ(battle.RewardPrimary(), 0) << "no level, no award";
    EXPECT_EQ(battle.TotalPrimary(), 3);
    // Adds the bonuses of all rows but the primary one. With 2 whole seconds elapsed this is 280 +
    // 58 = 338.
    EXPECT_EQ(battle.TotalSecondary(), 40 + 50 + 20 + 70 + 100 + 60 - elapsed);
    EXPECT_TRUE(battle.EnableReplay());
    EXPECT_TRUE(battle.EnableContinue());
    EXPECT_EQ(battle.FailureReason(), "id_reason_sunk");
    // It was set to true before the update, so this shows that UpdateData clears it.
    EXPECT_FALSE(battle.DoubleRewards);
}

TEST_F(ObjectiveScript, ATreeThatAsksForItReportsEachNodeItStartsAndStopsWithItsDepthAndResult) {
    EventLines heard;
    // Added before Play so that the first node's start is heard. The list is shared and holds a
    // pointer to a local, so the logger must be removed again before the test returns.
    AnalyticManager::Loggers().push_back(&heard);
    tree = "BehaviourTree: {m_logAnalyticEvents: true}";
    Play(
        "{name: shout, components: [SequenceNode], children: [{name: hush, components: [WaitAction: {m_waitDuration: "
        "0}]}]}",
        "RequirementDestroyDestructables: {TagsToDestroy: [Tags/Forts], QuantityToDestroy: -1}");
    StepSeconds(1);
    AnalyticManager::RemoveLogger(&heard);
    std::vector<std::string> nodes;
    // Other events may reach the logger too, so only the node lines are kept.
    for (const std::string& line : heard.lines)
        if (line.find("gameNode") != std::string::npos) nodes.push_back(line);
    // The lines nest: the sequence starts before its child and stops after it. Depth counts from 1
    // at the first node below the root, and the root itself has no line.
    EXPECT_EQ(nodes, (std::vector<std::string>{
                         "255 gameNodeStart missionName= nodeName=shout nodeDepth=1",
                         "255 gameNodeStart missionName= nodeName=hush nodeDepth=2",
                         "255 gameNodeStop missionName= nodeName=hush nodeDepth=2 nodeResult=Success",
                         "255 gameNodeStop missionName= nodeName=shout nodeDepth=1 nodeResult=Success",
                     }));
}

}  // namespace
