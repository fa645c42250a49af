/*
 * Plays one level to its end with chosen results and bonuses, and checks where the outcome goes:
 * the player's currency, the level's ScoreData, the GameManager statistics and the analytics
 * lines. The fixture builds the level, its island and its location from content, and Play fills in
 * the last battle before it calls RegisterLevelCompleted. A mission report also needs a battle
 * loadout in ShipManager, and the health figure comes from the player ship set there.
 */
#include <gmock/gmock.h>

#include "framework/scripting/quests/quest_manager.h"
#include "game/campaign/island_data.h"
#include "game/campaign/level_quest.h"
#include "game/campaign/location_quest.h"
#include "game/combat/destructable.h"
#include "game/combat/ship.h"
#include "game/combat/ship_manager.h"
#include "game/items/item_manager.h"
#include "game/items/property_names.h"
#include "game/items/ship_item.h"
#include "game/items/ship_properties.h"
#include "game/progress/game_manager.h"
#include "game/reporting/analytic_manager.h"
#include "game/reporting/game_analytics.h"
#include "game/views/ui_global_data_store.h"
#include "tests/game/reporting/event_lines.h"
#include "tests/support/world_test.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using Listener = EventLines;

/// A level of an island of a location, played to its end.
class LevelCompletion : public WorldTest {
protected:
    // The listener goes in before the spawn and its lines are cleared after the first frame, so a
    // test hears just what its own plays send. The content is added before the level is loaded, as
    // reef refers to its island by path and the island to its location.
    LevelCompletion() {
        AnalyticManager::Loggers().push_back(&listener);
        AddContent("Data/global", "asset: UIGlobalDataStore");
        AddContent("Map/west", "{asset: LocationQuest, name: Westward}");
        AddContent("Map/gull", "{asset: IslandData, m_location: Map/west}");
        AddContent("Map/reef", R"(
            {asset: LevelQuest, Category: ShipBattle, Island: Map/gull, m_uniqueId: reef_1, m_secondaryUnitReward: 0}
        )");
        level = &Require(Resources::Load<LevelQuest>("Map/reef"));
        GameObject& core =
            Spawn("components: [GameAnalytics, GameManager: {m_dataStore: Data/global, m_analytics: .}]");
        manager = core.GetComponent<GameManager>();
        analytics = core.GetComponent<GameAnalytics>();
        QuestManager::Instance().OnSaveRequest.Add(manager.Get(),
                                                   [this](Quest& quest) { saved.push_back(quest.Name()); });
        Step();
        listener.lines.clear();
    }
    // The logger list is shared and holds the address of a member, so the entry must go before the
    // fixture does.
    ~LevelCompletion() override { AnalyticManager::RemoveLogger(&listener); }

    /// Registers one play with that result.
    void Play(ObjectiveResult result, const BonusData& bonus) {
        // The result and times have to be set first, because RegisterLevelCompleted is given just
        // the level and the bonus. The times make the reported duration 1075 - 1000 = 75.
        BattleViewModel& battle = *manager->DataStore().LastBattle();
        battle.SetResult(result);
        battle.StartTime = 1000;
        battle.EndTime = 1075;
        manager->RegisterLevelCompleted(*level, bonus);
    }
    // Empties the list as it returns it, so each call gives the lines since the one before.
    std::vector<std::string> Heard() { return std::exchange(listener.lines, {}); }
    int Gems() const { return manager->DataStore().CurrencyData()->PrimaryCurrency(); }
    int Gold() const { return manager->DataStore().CurrencyData()->SecondaryCurrency(); }

    Listener listener;
    Ref<LevelQuest> level;
    Ref<GameManager> manager;
    Ref<GameAnalytics> analytics;
    std::vector<std::string> saved;
};

TEST_F(LevelCompletion, ALostPlayIsPaidTwiceWithDoubleRewardsWhileTheRecordAndReportHoldTheSingleTotals) {
    Play(ObjectiveResult::Failed_Sunk, {.PiligedPrimary = 2,
                                        .PiligedSecondary = 40,
                                        .Shots = 10,
                                        .AwardPrimary = 3,
                                        .AwardSecondary = 100,
                                        .DoubleRewards = true});
    // Gems are PiligedPrimary 2 + AwardPrimary 3 = 5, doubled to 10. Gold is 40 + 100 and another
    // 10 for the shots = 150, doubled to 300. Score and report keep 5 and 150, while
    // totalSecondaryEarned counts the 300 paid.
    EXPECT_EQ(Gems(), 10);
    EXPECT_EQ(Gold(), 300);
    const LevelScoreData& score = *level->ScoreData;
    EXPECT_EQ(score.Primary, 5);
    EXPECT_EQ(score.Secondary, 150);
    EXPECT_EQ(score.NumPlayed, 1);
    EXPECT_EQ(score.Stars, 2);
    EXPECT_EQ(score.Attempts, 0) << "the level is not complete";
    EXPECT_EQ(saved, (std::vector<std::string>{"reef"}));
    EXPECT_EQ(manager->Stats().numLost, 1);
    EXPECT_EQ(manager->Stats().numSunk, 1);
    EXPECT_EQ(manager->Stats().totalSecondaryEarned, 300);
    // No player ship is left to tell its health, and without a battle loadout there is no mission report.
    EXPECT_THAT(Heard(), ElementsAre("1 level_complete level_id=reef outcome=Failed_Sunk attempts=1 start_time=1000 "
                                     "duration=75 gems_earned=5 gold_earned=150 mode=ShipBattle health_left=0"));
    // The 10 shots did earn gold, but this sum grows with the mission report, and none was sent.
    EXPECT_EQ(analytics->TotalShootingReward, 0);
}

TEST_F(LevelCompletion, TheBestTotalsStayAndTheAttemptsAreThePlaysTheFirstCompletionTook) {
    for (int play = 0; play < 3; ++play) Play(ObjectiveResult::Failed_OutOfTime, {.PiligedSecondary = 10 + play});
    EXPECT_EQ(level->ScoreData->Secondary, 12);
    // Set before the next play, since Attempts is filled in by a play that finds the level
    // complete. That is the fourth, so Attempts becomes 4, and the fifth play leaves it there
    // though NumPlayed goes on to 5.
    level->SetState(QuestState::Complete);
    Play(ObjectiveResult::Success, {.PiligedSecondary = 5});
    Play(ObjectiveResult::Success, {.PiligedPrimary = 1});
    const LevelScoreData& score = *level->ScoreData;
    EXPECT_EQ(score.NumPlayed, 5);
    EXPECT_EQ(score.Attempts, 4);
    // Each currency keeps its own best: the 1 comes from the fifth play and the 12 from the third.
    EXPECT_EQ(score.Primary, 1);
    EXPECT_EQ(score.Secondary, 12);
    EXPECT_EQ(manager->Stats().numWon, 2);
    EXPECT_EQ(manager->Stats().numRanOufOfTime, 3);
    EXPECT_THAT(Heard().back(), HasSubstr("attempts=4"));
}

TEST_F(LevelCompletion, TheReportTellsTheHealthThatThePlayersShipHasLeftNotItsFullHealth) {
    AddContent("Data/Properties", "{asset: PropertyId, entries: {health: {Upgrade: true}}}");
    auto properties = std::make_shared<ShipProperties>();
    properties->AddValue(std::make_shared<Kestrune::PropertyValue>(PropertyNames::Id("health"), 500.0f));
    Ship& ship = Spawn<Ship>("components: [Destructable, Ship]");
    ship.SetProperties(properties);
    Step();
    Destructable& hull = Require(ship.GetDestructable());
    hull.SetTotalHealth(500);
    hull.ApplyDamage(180.5f, nullptr);
    // The report finds the ship through ShipManager; without this, health_left would be 0 as in
    // the lost play above.
    ShipManager::Instance().SetPlayerShip(&ship);
    Play(ObjectiveResult::Success, {});
    // 500 - 180.5 leaves 319.5, and the report drops the fraction.
    EXPECT_THAT(Heard().back(), HasSubstr("health_left=319"));
}

TEST_F(LevelCompletion, AWholeBattleLoadoutIsReportedWithTheBonusesAndAddsTheShootingReward) {
    AddContent("Data/Properties", R"(
        asset: PropertyId
        entries: {health: {Upgrade: true}, damage: {Upgrade: true}, round_size: {Upgrade: true},
                  reload_time: {Upgrade: true}, total_ammo: {}, shot_distance: {}, shot_elevation: {},
                  blast_radius: {}, num_cannons: {}, turret_speed: {}})");
    AddContent("Data/ItemData/ItemGroups/Groups",
               "{asset: BaseGroup, entries: {cannon: {}, ammo: {}, armour: {}, turret: {}, crew: {}}}");
    // Makes one Tier2 item of each kind, with its short id in the path so that the hull below can
    // bundle two of them. The hull is Tier3, so a mix-up of ship and item tiers would show in the
    // report.
    for (const auto& [kind, group, id] :
         std::initializer_list<std::tuple<std::string, std::string, std::string>>{{"CannonItem", "cannon", "long_nine"},
                                                                                  {"AmmoItem", "ammo", "round_shot"},
                                                                                  {"ArmourItem", "armour", "plating"},
                                                                                  {"TurretItem", "turret", "ring"},
                                                                                  {"CrewItem", "crew", "gunners"}}) {
        AddContent("Data/ItemData/Items/" + id,
                   Format("{{asset: {0}, m_itemGroup: Data/ItemData/ItemGroups/Groups/{1}, m_shortId: {2}, "
                          "m_tier: Tier2}}",
                          kind, group, id));
    }
    AddContent("Data/ItemData/Items/Hulls", R"(
        asset: ShipItem
        m_bundledItems: [Data/ItemData/Items/long_nine, Data/ItemData/Items/round_shot]
        m_shipProperties: {health: 500, damage: 10, reload_time: 1, round_size: 1, num_cannons: 1, blast_radius: 1,
                           shot_distance: 100, turret_speed: 10}
        entries: {hawk: {m_shortId: hawk, m_tier: Tier3}})");
    ItemManager& items = ItemManager::Instance();
    auto loadout = std::make_shared<ShipLoadout>(Require(items.Get<ShipItem>("hawk")));
    ShipManager::Instance().SetBattleLoadout(loadout);
    Play(ObjectiveResult::Success, {.Shots = 30});
    // The one line is level_complete. An incomplete loadout gets no mission report, and its 30
    // shots are not added to TotalShootingReward.
    EXPECT_EQ(Heard().size(), 1u) << "the armour, turret and crew are missing";
    EXPECT_EQ(analytics->TotalShootingReward, 0);

    for (const std::string_view id : {"plating", "ring", "gunners"}) {
        Kestrune::Item& item = Require(items.Get<Kestrune::Item>(id));
        items.AddOwnedItem(&item, false);
        // This is the loadout already given to ShipManager, so the next play sees the new items
        // without setting it again.
        loadout->EquipItem(item);
    }
    manager->DataStore().SetNumSails(4);
    Play(ObjectiveResult::Success, {.PiligedSecondary = 7,
                                    .Shots = 30,
                                    .Throws = 4,
                                    .Damage = 5,
                                    .Destruction = 6,
                                    .Time = 8,
                                    .AwardSecondary = 50});
    const std::vector<std::string> heard = Heard();
    ASSERT_EQ(heard.size(), 2u);
    // totalReward is 7 + 30 + 4 + 5 + 6 + 8 + 50 = 110; the 6 for destruction has no field of its
    // own but is in the sum. missionArea is the name of the location, reached from the level
    // through its island.
    EXPECT_EQ(heard[1],
              "2 missionCompleted missionName=reef missionType=ShipBattle missionID=reef_1 missionArea=Westward "
              "shipName=hawk shipTier=3 cannonsName=long_nine cannonsTier=2 ammoTier=2 armourTier=2 turretsTier=2 "
              "crewTier=2 sailHealth=4 rewardGoldAvailable=0 rewardGemsAvailable=0 plunderedReward=7 "
              "shootingReward=30 throwingReward=4 damageReward=5 timeReward=8 coinsReward=50 totalReward=110 "
              "outcome=Success");
    EXPECT_EQ(analytics->TotalShootingReward, 30);
}

}  // namespace
