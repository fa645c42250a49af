/*
 * Drives `TheGame` with small state graphs written as text and checks how it loads and unloads
 * scenes, finds objectives and opens the performance scene. Scenes, quests and graphs are
 * registered as content first; a test then spawns the game with a graph and steps until the node
 * called "played" is active, where a button state holds it. Progress through a graph is read from
 * the names of its active nodes, so the names in the text and in the expectations must agree.
 * Loaded scenes, the scene root and the level's statistics are reached through statics.
 */
#include "engine/assets/scene_loading.h"
#include "framework/core/states/state_machine.h"
#include "game/battle/objectives/objective_data.h"
#include "game/battle/scene_root.h"
#include "game/battle/statistics.h"
#include "game/battle/the_game.h"
#include "game/campaign/island_data.h"
#include "game/campaign/level_quest.h"
#include "tests/support/world_test.h"

namespace {

/// A battle that loads a level, waits, unloads it and waits again, as often as the test lets it go on.
class LevelLoading : public WorldTest {
protected:
    LevelLoading() {
        AddContent("Scenes/TestIsland", "objects: [{name: rocks}, {name: palms}]");
        // The scene has two roots and only the first carries a `SceneProxy`, which is what lets a
        // test tell the part that is kept from the part that is dropped.
        AddContent("Scenes/TestLevel", R"(
            objects:
              - {name: level, components: [SceneRoot: {m_levelQuest: Quests/TestLevel}, SceneProxy],
                 children: [{name: target, components: [Destructable]}]}
              - {name: scenery})");
        AddContent("Quests/TestIsland", "asset: IslandData\nm_sceneName: TestIsland");
        // Loaded last, because the quest refers to the island's asset by path.
        level =
            &Load<LevelQuest>("Quests/TestLevel", "asset: LevelQuest\nIsland: Quests/TestIsland\nSceneName: TestLevel");
        // The links form a ring. Its two button states hold it still, once with the level loaded
        // and once with it gone, so that both conditions can be examined.
        AddContent("Graphs/TestLoading", R"(
            asset: StateDef
            class: TheGame
            m_disableGameObject: false
            states: {load: TheGame+state_LoadLevel, played: TheGame+state_ButtonThru,
                     unload: TheGame+state_UnLoadLevel, between: TheGame+state_ButtonThru}
            links: [in -> load -> played -> unload -> between -> load])");
    }
    // A null `chosen` leaves the game without a quest, so that it has to take one from a scene
    // already open.
    void Start(LevelQuest* chosen) {
        game = &Spawn<TheGame>("components: [TheGame, StateMachine: {m_rootState: Graphs/TestLoading}]");
        game->SetLevel(chosen);
        machine = game->GetComponent<StateMachine>();
    }
    std::string Active() const {
        std::vector<std::string> names;
        for (const StateRef* node : machine->RootRef()->ActiveRefs()) names.push_back(node->Name());
        return Join(names, " ");
    }
    // Asks the first active node to leave, so a single node should be active. Two steps are enough
    // to get from "played" through the unloading to "between".
    void GoOn() {
        Require(machine->RootRef()->ActiveRefs().at(0)).RequestExit("exit");
        Step(2);
    }

    Ref<LevelQuest> level;
    Ref<TheGame> game;
    Ref<StateMachine> machine;
};

TEST_F(LevelLoading, EveryBattleLoadsTheIslandAndTheLevelAndTakesBothAwayAgain) {
    Start(level);
    std::optional<int> objects;
    for (int battle = 1; battle <= 3; ++battle) {
        ASSERT_TRUE(StepUntil([&] { return Active() == "played"; })) << battle;
        ASSERT_TRUE(Scenes::Find("TestIsland") && Scenes::Find("TestLevel")) << battle;
        EXPECT_EQ(Scenes::Active().Name(), "TestLevel");
        EXPECT_TRUE(FindObjectNamed("rocks") && FindObjectNamed("target"));
        // Only the proxy's root of the level survives.
        EXPECT_FALSE(FindObjectNamed("scenery"));
        EXPECT_EQ(Require(SceneRoot::Instance()).Destructables().size(), 1u);
        GoOn();
        EXPECT_EQ(Active(), "between");
        EXPECT_FALSE(Scenes::Find("TestIsland") || Scenes::Find("TestLevel")) << battle;
        EXPECT_FALSE(game->LevelProxy());
        // The yardstick is taken after the first unloading, so the first comparison is trivially
        // true; an object left behind by the second or third battle would raise the count.
        if (!objects) objects = CountSceneObjects();
        EXPECT_EQ(CountSceneObjects(), *objects) << battle;
        GoOn();
    }
}

TEST_F(LevelLoading, ALevelSceneThatIsOpenAlreadyIsAdoptedAndItsIslandStillLoaded) {
    Scenes::SetActive(Require(Scenes::LoadNow("TestLevel", LoadMode::Additive)));
    Step();
    Start(nullptr);
    ASSERT_TRUE(StepUntil([&] { return Active() == "played"; }));
    // Nothing was chosen, but the root of the open scene names this quest in `m_levelQuest`.
    EXPECT_EQ(game->Level(), level.Get());
    EXPECT_TRUE(Scenes::Find("TestIsland"));
    // A count of one shows that the open scene was taken over and not loaded a second time beside
    // itself.
    EXPECT_EQ(std::ranges::count_if(Scenes::Loaded(), [](const Scene* scene) { return scene->Name() == "TestLevel"; }),
              1);
    GoOn();
    EXPECT_FALSE(Scenes::Find("TestLevel"));
}

TEST_F(LevelLoading, OnlyObjectivesWithARouteArePlayedInTheOrderOfTheirNames) {
    AddContent("Graphs/TestObjectives", R"(
        asset: StateDef
        class: TheGame
        m_disableGameObject: false
        states: {find: TheGame+state_FindObjectives, played: TheGame+state_ButtonThru}
        links: [in -> find -> played])");
    // The children are out of order on purpose: b_second stands before a_first, which is also
    // inactive and must still be found. Having no `PlayerPath`, c_unrouted is left out.
    Spawn(R"(
        components: [SceneRoot: {m_levelQuest: Quests/TestLevel}]
        children:
          - {name: route, components: [WeighPointFollow, WeighPointGroup]}
          - {name: b_second, components: [ObjectiveData: {PlayerPath: ../route}]}
          - {name: c_unrouted, components: [ObjectiveData]}
          - {name: a_first, active: false, components: [ObjectiveData: {PlayerPath: ../route}]})");
    game = &Spawn<TheGame>("components: [TheGame, StateMachine: {m_rootState: Graphs/TestObjectives}]");
    Step();
    std::vector<std::string> names;
    for (const Ref<ObjectiveData>& objective : game->Objectives()) names.push_back(objective->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"a_first", "b_second"}));
    EXPECT_EQ(Require(TheGame::LevelStats()).ObjectiveStats().size(), 2u);
    EXPECT_EQ(Require(game->CurrentObjectiveData()).Name(), "a_first");
}

TEST_F(LevelLoading, ThePerformanceSceneLoadsBelowTheController) {
    AddContent("Scenes/performance_test", "objects: [{name: bench, components: [SceneProxy]}]");
    AddContent("Graphs/TestPerformance", R"(
        asset: StateDef
        class: TheGame
        m_disableGameObject: false
        states: {load: TheGame+state_LoadPerformanceTest, played: TheGame+state_ButtonThru}
        links: [in -> load -> played])");
    game = &Spawn<TheGame>("components: [TheGame, StateMachine: {m_rootState: Graphs/TestPerformance}]");
    machine = game->GetComponent<StateMachine>();
    ASSERT_TRUE(StepUntil([&] { return Active() == "played"; }));
    // The scene's root ends up as a child of the game's own object.
    EXPECT_EQ(Require(FindObjectNamed("bench")).GetTransform().Parent(), &game->GetTransform());
}

}  // namespace
