/*
 * Checks which hull the fleet gives the player and when a ship is built or kept, partly through a
 * controller whose graph loops between building a ship and waiting. The fixture lays down the
 * level and the fleet, and Start() runs the controller into its first wait. Tests then let "wait"
 * exit for another pass, or call the fleet directly without a controller.
 */
#include "framework/core/states/state_machine.h"
#include "game/battle/the_game.h"
#include "game/campaign/level_quest.h"
#include "game/combat/ship_manager.h"
#include "game/items/faction.h"
#include "game/items/ship_item.h"
#include "game/items/ship_loadout.h"
#include "tests/support/world_test.h"

namespace {

/// A battle that only builds the player ship, each time the test lets it go round.
class BattleShip : public WorldTest {
protected:
    // The tier is reached from the level by way of island, location and faction, each asset naming
    // the next by its path.
    BattleShip() {
        MountGameContent();
        AddContent("Data/TestFaction", "asset: Faction\nTier: Tier2");
        AddContent("Quests/TestLocation", "asset: LocationQuest\nm_faction: Data/TestFaction");
        AddContent("Quests/TestIsland", "asset: IslandData\nm_location: Quests/TestLocation");
        level = &Load<LevelQuest>("Quests/TestLevel", "asset: LevelQuest\nIsland: Quests/TestIsland");
        // "wait" holds until its exit is requested, so one request gives one more pass through
        // "ship".
        AddContent("Graphs/TestShip", R"(
            asset: StateDef
            class: TheGame
            m_disableGameObject: false
            states: {ship: TheGame+state_CreateShip, wait: TheGame+state_ButtonThru}
            links: [in -> ship -> wait -> ship])");
        // The defaults stand in tier order, so the Tier2 faction above leads to the second,
        // swift_t2.
        fleet = &Spawn<ShipManager>(R"(
            components:
              - ShipManager: {m_defaultPlayerShipsByTier: [Data/ItemData/Items/Ships/hawk_t1,
                                                           Data/ItemData/Items/Ships/swift_t2]})");
    }
    // The level is set before the step, so that the first ship already takes its hull from the
    // level's tier.
    void Start() {
        game = &Spawn<TheGame>("components: [TheGame, StateMachine: {m_rootState: Graphs/TestShip}]");
        game->SetLevel(level);
        Step();
    }
    // Gives an empty string while there is no loadout or no ship item in it, so a failed build
    // shows as a wrong name.
    std::string Hull() const {
        const auto& loadout = fleet->BattleLoadout();
        return loadout && loadout->ShipItem() ? loadout->ShipItem()->Name() : "";
    }

    Ref<LevelQuest> level;
    Ref<ShipManager> fleet;
    Ref<TheGame> game;
};

TEST_F(BattleShip, TestModeSailsTheDefaultHullOfTheLevelsTierAndEachPassBuildsANewShip) {
    std::vector<Ship*> created;
    fleet->OnCreateShip.Add(this, [&](Ship* ship) { created.push_back(ship); });
    Start();
    EXPECT_EQ(Hull(), "swift_t2") << "without test mode or a loadout, still the default of the level's tier";
    Ship* first = fleet->PlayerShip();
    ASSERT_TRUE(first && first->IsPlayer());
    EXPECT_EQ(game->PlayerShip(), first);

    game->SetTestMode(true);
    Require(game->GetComponent<StateMachine>()->RootRef()->GetStateReference("wait")).RequestExit("exit");
    Step();
    EXPECT_EQ(Hull(), "swift_t2");
    EXPECT_NE(fleet->PlayerShip(), first);
    EXPECT_EQ(game->PlayerShip(), fleet->PlayerShip());
    // Two ships were announced but one is left in the scene: the second pass also removed the
    // first ship.
    EXPECT_EQ(created.size(), 2u);
    EXPECT_EQ(FindObjectsOfType<Ship>().size(), 1u);
}

TEST_F(BattleShip, AskingForThePlayerShipAgainBuildsNoSecondOneAndAnEnemyIsBuiltFromItsHull) {
    std::vector<Ship*> created, removed;
    fleet->OnCreateShip.Add(this, [&](Ship* ship) { created.push_back(ship); });
    fleet->OnRemoveShip.Add(this, [&](Ship* ship) { removed.push_back(ship); });
    fleet->RemovePlayerShip();
    EXPECT_EQ(removed, std::vector<Ship*>{nullptr}) << "told of no ship, and nothing else happens";

    Ship* first = fleet->CreatePlayerShip(nullptr);
    ASSERT_TRUE(first);
    EXPECT_EQ(fleet->CreatePlayerShip(nullptr), first);
    // The event is raised for the second request too, with the same ship, so listeners must not
    // take it as proof of a new one.
    EXPECT_EQ(created, (std::vector<Ship*>{first, first}));
    EXPECT_EQ(Hull(), "hawk_t1") << "outside a battle, the first tier's default";

    Ship* enemy = fleet->AddEnemyShip(Require(Resources::Load<ShipItem>("Data/ItemData/Items/Ships/swift_t2")));
    ASSERT_TRUE(enemy);
    EXPECT_FALSE(enemy->IsPlayer());
    EXPECT_EQ(created.back(), enemy);
    ASSERT_TRUE(fleet->EnemyShips());
    EXPECT_EQ(fleet->EnemyShips()->size(), 1u);
    EXPECT_EQ(FindObjectsOfType<Ship>().size(), 2u);
}

TEST_F(BattleShip, ATierOutsideTheDefaultsTakesTheNearestDefaultHull) {
    const std::pair<ItemTier, const char*> cases[] = {
        {ItemTier::Any, "hawk_t1"}, {ItemTier::Tier1, "hawk_t1"}, {ItemTier::Tier7, "swift_t2"}};
    Faction& faction = Require(Resources::Load<Faction>("Data/TestFaction"));
    Start();
    for (const auto& [tier, hull] : cases) {
        // The level's chain refers to this same asset, so the new tier counts from the next pass
        // on.
        faction.Tier = tier;
        game->SetTestMode(true);
        Require(game->GetComponent<StateMachine>()->RootRef()->GetStateReference("wait")).RequestExit("exit");
        Step();
        EXPECT_EQ(Hull(), hull) << static_cast<int>(tier);
    }
}

}  // namespace
