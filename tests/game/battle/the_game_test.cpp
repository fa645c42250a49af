/*
 * Runs the battle's main component through its life: start and end of its clock, pauses, rewards,
 * results, audio and the sea that follows the player. The fixture builds one TheGame from test
 * prefabs and steps a frame, and some tests replace it with one set up differently. Much of this
 * depends on time, so the tests step frames or seconds between a call and its check. The time
 * scale is global state, which the fixture puts back at the end.
 */
#include "game/battle/the_game.h"

#include "engine/input/input.h"
#include "framework/core/states/state_machine.h"
#include "framework/motion/steering/follow_handler.h"
#include "game/campaign/tutorial_manager.h"
#include "game/combat/effects/particle_manager.h"
#include "game/combat/ship_manager.h"
#include "game/items/equipment_items.h"
#include "tests/support/world_test.h"

namespace {

class TheGameTest : public WorldTest {
protected:
    TheGameTest() {
        // The prefabs are added before the spawn, because the component's text refers to them by
        // path.
        AddContent("Prefabs/TestInGameAudio", "name: in_game_audio");
        AddContent("Prefabs/TestLevelAudio", "name: level_audio");
        AddContent("Prefabs/TestParticles", "name: particles\ncomponents: [ParticleManager]");
        game = &Spawn<TheGame>(R"(
            components:
              - TheGame: {m_inGameAudioPrefab: Prefabs/TestInGameAudio, m_defaultLevelAudioPrefab: Prefabs/TestLevelAudio,
                          m_particleManagerResource: Prefabs/TestParticles})");
        Step();
    }
    // A test may end with the clock stopped, and the scale would otherwise carry over into the
    // next test.
    ~TheGameTest() override { Time::SetScale(1); }

    // Tests that need another setup point this at a TheGame of their own.
    Ref<TheGame> game;
};

TEST_F(TheGameTest, APauseRemembersTheTimeScaleThatItStopsAndAResumeRestoresAPositiveOne) {
    // A resume with no pause before it must leave the scale at 1.
    game->SetGamePaused(false);
    EXPECT_EQ(Time::Scale(), 1);
    // Half speed tells a restored scale apart from one that is simply set back to 1.
    Time::SetScale(0.5f);
    game->RequestPause(true);
    EXPECT_TRUE(game->GamePaused());
    EXPECT_EQ(Time::Scale(), 0);
    game->RequestPause(false);
    EXPECT_EQ(Time::Scale(), 0.5f);
    // The second pause remembers the stopped clock, which cannot be restored.
    game->SetGamePaused(true);
    game->SetGamePaused(true);
    game->SetGamePaused(false);
    EXPECT_FALSE(game->GamePaused());
    // The remembered scale is 0 by now. It is not positive, so the resume falls back to 1 and does
    // not leave the game frozen.
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(TheGameTest, TheFirstEndTimeStoredSinceAResetStands) {
    game->ResetBattleTimer();
    EXPECT_TRUE(game->ObjectiveTimePaused());
    EXPECT_TRUE(game->RequestBattleStart());
    EXPECT_FALSE(game->ObjectiveTimePaused());
    StepSeconds(1);
    game->StoreObjectiveCompleteTime();
    const float first = game->ObjectiveEndTime();
    EXPECT_TRUE(game->ObjectiveTimePaused());
    StepSeconds(1);
    game->StoreObjectiveCompleteTime();
    // A whole second lies between the two calls, so a second store that took effect would show.
    EXPECT_EQ(game->ObjectiveEndTime(), first);
    game->ResetBattleTimer();
    StepSeconds(1);
    game->StoreObjectiveCompleteTime();
    // A reset lets a new end time be stored, but does not set the clock back to zero: two runs of
    // one second have passed since the first store. The tolerance leaves room for the length of a
    // frame.
    EXPECT_NEAR(game->ObjectiveEndTime() - first, 2, 0.05);
}

TEST_F(TheGameTest, EachBattleStartPutsABoatBackAtItsStartSnapshot) {
    const auto& boat = Spawn<FollowHandler>(R"(
        children:
          - WeighPointFollow: {m_locomotionSettings: {m_turnSmoothing: 30}}
            name: route
            components: [WeighPointGroup: {m_radius: 15, m_pathPoints: [[0, 0, 0], [0, 0, 100], [100, 0, 100]]}]
          - FollowHandler: {m_auto: true, m_follow: $route, m_snapshot: 3}
    )");
    Step();
    const Vector3 start = boat.Snapshot().value().position;
    // The start lies well away from the origin, where the route begins, so a boat put back to the
    // route's first point would fail the check below.
    ASSERT_GT(start.z, 10);
    // Two rounds, since the snapshot must still be intact after it has been used once.
    for (int battle = 0; battle < 2; ++battle) {
        StepSeconds(1);
        // Makes sure that the boat has really left its start; otherwise the check after the
        // restart would prove nothing.
        ASSERT_GT(Distance(boat.position(), start), 5) << battle;
        game->RequestBattleStart();
        EXPECT_THAT(boat.position(), IsWithin(1e-3f, start)) << battle;
    }
}

TEST_F(TheGameTest, ARewardArrivesOnALaterFrameAndNotWhileTheGameIsPaused) {
    auto& crew = Load<CrewItem>("Data/TestCrew", "asset: CrewItem");
    game->RewardItem(crew, 0);
    // Even with a delay of 0 the reward is not there in the frame that asks for it.
    EXPECT_TRUE(game->RewardItems().empty());
    Step(2);
    EXPECT_EQ(game->RewardItems().size(), 1u);

    game->SetGamePaused(true);
    game->RewardItem(crew, 0.5f);
    // Four times the delay of half a second, and still no reward, because the game is paused.
    StepSeconds(2);
    EXPECT_EQ(game->RewardItems().size(), 1u);
    game->SetGamePaused(false);
    // A little more than the delay, now that the game runs again. The reward asked for during the
    // pause was held back, not lost.
    StepSeconds(0.6f);
    EXPECT_EQ(game->RewardItems().size(), 2u);
}

TEST_F(TheGameTest, LosingTheFocusTellsTheBattleOnceAndRegainingItTellsNothing) {
    int pauses = 0;
    game->OnDevicePause.Add(this, [&] { ++pauses; });
    InputFeed::SetFocus(false);
    // Two frames without focus, so that a notice sent on each frame would count as 2.
    Step(2);
    EXPECT_EQ(pauses, 1);
    InputFeed::SetFocus(true);
    Step(2);
    EXPECT_EQ(pauses, 1);
}

TEST_F(TheGameTest, AResultIsOverwrittenAndAnnouncedEachTime) {
    std::vector<ObjectiveResult> heard;
    game->OnBattleResultSet.Add(this, [&](ObjectiveResult result) { heard.push_back(result); });
    game->SetBattleResult(ObjectiveResult::Failed_Sunk);
    game->SetBattleResult(ObjectiveResult::Success);
    EXPECT_EQ(game->BattleResult(), ObjectiveResult::Success);
    // The second result replaces the first, but listeners hear both, in the order they were set.
    EXPECT_EQ(heard, (std::vector{ObjectiveResult::Failed_Sunk, ObjectiveResult::Success}));
}

TEST_F(TheGameTest, ABattleOwnsItsAudioAndParticlesFromEntryToExit) {
    // Counted before the battle is entered, so that the last check finds any object that the exit
    // leaves behind.
    const int before = CountSceneObjects();
    game->Enter();
    Step();
    ASSERT_TRUE(game->InGameAudioObject() && game->LevelAudioObject() && game->BattleParticles());
    EXPECT_EQ(game->LevelAudioObject()->Name(), "level_audio");
    EXPECT_EQ(&ParticleManager::Instance(), game->BattleParticles());
    game->Exit();
    Step();
    EXPECT_FALSE(game->InGameAudioObject() || game->LevelAudioObject() || game->BattleParticles());
    EXPECT_EQ(CountSceneObjects(), before);
}

TEST_F(TheGameTest, TheLevelsOwnAudioComesFirstThenTheFirstEntryOfItsKindThenTheDefault) {
    AddContent("Prefabs/TestHarbourAudio", "name: harbour_audio");
    AddContent("Prefabs/TestBattleAudio", "name: battle_audio");
    // The first Plunder entry has no prefab and the second has one. The search must stop at the
    // first entry of the level's kind, so Plunder ends with the default and not with battle_audio.
    // Targets has no entry and gets the default too.
    game = &Spawn<TheGame>(R"(
        components:
          - TheGame:
              m_defaultLevelAudioPrefab: Prefabs/TestLevelAudio
              m_defaultAudioPerLevelType:
                - {levelType: Plunder}
                - {levelType: Plunder, audioPrefab: Prefabs/TestBattleAudio}
                - {levelType: ShipBattle, audioPrefab: Prefabs/TestBattleAudio})");
    const struct {
        std::string_view level, audio;
    } cases[] = {{"Category: ShipBattle", "battle_audio"},
                 {"Category: ShipBattle\nm_levelAudioPrefab: Prefabs/TestHarbourAudio", "harbour_audio"},
                 {"Category: Plunder", "level_audio"},
                 {"Category: Targets", "level_audio"}};
    // Gives each case a quest path of its own.
    int levels = 0;
    for (const auto& each : cases) {
        game->SetLevel(
            &Load<LevelQuest>(Format("Quests/Level{0}", levels++), Format("asset: LevelQuest\n{0}", each.level)));
        game->Enter();
        EXPECT_EQ(Require(game->LevelAudioObject()).Name(), each.audio) << each.level;
        game->Exit();
    }
}

TEST_F(TheGameTest, OnlyABattleEnteredAsTheTutorialKeepsTheTutorialsFrontEnd) {
    auto& tutorial = Spawn<TutorialManager>("components: [TutorialManager]");
    for (const std::string_view entry : {"tutorial", "enter"}) {
        // Each graph differs in the port its link leads to, so the state machine enters the same
        // battle once through tutorial and once through enter.
        const std::string graph = Format("Graphs/Test_{0}", entry);
        AddContent(graph,
                   Format("asset: StateDef\nm_disableGameObject: false\n"
                          "states: {{battle: {{class: TheGame, in: [enter, tutorial], m_disableGameObject: false}}}}\n"
                          "links: [in -> battle.{0}]",
                          entry));
        // The flag starts as the opposite of what is expected: true before the tutorial entry,
        // which must make it false, and false before the normal entry, which must make it true. A
        // battle that left it alone would fail both times.
        tutorial.SetSkipTutorialFE(entry == "tutorial");
        Spawn(Format("components: [TheGame, StateMachine: {{m_rootState: {0}}}]", graph));
        Step();
        EXPECT_EQ(tutorial.SkipTutorialFE(), entry != "tutorial") << entry;
    }
}

TEST_F(TheGameTest, TheSeaKeepsUnderThePlayerShipAtSeaLevel) {
    // Starts below sea level, so that the last check can tell a height set to 0 from one left as
    // it was.
    GameObject& sea = Spawn("tag: Sea\nposition: [0, -3, 0]");
    game = &Spawn<TheGame>("components: [TheGame]");
    game->Execute();
    Ship& ship = Spawn<Ship>("components: [Ship]\nposition: [40, 2, -15]");
    // A ship is in the scene by now, but it is not the player's, so the sea must stay where it is.
    game->Execute();
    EXPECT_EQ(sea.GetTransform().Position(), Vector3(0, -3, 0));
    ShipManager::Instance().SetPlayerShip(&ship);
    game->Execute();
    // x and z come from the ship. The height is 0, neither the ship's 2 nor the sea's former -3.
    EXPECT_EQ(sea.GetTransform().Position(), Vector3(40, 0, -15));
}

}  // namespace
