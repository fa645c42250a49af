/*
 * Checks how purchases, destruction, shots and mission results become counters on the game
 * manager, and how these become achievements and leaderboard scores. The events go through static
 * functions of GameStats that are not handed a manager; a test calls them, then reads the counters
 * from Stats and the reports from the files of the games service. Reports need frames to arrive,
 * so Achievements and Scores step before they read. The fixture signs a player in first and keeps
 * the service's files in a temporary folder.
 */
#include "game/progress/game_stats.h"

#include <map>

#include "engine/base/files.h"
#include "engine/device/application.h"
#include "engine/reflection/json.h"
#include "framework/scripting/quests/quest.h"
#include "game/battle/the_game.h"
#include "game/campaign/island_data.h"
#include "game/campaign/level_quest.h"
#include "game/campaign/location_quest.h"
#include "game/combat/damage/building.h"
#include "game/combat/destructable.h"
#include "game/combat/projectiles/special_weapons.h"
#include "game/combat/projectiles/split_shots.h"
#include "game/combat/ship.h"
#include "game/combat/ship_manager.h"
#include "game/items/equipment_items.h"
#include "game/items/item_manager.h"
#include "game/items/ship_item.h"
#include "game/progress/game_manager.h"
#include "game/reporting/social_flow.h"
#include "game/views/ui_global_data_store.h"
#include "services/games/games.h"
#include "tests/support/world_test.h"

namespace {

/// A signed-in player with a small shop: three hulls, a sail, four cannons and a cannon set whose entries bundle them.
class GameStatsTest : public WorldTest {
protected:
    GameStatsTest() {
        Restart();
        // The data folder is opened before the sign-in, so that what the games service stores
        // lands in the temporary folder, where Achievements and Scores look for it.
        Application::OpenDataFolder(folder.Path());
        Load<UIGlobalDataStore>("Data/global", "asset: UIGlobalDataStore");
        manager = &Spawn<GameManager>("components: [GameManager: {m_dataStore: Data/global}]");
        // Steps of 100 turn each progress count into the same number of percent.
        std::string rows;
        for (const std::string_view id :
             {"achievement_complete_set", "achievement_big_spender", "achievement_fleet_owner",
              "achievement_maiden_victory", "achievement_town_flattener", "achievement_bomb_kill",
              "achievement_grape_shot_kill", "achievement_sea_legs", "achievement_defender",
              "achievement_ammo_collector"}) {
            // Doubled braces come out as single ones, so each row is a map. Both ids get the same
            // name, and the stored files can be read back by it.
            rows += Format("{{Id: {0}, GoogleId: {0}, Steps: 100}}, ", id);
        }
        // These rows have no Steps. The achievements among them are reported as a finished
        // percentage, such as 75, and the leaderboards take plain scores.
        for (const std::string_view id :
             {"achievement_cannon_connoisseur", "achievement_corsair", "achievement_tooled_up",
              "achievement_perfect_shooting", "leaderboard_coins_plundered", "leaderboard_quests_defeated",
              "leaderboard_ships_sunk", "leaderboard_total_destruction"}) {
            rows += Format("{{Id: {0}, GoogleId: {0}}}, ", id);
        }
        Spawn(Format("components: [SocialFlow: {{m_platformIds: [{0}]}}]", rows));
        Step();
        // The sign-in answers through SocialFlow's callback, and the frames after it let that
        // happen before a test reports anything.
        Services::Games().SignIn(&SocialFlow::OnAuthenticated);
        Step(2);
    }
    // A destructor's body runs before the members are destroyed, so the restart happens while the
    // temporary folder still exists.
    ~GameStatsTest() override { Restart(); }

    void AddShop(bool withCannonSet) {
        AddContent("Data/Properties", R"(
            asset: PropertyId
            entries: {health: {Upgrade: true}, damage: {Upgrade: true}, round_size: {Upgrade: true},
                      reload_time: {Upgrade: true}, total_ammo: {}, shot_distance: {}, shot_elevation: {},
                      blast_radius: {}, num_cannons: {}, turret_speed: {}})");
        // The flag leaves out the group here and its four items further down together, so a test
        // can run with no cannon set at all.
        AddContent("Data/ItemData/ItemGroups/Groups", withCannonSet
                                                          ? "{asset: BaseGroup, entries: {cannon: {}, CannonSet: {}}}"
                                                          : "{asset: BaseGroup, entries: {cannon: {}}}");
        // The fields above entries apply to all four cannons. Each therefore has a first stage and
        // two more to buy, and that 2 is what the upgrade percentage is divided by.
        AddContent("Data/ItemData/Items/Cannons", R"(
            asset: CannonItem
            m_itemGroup: Data/ItemData/ItemGroups/Groups/cannon
            m_itemStages: [{}, {damage: 10}, {damage: 10}]
            entries: {c1: {m_shortId: c1}, c2: {m_shortId: c2}, c3: {m_shortId: c3}, c4: {m_shortId: c4}})");
        if (withCannonSet) {
            AddContent("Data/ItemData/Items/Sets", R"(
                asset: Item
                m_itemGroup: Data/ItemData/ItemGroups/Groups/CannonSet
                entries:
                  s1: {m_shortId: s1, m_bundledItems: [Data/ItemData/Items/Cannons/c1]}
                  s2: {m_shortId: s2, m_bundledItems: [Data/ItemData/Items/Cannons/c2]}
                  s3: {m_shortId: s3, m_bundledItems: [Data/ItemData/Items/Cannons/c3]}
                  s4: {m_shortId: s4, m_bundledItems: [Data/ItemData/Items/Cannons/c4]})");
        }
        AddContent("Data/ItemData/Items/Sails", "{asset: SailItem, entries: {canvas: {m_shortId: canvas}}}");
        // Three hulls but two classes: hawk and hawk2 share one, so a count of hulls and a count
        // of classes give different numbers.
        AddContent("Data/ItemData/Items/Hulls", R"(
            asset: ShipItem
            m_bundledItems: [Data/ItemData/Items/Cannons/c1]
            m_shipProperties: {health: 500, damage: 10, reload_time: 1, round_size: 1, num_cannons: 1, blast_radius: 1,
                               shot_distance: 100, turret_speed: 10}
            entries:
              swift: {m_shortId: swift, m_shipClass: Swift}
              hawk: {m_shortId: hawk, m_shipClass: Hawk}
              hawk2: {m_shortId: hawk2, m_shipClass: Hawk})");
    }
    static Kestrune::Item& Get(std::string_view id) { return Require(ItemManager::Instance().Get<Kestrune::Item>(id)); }
    GameStats& Stats() const { return manager->Stats(); }

    /// What the games service holds, after the reports of this frame have arrived.
    std::map<std::string, double> Achievements() {
        Step(2);
        // A file that is missing or cannot be parsed reads as an empty map. A test can therefore
        // check that nothing was reported even before the service has written anything.
        return Json::Read<std::map<std::string, double>>(
                   ReadFile(folder.Path() / "games" / "achievements.json").value_or("{}"))
            .value_or(std::map<std::string, double>{});
    }
    std::map<std::string, std::int64_t> Scores() {
        Step(2);
        return Json::Read<std::map<std::string, std::int64_t>>(
                   ReadFile(folder.Path() / "games" / "scores.json").value_or("{}"))
            .value_or(std::map<std::string, std::int64_t>{});
    }

    TemporaryFolder folder;
    Ref<GameManager> manager;
};

TEST_F(GameStatsTest, PurchasesCountByKindAndReportTheClassesTheFleetAndTheCannonSet) {
    AddShop(true);
    GameStats::ItemBought(Get("swift"));
    EXPECT_EQ(Achievements().at("achievement_complete_set"), 1);
    GameStats::ItemBought(Get("hawk"));
    GameStats::ItemBought(Get("hawk2"));
    // Classes are counted here, not hulls: swift gave 1, and the two hawks together add one more.
    EXPECT_EQ(Achievements().at("achievement_complete_set"), 2);
    GameStats::ItemBought(Get("canvas"));
    EXPECT_EQ(Achievements().at("achievement_complete_set"), 2) << "a sail adds no class";

    // Three of the four set entries have an owned cannon in their bundle.
    for (const std::string_view id : {"c1", "c2", "c3"}) ItemManager::Instance().AddOwnedItem(&Get(id), false);
    // Ownership, not this purchase, decides the cannon report: c1, c2 and c3 are owned, so 3 of 4
    // set entries make 75 percent. AddOwnedItem is no purchase, which keeps numItemsBought at the
    // five ItemBought calls: three hulls, a sail and this cannon.
    GameStats::ItemBought(Get("c3"));
    const std::map<std::string, double> reported = Achievements();
    EXPECT_EQ(reported.at("achievement_cannon_connoisseur"), 75);
    EXPECT_EQ(reported.at("achievement_big_spender"), 5);
    EXPECT_EQ(reported.at("achievement_fleet_owner"), 3);
    EXPECT_EQ(Stats().numItemsBought, 5);
    EXPECT_EQ(Stats().numShipsBought, 3);
    EXPECT_EQ(Stats().numHawksBought, 2);
    EXPECT_EQ(Stats().numSwiftsBought, 1);
    EXPECT_EQ(Stats().numCondorsBought, 0);
    EXPECT_TRUE(Stats().Dirty());
}

TEST_F(GameStatsTest, WithoutACannonSetBuyingACannonReportsNoConnoisseur) {
    AddShop(false);
    GameStats::ItemBought(Get("c2"));
    // With no set there is no total to take a share of, so nothing is reported, while the purchase
    // itself still counts.
    EXPECT_FALSE(Achievements().contains("achievement_cannon_connoisseur"));
    EXPECT_EQ(Stats().numItemsBought, 1);
}

TEST_F(GameStatsTest, OwningEveryStageBeyondTheFirstIsFullyToolledUp) {
    AddShop(true);
    // An upgrade marks the statistics for saving even when there is no loadout to work out a
    // percentage from.
    GameStats::UpgradeBought();
    EXPECT_FALSE(Achievements().contains("achievement_tooled_up")) << "no loadout";
    EXPECT_TRUE(Stats().Dirty());

    auto loadout = std::make_shared<ShipLoadout>(Require(ItemManager::Instance().Get<ShipItem>("hawk")));
    ShipManager::Instance().SetCurrentLoadout(loadout);
    // With nothing equipped the loops below would do nothing, so the test stops here rather than
    // go on to a percentage that says little.
    ASSERT_FALSE(loadout->EquippedItems().empty());
    // Each equipped cannon has three stages, of which two can be bought; the hull has one, none to buy.
    for (const auto& reference : loadout->EquippedItems()) {
        // Stages count from 0, so owning stage 1 means one of two is bought: 1 / 2 gives 50
        // percent. Stage 2 further down gives 2 / 2, or 100.
        if (Cast<CannonItem>(reference->GetItem())) reference->SetOwnedStage(1);
    }
    GameStats::UpgradeBought();
    EXPECT_EQ(Achievements().at("achievement_tooled_up"), 50);
    for (const auto& reference : loadout->EquippedItems()) {
        if (Cast<CannonItem>(reference->GetItem())) reference->SetOwnedStage(2);
    }
    GameStats::UpgradeBought();
    EXPECT_EQ(Achievements().at("achievement_tooled_up"), 100);
}

TEST_F(GameStatsTest, DestructionCountsByWhatWasDestroyedAndByWhatButNeverThePlayersShip) {
    // Ship and Destructable sit on the same object, so a destroyed part can be traced to its ship
    // and compared with the player's.
    Ship& player = Spawn<Ship>("{name: player, components: [Ship, Destructable]}");
    Ship& enemy = Spawn<Ship>("{name: enemy, components: [Ship, Destructable]}");
    auto& tower = *Spawn<Building>("{components: [Destructable, Building]}").GetComponent<Destructable>();
    auto& crate = Spawn<Destructable>("components: [Destructable]");
    auto& ammoBoat = Spawn<Destructable>("components: [Destructable, InterestItem: {ItemType: ammo}]");
    auto& goldBoat = Spawn<Destructable>("components: [Destructable, InterestItem: {ItemType: gold}]");
    auto& bomb = Spawn<Bomb>("{components: [Rigidbody, SphereCollider, Bomb]}");
    auto& grape = Spawn<GrapeShot>("{components: [Rigidbody, SphereCollider, GrapeShot]}");

    // While there is no player ship, only a ship's destruction could count, and there is none to compare.
    GameStats::Destroyed(&crate, nullptr);
    EXPECT_EQ(Stats().numDestroyed, 0);

    ShipManager::Instance().SetPlayerShip(&player);
    // The bomb earns no kill for this either: the 2 bomb kills counted below come from the tower
    // and the crate.
    GameStats::Destroyed(player.GetComponent<Destructable>(), &bomb);
    GameStats::Destroyed(&player, nullptr);  // not a destructible
    EXPECT_EQ(Stats().numDestroyed, 0);

    GameStats::Destroyed(enemy.GetComponent<Destructable>(), &grape);
    GameStats::Destroyed(&tower, &bomb);
    GameStats::Destroyed(&crate, &bomb);
    // The crate is reported a second time and counts a second time, because Destroyed counts calls
    // and does not remember objects.
    GameStats::Destroyed(&crate, nullptr);
    GameStats::Destroyed(&ammoBoat, nullptr);
    GameStats::Destroyed(&goldBoat, nullptr);
    // The six are one ship, one building, the crate twice and two boats. The crate and the gold
    // boat have no counter of their own and show up in this total alone.
    EXPECT_EQ(Stats().numDestroyed, 6);
    EXPECT_EQ(Stats().numAmmoBoatsDestroyed, 1);
    EXPECT_EQ(Stats().numShipDestroyed, 1);
    EXPECT_EQ(Stats().numBuildingsDestroyed, 1);
    EXPECT_EQ(Stats().bombKills, 2);
    EXPECT_EQ(Stats().grapeShotKills, 1);
    EXPECT_EQ(Stats().rocketKills, 0);
    EXPECT_FALSE(Stats().Dirty()) << "the next save takes it along";
    const std::map<std::string, double> reported = Achievements();
    EXPECT_EQ(reported.at("achievement_maiden_victory"), 1);
    EXPECT_EQ(reported.at("achievement_town_flattener"), 1);
    EXPECT_EQ(reported.at("achievement_bomb_kill"), 2);
    EXPECT_EQ(reported.at("achievement_grape_shot_kill"), 1);
    EXPECT_EQ(reported.at("achievement_ammo_collector"), 1);

    GameStats::ShotFired(player);
    GameStats::ShotFired(enemy);
    // ShotFired is handed the ship, but ShotHit gets just the projectile and has to ask it who
    // fired, so the shooter must be set before the hit is reported.
    bomb.SetShotBy(&player);
    grape.SetShotBy(&enemy);
    GameStats::ShotHit(bomb);
    GameStats::ShotHit(grape);
    GameStats::AddDeflection();
    EXPECT_EQ(Stats().numShotsFired, 1);
    EXPECT_EQ(Stats().numShotsHit, 1);
    EXPECT_EQ(Stats().numDeflections, 1);
    EXPECT_EQ(Achievements().at("achievement_defender"), 1);
    EXPECT_FALSE(Stats().Dirty());
}

TEST_F(GameStatsTest, ThePlayersShotsCountTheirHitsAndWhatTheyDestroyAsTheBattleGoesOn) {
    MountGameContent();
    Ship& player = Spawn<Ship>("{name: player, components: [Ship, Destructable]}");
    Ship& enemy = Spawn<Ship>("{name: enemy, components: [Ship, Destructable]}");
    auto& tower = Spawn<Destructable>(
        "{layer: target_sen, components: [Destructable, Building, BoxCollider: {size: [2, 2, 2], trigger: true}]}");
    auto& rock = Spawn("{layer: environment_col, components: [BoxCollider]}");
    auto& grape = Spawn<GrapeShot>("{components: [Rigidbody, SphereCollider, GrapeShot]}");
    Step();
    ShipManager::Instance().SetPlayerShip(&player);

    // Only a player's shot that strikes a target's sensor is a hit.
    grape.SetShotBy(&enemy);
    // The two conditions fail one at a time: first an enemy's shot on a proper target, then the
    // player's shot on a rock. The third call meets both and is the one that counts.
    grape.OnHitTarget(tower.GetGameObject(), {});
    grape.SetShotBy(&player);
    grape.OnHitTarget(rock, {});
    EXPECT_EQ(Stats().numShotsHit, 0);
    grape.OnHitTarget(tower.GetGameObject(), {});
    EXPECT_EQ(Stats().numShotsHit, 1);

    // The hit that destroys the tower counts it, and by the shot that did it; a hit on the ruin counts nothing more.
    const auto hit = [&] {
        // The damage is large enough for one blow. The first message counts the tower and credits
        // the grape shot; the second finds a ruin and adds nothing. ApplyDamage, called directly
        // further down, has no such stop, which is why the total then rises to 2.
        tower.GetGameObject().SendMessage("OnHitByProjectile",
                                          HitByEvent(&grape, tower.GetComponent<Collider>(), 1000));
    };
    hit();
    hit();
    EXPECT_EQ(Stats().numDestroyed, 1);
    EXPECT_EQ(Stats().numBuildingsDestroyed, 1);
    EXPECT_EQ(Stats().grapeShotKills, 1);
    // Damage dealt straight to a ruin reports its destruction again, with no shot to credit.
    tower.ApplyDamage(5, nullptr);
    EXPECT_EQ(Stats().numDestroyed, 2);
    EXPECT_EQ(Stats().grapeShotKills, 1);
    // The player's own ship going down is never counted.
    player.GetComponent<Destructable>()->ApplyDamage(1000, nullptr);
    EXPECT_EQ(Stats().numDestroyed, 2);
}

TEST_F(GameStatsTest, EachOutcomeCountsAMissionAndItsOwnCounters) {
    for (const ObjectiveResult result :
         {ObjectiveResult::Success, ObjectiveResult::Success, ObjectiveResult::Failed_Sunk,
          ObjectiveResult::Failed_OutOfAmmo, ObjectiveResult::Failed_OutOfTime, ObjectiveResult::Failed_OutOfTime,
          ObjectiveResult::Failed_General}) {
        GameStats::MissionResult(result);
    }
    // Two successes and five failures make 7 missions. Of the failures one was sunk, one ran out
    // of ammunition and two ran out of time; the general one adds to numLost but has no counter of
    // its own, so the reasons sum to 4, not 5.
    EXPECT_EQ(Stats().numMissions, 7);
    EXPECT_EQ(Stats().numWon, 2);
    EXPECT_EQ(Stats().numLost, 5);
    EXPECT_EQ(Stats().numSunk, 1);
    EXPECT_EQ(Stats().numRanOutOfAmmo, 1);
    EXPECT_EQ(Stats().numRanOufOfTime, 2);
    EXPECT_TRUE(Stats().Dirty());
    EXPECT_EQ(Achievements().at("achievement_sea_legs"), 7);

    // The values differ so that each score shows its source: 120 is the award, 2 the missions won,
    // 9 everything destroyed. The 3 is ships destroyed, not numSunk, which stands at 1 and counts
    // the player's losses. Comparing the whole map also shows that no other score was sent.
    manager->AwardSecondary(120);
    Stats().numShipDestroyed = 3;
    Stats().numDestroyed = 9;
    GameStats::UpdateLeaderboards();
    EXPECT_EQ(Scores(), (std::map<std::string, std::int64_t>{{"leaderboard_coins_plundered", 120},
                                                             {"leaderboard_quests_defeated", 2},
                                                             {"leaderboard_ships_sunk", 3},
                                                             {"leaderboard_total_destruction", 9}}));
}

TEST_F(GameStatsTest, ACompletedLevelReportsItsLocationsShareOfCompleteLevels) {
    AddContent("Map/levels", "{asset: LevelQuest, Island: Map/isle, entries: {a: {}, b: {}, c: {}, d: {}}}");
    // The links run both ways. A level names its island and the island its location, which carries
    // the achievement's id; back down, the location lists its islands and the island its four
    // levels, over which the share is taken.
    AddContent(
        "Map/isle",
        "{asset: IslandData, m_quests: [Map/levels/a, Map/levels/b, Map/levels/c, Map/levels/d], m_location: Map/sea}");
    AddContent("Map/sea", "{asset: LocationQuest, m_islands: [Map/isle], m_achievementId: achievement_corsair}");
    const auto level = [](std::string_view name) -> LevelQuest& {
        return Require(Resources::Load<LevelQuest>(Format("Map/levels/{0}", name)));
    };
    TheGame& game = Spawn<TheGame>("components: [TheGame]");
    // MissionResult is given nothing but the outcome, so the level it reports for has to be set on
    // the running game first.
    game.SetLevel(&level("a"));
    GameStats::MissionResult(ObjectiveResult::Failed_Sunk);
    EXPECT_FALSE(Achievements().contains("achievement_corsair")) << "the level is not complete";
    // The level just played must already be complete when MissionResult is called. With a, b and c
    // complete and d still open, the report is 3 / 4, or 75 percent.
    level("a").SetState(QuestState::Complete);
    level("b").SetState(QuestState::Complete);
    level("c").SetState(QuestState::Complete);
    GameStats::MissionResult(ObjectiveResult::Success);
    EXPECT_EQ(Achievements().at("achievement_corsair"), 75);
}

}  // namespace
