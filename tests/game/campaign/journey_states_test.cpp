/*
 * Runs the journey manager's flow states in small graphs and checks which way they leave. Ask
 * opens a scene, spawns the quest, game and journey managers and then a state machine whose play
 * state either chooses a level or gives up. The tests prepare the first quest before Ask and look
 * at the game and the quest manager after it. The last test drives the location state in a graph
 * of its own.
 */
#include "engine/assets/scene_loading.h"
#include "framework/core/states/state_machine.h"
#include "framework/scripting/quests/quest_manager.h"
#include "game/battle/the_game.h"
#include "game/campaign/journey_manager.h"
#include "game/campaign/level_quest.h"
#include "tests/support/world_test.h"

namespace {

class JourneyStates : public WorldTest {
protected:
    JourneyStates() {
        AddContent("Scenes/01-Core", "objects: [{name: core}]");
        AddContent("Scenes/TestLevel",
                   "objects: [{name: level, components: [SceneRoot: {m_levelQuest: Quests/open}]}]");
        AddContent("Quests/open", "asset: LevelQuest");
        AddContent("Quests/earlier", "asset: Quest");
        first = &Load<LevelQuest>("Quests/first", "asset: LevelQuest");
    }
    /// The answer of the play state, and the level it chose.
    std::string Ask(std::string_view scene) {
        // The scene has to be active before the machine runs, since the play state's choice
        // depends on it.
        Scenes::SetActive(Require(Scenes::LoadNow(scene, LoadMode::Additive)));
        Spawn("components: [QuestManager: {m_rootQuest: Quests/first}]");
        game = &Spawn<TheGame>("components: [TheGame]");
        Spawn("components: [JourneyManager]");
        // The two states of the game behind yes and no only serve as places to rest: the name of
        // the one that is active tells which exit was taken.
        AddContent("Graphs/TestJourney", R"(
            asset: StateDef
            states: {play: JourneyManager+state_PlayLevel, yes: TheGame+state_EndBattleListener,
                     no: TheGame+state_SelectBattleEndCamera}
            links: [in -> play, play.yes -> yes, play.no -> no])");
        machine = &Spawn<StateMachine>("components: [StateMachine: {m_rootState: Graphs/TestJourney}]");
        Step(3);
        return machine->RootRef()->ActiveRefs().empty() ? "" : machine->RootRef()->ActiveRefs()[0]->Name();
    }

    Ref<LevelQuest> first;
    // Set by Ask, so the game and the machine are null until it has run.
    Ref<TheGame> game;
    Ref<StateMachine> machine;
};

TEST_F(JourneyStates, AFirstStartPlaysTheCampaignsFirstLevelWhenItIsActiveAndNeedsNothingBefore) {
    first->SetState(QuestState::Active);
    EXPECT_EQ(Ask("01-Core"), "yes");
    EXPECT_EQ(game->Level(), first.Get());
    EXPECT_FALSE(game->TestMode());
}

TEST_F(JourneyStates, AFirstLevelThatWaitsForAnotherIsNotPlayedAtOnce) {
    // The quest waited for is never completed, so being Active is not enough for the first level
    // to be played.
    first->Dependancies.push_back({Resources::Load<Quest>("Quests/earlier"), QuestState::Complete});
    first->SetState(QuestState::Active);
    EXPECT_EQ(Ask("01-Core"), "no");
    EXPECT_EQ(game->Level(), nullptr);
}

TEST_F(JourneyStates, ALevelSceneOpenedOnItsOwnIsPlayedInTestModeWithItsQuestsPolled) {
    EXPECT_EQ(Ask("TestLevel"), "yes");
    // The level comes from the SceneRoot in the opened scene and not from the quest manager's
    // root, which is still Quests/first.
    EXPECT_EQ(game->Level(), Resources::Load<LevelQuest>("Quests/open"));
    EXPECT_TRUE(game->TestMode());
    EXPECT_TRUE(QuestManager::Instance().Initialised()) << "or its objectives' quests never complete";
}

TEST_F(JourneyStates, AFirstStartLeavesTheQuestsToTheStartUp) {
    first->SetState(QuestState::Active);
    Ask("01-Core");
    EXPECT_FALSE(QuestManager::Instance().Initialised());
}

TEST_F(JourneyStates, TheLocationIsTakenByNameInAnyCaseAndAnUnknownNameStopsTheFlow) {
    JourneyManager& journey = Spawn<JourneyManager>("components: [JourneyManager]");
    AddContent("Graphs/TestLocations", R"(
        asset: StateDef
        states:
          tavern: {state: JourneyManager+state_SetJourneyLocation, data: {name: tAVERN}}
          lost: {state: JourneyManager+state_SetJourneyLocation, data: {name: Atlantis}}
        links: [in -> tavern -> lost, lost -> none])");
    Spawn("components: [StateMachine: {m_rootState: Graphs/TestLocations}]");
    Step();
    // The unknown name reports an error and leaves the location as the earlier state set it.
    EXPECT_EQ(journey.CurrentLocation(), JourneyLocation::Tavern);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Atlantis")));
}

}  // namespace
