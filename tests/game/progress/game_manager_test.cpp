/*
 * Checks the game manager's currencies, its stock of sails, its saved counters, its reward queues
 * and the quests that depend on them. The fixture binds a manager to a data store and a completed
 * sails quest; a test puts values in the store, calls the manager, then reads back the store and
 * the recorded events. Clock tests skip time by hand and call UpdateRepairs themselves, except
 * where a state machine does it every frame. Unless a test changes it, the maximum is 6 sails and
 * one repair takes 300 seconds.
 */
#include "game/progress/game_manager.h"

#include <limits>

#include "engine/reflection/json.h"
#include "framework/scripting/quests/quest.h"
#include "framework/scripting/quests/quest_manager.h"
#include "game/campaign/item_reward.h"
#include "game/campaign/location_reward.h"
#include "game/views/ui_global_data_store.h"
#include "tests/support/world_test.h"

namespace {

class GameManagerTest : public WorldTest {
protected:
    // The store and the quest are loaded before the spawn because the manager's text refers to
    // them by path. The quest is made complete because the clock repairs nothing before that.
    GameManagerTest() {
        store = &Load<UIGlobalDataStore>("Data/global", "asset: UIGlobalDataStore");
        quest = &Load<Quest>("Quests/sails", "asset: Quest");
        quest->SetState(QuestState::Complete);
        manager =
            &Spawn<GameManager>("components: [GameManager: {m_dataStore: Data/global, m_sailsQuest: Quests/sails}]");
        // Both events carry the count that results, not the number repaired or used: using 2 of 6
        // sails records 4.
        manager->OnRepairSails.Add(manager.Get(), [this](int sails) { repairs.push_back(sails); });
        manager->OnUseSails.Add(manager.Get(), [this](int sails) { uses.push_back(sails); });
    }
    CurrenciesViewModel& Balance() { return *store->CurrencyData(); }
    /// Real time goes on, as while the game waits or the device sleeps.
    void Wait(double seconds) { Time::Skip(TimeSpan::FromSeconds(seconds)); }

    Ref<UIGlobalDataStore> store;
    Ref<Quest> quest;
    Ref<GameManager> manager;
    std::vector<int> repairs, uses;
};

TEST_F(GameManagerTest, IsPublishedWhileItLives) {
    EXPECT_EQ(GameManager::Instance(), manager.Get());
    Destroy(&manager->GetGameObject());
    Step();
    EXPECT_EQ(GameManager::Instance(), nullptr);
}

TEST_F(GameManagerTest, SpendingNeverGoesBelowZeroAndCountsTheWholeAmount) {
    Balance().SetPrimaryCurrency(10);
    manager->SpendPrimary(10);
    EXPECT_EQ(Balance().PrimaryCurrency(), 0);
    // Just 7 can be taken, yet the total grows by the 10 asked for, which makes 20 below.
    Balance().SetPrimaryCurrency(7);
    manager->SpendPrimary(10);
    EXPECT_EQ(Balance().PrimaryCurrency(), 0);
    Balance().SetSecondaryCurrency(500);
    manager->SpendSecondary(120);
    EXPECT_EQ(Balance().SecondaryCurrency(), 380);
    EXPECT_EQ(manager->Stats().totalPrimarySpent, 20);
    EXPECT_EQ(manager->Stats().totalSecondarySpent, 120);
    EXPECT_TRUE(manager->IsDirty());
    // Clearing the manager's flag is not enough, because spending also marks the statistics, and
    // IsDirty stays true while they are unsaved.
    manager->SetIsDirty(false);
    EXPECT_TRUE(manager->IsDirty()) << "the statistics still need saving";
}

TEST_F(GameManagerTest, AwardsAndTheirTotalsStopAtTheLargestInteger) {
    constexpr int most = std::numeric_limits<int>::max();
    Balance().SetSecondaryCurrency(most - 5);
    // A plain int addition would overflow here, so the balance saturates. The earned total has its
    // own limit: 100 plus the largest int stops there too.
    manager->AwardSecondary(100);
    EXPECT_EQ(Balance().SecondaryCurrency(), most);
    manager->AwardSecondary(most);
    EXPECT_EQ(manager->Stats().totalSecondaryEarned, most);
    manager->AwardPrimary(25);
    EXPECT_EQ(Balance().PrimaryCurrency(), 25);
    EXPECT_EQ(manager->Stats().totalPrimaryEarned, 25);
}

TEST_F(GameManagerTest, NothingCanBeAffordedWithoutAnItemOrWithAMixedPayment) {
    Balance().SetPrimaryCurrency(1000);
    Balance().SetSecondaryCurrency(1000);
    for (const PremiumType method :
         {PremiumType::None, PremiumType::Primary, PremiumType::Secondary, PremiumType::Both}) {
        // A missing item is refused whichever method is asked for, even with 1000 of both
        // currencies, and a refused spend takes nothing.
        EXPECT_FALSE(manager->CanWeAffordItem(nullptr, method, 0));
        EXPECT_FALSE(manager->SpendCurrency(nullptr, method, 0));
    }
    EXPECT_EQ(Balance().PrimaryCurrency(), 1000);
}

TEST_F(GameManagerTest, UsingSailsBringsTheCountIntoRangeFirstAndNeverUsesMoreThanThereAre) {
    struct Case {
        int sails, use, left;
    };
    // The count is first clamped to 0..6, then reduced: 10 becomes 6, so using 8 leaves 0 and
    // using 2 leaves 4. A negative use takes nothing, and -2 sails are raised to 0. UseSails
    // returns true even when fewer sails are there than asked for.
    for (const Case& c : {Case{10, 8, 0}, Case{10, 2, 4}, Case{4, 10, 0}, Case{6, -3, 6}, Case{-2, 1, 0}}) {
        store->SetNumSails(c.sails);
        EXPECT_TRUE(manager->UseSails(c.use));
        EXPECT_EQ(store->NumSails(), c.left) << c.sails << " sails, " << c.use << " used";
    }
    EXPECT_EQ(uses, (std::vector<int>{0, 4, 0, 6, 0}));
}

TEST_F(GameManagerTest, TheClockRepairsWholeSailsAndCarriesThePartThatHasRun) {
    store->SetNumSails(6);
    // This leaves 1 sail. The 950 seconds hold three whole periods of 300, which bring the count
    // to 4 in a single event, and the other 50 seconds carry into the next period.
    manager->UseSails(5);
    Wait(950);
    manager->UpdateRepairs();
    EXPECT_EQ(store->NumSails(), 4);
    EXPECT_EQ(repairs, (std::vector<int>{4}));
    EXPECT_NEAR(store->NormalisedRepairTime(), 50.0 / 300, 1e-3);

    // Using a sail with one missing keeps the running period; from full sails it starts a new one.
    Wait(100);
    // 150 seconds of the period have run when the count drops from 4 to 3. Another 160 make 310:
    // one sail back and 10 seconds carried over.
    manager->UseSails(1);
    Wait(160);
    manager->UpdateRepairs();
    EXPECT_EQ(store->NumSails(), 4);
    EXPECT_EQ(repairs, (std::vector<int>{4, 4}));
    EXPECT_NEAR(store->NormalisedRepairTime(), 10.0 / 300, 1e-3);

    manager->RepairSails(6, "premium");
    Wait(200);
    // The 200 seconds at full sails must not count. With them, 350 seconds would have repaired a
    // sail; without them, the 150 after this use are half a period.
    manager->UseSails(1);
    Wait(150);
    manager->UpdateRepairs();
    EXPECT_EQ(store->NumSails(), 5);
    EXPECT_NEAR(store->NormalisedRepairTime(), 0.5, 1e-3);
}

TEST_F(GameManagerTest, NoTimeRepairsSailsBeforeTheSailsQuestIsComplete) {
    quest->SetState(QuestState::Active);
    store->SetNumSails(6);
    manager->UseSails(3);
    // A marker value: finding it unchanged after the update shows that the progress is not written
    // while the quest is still active.
    store->SetNormalisedRepairTime(0.7f);
    Wait(3000);
    manager->UpdateRepairs();
    EXPECT_EQ(store->NumSails(), 3);
    EXPECT_EQ(store->NormalisedRepairTime(), 0.7f);

    // The period began at the use: the first update after completion counts from there.
    quest->SetState(QuestState::Complete);
    // 3000 seconds make ten periods, but just 3 sails are missing, so the count stops at 6.
    manager->UpdateRepairs();
    EXPECT_EQ(store->NumSails(), 6);
}

TEST_F(GameManagerTest, ARepairTooLargeToCountFillsEverySailAndStartsAFreshPeriod) {
    // These give no usable number of repairs: a division by zero, a negative period, and 3000 /
    // 0.000001, about 3,000,000,000 and so above the largest int. Converting an infinite or too
    // large floating value to int is undefined in C++, so such a result has to be caught before
    // the conversion and treated as a full repair.
    for (const auto& [duration, wait] : {std::pair{0.0f, 10.0}, std::pair{-5.0f, 10.0}, std::pair{1e-6f, 3000.0}}) {
        manager->SetRepairDuration(300);
        store->SetNumSails(6);
        manager->UseSails(4);
        // The odd duration is in force just for the wait and the update; the use before and the
        // check after run with 300 seconds.
        manager->SetRepairDuration(duration);
        Wait(wait);
        manager->UpdateRepairs();
        EXPECT_EQ(store->NumSails(), 6) << duration;
        EXPECT_EQ(store->NormalisedRepairTime(), 0);
        manager->SetRepairDuration(300);
        manager->UseSails(1);
        Wait(150);
        manager->UpdateRepairs();
        EXPECT_NEAR(store->NormalisedRepairTime(), 0.5, 1e-3) << "the new period began at the repair";
    }
}

TEST_F(GameManagerTest, RepairsStopAtTheMaximumAndLowerAnExcess) {
    store->SetNumSails(5);
    manager->RepairSails(5, "advert");
    EXPECT_EQ(store->NumSails(), 6);
    // The first call cuts 5 + 5 to 6 and reports it. This one finds nothing missing and raises no
    // event, so one entry remains.
    manager->RepairSails(5, "advert");
    EXPECT_EQ(repairs, (std::vector<int>{6}));
    store->SetNumSails(9);
    manager->SetHasUpdated(false);
    manager->RepairSails(std::numeric_limits<int>::max());
    EXPECT_EQ(store->NumSails(), 6);
    EXPECT_TRUE(manager->HasUpdated());
    store->SetNumSails(2);
    // 2 plus the largest int does not fit in an int, so the amount has to be limited without
    // forming that sum.
    manager->RepairSails(std::numeric_limits<int>::max());
    EXPECT_EQ(store->NumSails(), 6);
}

TEST_F(GameManagerTest, TheRepairDateCountsTheSailUnderRepairAndAMinute) {
    store->SetNumSails(4);
    // Two sails are missing and a quarter of one is done: 2 * 300 - 0.25 * 300 = 525 seconds, and
    // the minute makes 585.
    store->SetNormalisedRepairTime(0.25f);
    EXPECT_NEAR((manager->SailsRepairDate() - Time::UtcNow()).TotalSeconds(), 585, 1e-3);
    store->SetNumSails(6);
    // With nothing missing the extra minute is left out too. The exact comparison needs UtcNow to
    // stand still between the two calls.
    EXPECT_EQ(manager->SailsRepairDate(), Time::UtcNow());
}

TEST_F(GameManagerTest, VipAddsBonusSailsAndFillsThemOnce) {
    store->SetNumSails(2);
    std::vector<std::string> raised;
    store->PropertyChanged.Add(manager.Get(),
                               [&](Kestrune::IDataStore&, std::string_view name) { raised.emplace_back(name); });
    manager->SetVip(true);
    EXPECT_EQ(store->MaxSails(), 10);
    EXPECT_EQ(store->NumSails(), 10);
    // The order is checked as well as the names: the new maximum is raised before the count that
    // is filled up to it.
    EXPECT_EQ(raised, (std::vector<std::string>{"Vip", "MaxSails", "NumSails", "NumSails"}));
    manager->SetVip(true);
    EXPECT_EQ(repairs, (std::vector<int>{10}));

    manager->SetVip(false);
    EXPECT_EQ(store->MaxSails(), 6);
    EXPECT_EQ(store->NumSails(), 6);
    EXPECT_EQ(repairs, (std::vector<int>{10})) << "lowering to the maximum is no repair";
}

TEST_F(GameManagerTest, TheStatisticsMergeCounterByCounter) {
    GameStats local, remote;
    local.numWon = 3;
    local.numLost = 5;
    remote.numWon = 4;
    remote.numLost = 2;
    remote.numShotsHit = 9;
    // Merge keeps the larger value of each counter, not the sum: 3 and 4 won give 4, 5 and 2 lost
    // give 5. Merging the same record twice therefore changes nothing.
    local.Merge(remote);
    EXPECT_EQ(local.numWon, 4);
    EXPECT_EQ(local.numLost, 5);
    EXPECT_EQ(local.numShotsHit, 9);
    // Stored records on every device depend on the counters' names and order; the dirty flag is not stored.
    local.SetDirty(true);
    EXPECT_EQ(Json::Write(local),
              R"({"numItemsBought":0,"numSwiftsBought":0,"numHawksBought":0,"numCondorsBought":0,"numShipsBought":0,)"
              R"("numDestroyed":0,"numShipDestroyed":0,"numBuildingsDestroyed":0,"numAmmoBoatsDestroyed":0,)"
              R"("barAngelKills":0,"bombKills":0,"cannisetShotKills":0,"grapeShotKills":0,"rocketKills":0,)"
              R"("totalPrimaryEarned":0,"totalPrimarySpent":0,"totalSecondaryEarned":0,"totalSecondarySpent":0,)"
              R"("numMissions":0,"numLost":5,"numWon":4,"numSunk":0,"numRanOutOfAmmo":0,"numRanOufOfTime":0,)"
              R"("numDeflections":0,"numShotsFired":0,"numShotsHit":9})");
}

}  // namespace

namespace {

TEST_F(GameManagerTest, TheRepairStateRepairsByTheClockEveryFrame) {
    AddContent("Graphs/Core", R"(
        asset: StateDef
        class: GameManager
        m_disableGameObject: false
        states: {repairs: GameManager+state_UpdateRepairs}
        links: [in -> repairs]
    )");
    // This second manager shares the store and the quest with the fixture's, which has no state
    // machine and so does not repair alongside it.
    GameManager& core = Spawn<GameManager>(R"(
        components: [GameManager: {m_dataStore: Data/global, m_sailsQuest: Quests/sails, m_repairDuration: 2},
                     StateMachine: {m_rootState: Graphs/Core}])");
    store->SetNumSails(6);
    core.UseSails(3);
    // At 2 seconds a sail, 3 seconds repair one of the three missing and leave the next half done.
    // The tolerance of 0.05 allows 0.1 second for frame timing.
    StepSeconds(3);
    EXPECT_EQ(store->NumSails(), 4);
    EXPECT_NEAR(store->NormalisedRepairTime(), 0.5, 0.05);
}

}  // namespace

namespace {

TEST_F(GameManagerTest, AQuestThatWaitsForSailsCompletesOnceARepairLeavesOneToSailWith) {
    AddContent(
        "Q",
        "{asset: Quest, entries: {sail: {Triggers: [TriggerAlways: {}], Requirements: [RequirementBuySails: {}]}}}");
    QuestManager& quests = Spawn<QuestManager>("QuestManager: {m_questPaths: [Q]}");
    Step();  // the manager registers once the scene is awake
    store->SetNumSails(0);
    quests.Initialise();
    Step(3);
    Quest& sail = Require(Resources::Load<Quest>("Q/sail"));
    EXPECT_EQ(sail.State(), QuestState::Active);
    manager->SetVip(false);  // tells the quests, but there is still no sail
    Step(3);
    EXPECT_EQ(sail.State(), QuestState::Active);
    manager->RepairSails(1, "advert");
    Step(3);
    EXPECT_EQ(sail.State(), QuestState::Complete);
}

}  // namespace

namespace {

TEST_F(GameManagerTest, GrantedRewardsWaitInTheirQueuesOnceEachAndTheCurrentOneIsTakenOffItsList) {
    AddContent("Things", "{asset: Item, entries: {anchor: {m_shortId: anchor}}}");
    AddContent("Rewards", R"(
        asset: ItemReward
        entries: {first: {m_items: [Things/anchor]}, second: {m_items: [Things/anchor]}, empty: {}}
    )");
    AddContent("Opened", "{asset: LocationReward, entries: {west: {}, east: {}}}");
    const auto item = [](std::string_view name) {
        return &Require(Resources::Load<ItemReward>(Format("Rewards/{0}", name)));
    };
    const auto location = [](std::string_view name) {
        return &Require(Resources::Load<LocationReward>(Format("Opened/{0}", name)));
    };

    item("first")->ApplyReward();
    item("empty")->ApplyReward();  // grants nothing, so it is never shown
    item("second")->ApplyReward();
    // Granting the same reward again adds no second entry; the queue keeps the order of the first
    // grants.
    item("first")->ApplyReward();
    location("west")->ApplyReward();
    location("east")->ApplyReward();
    EXPECT_EQ(manager->ItemRewards(), (std::vector<Ref<ItemReward>>{item("first"), item("second")}));
    EXPECT_EQ(manager->LocationRewards().size(), 2u);

    manager->SetCurrentReward(item("first"));
    // Removal returns the current reward, drops it from the list of its own kind and clears it,
    // which is why a second call gives null.
    EXPECT_EQ(manager->RemoveCurrentReward(), item("first"));
    EXPECT_EQ(manager->ItemRewards(), (std::vector<Ref<ItemReward>>{item("second")}));
    EXPECT_EQ(manager->CurrentReward(), nullptr);
    EXPECT_EQ(manager->RemoveCurrentReward(), nullptr);
    EXPECT_EQ(manager->LocationRewards().size(), 2u);

    manager->SetLocationRewards({});
    // A reward can be current without being queued, and removing a location reward leaves the item
    // list alone.
    manager->SetCurrentReward(location("west"));
    EXPECT_EQ(manager->RemoveCurrentReward(), location("west")) << "an empty list loses nothing";
    EXPECT_EQ(manager->ItemRewards().size(), 1u);
}

}  // namespace

namespace {

TEST_F(GameManagerTest, AnIslandAndItsLocationCompleteWithTheirLevelsAsTheQuestManagerTells) {
    AddContent("Q/levels", "{asset: LevelQuest, Triggers: [TriggerAlways: {}], entries: {l1: {}, l2: {}}}");
    AddContent("Q/isle", R"(
        {asset: IslandData, Triggers: [TriggerAlways: {}], m_quests: [Q/levels/l1, Q/levels/l2], m_location: Q/west,
         Requirements: [RequirementIslandComplete: {}]})");
    AddContent("Q/west", R"(
        {asset: LocationQuest, Triggers: [TriggerAlways: {}], m_islands: [Q/isle],
         Requirements: [RequirementLocationComplete: {}]})");
    QuestManager& quests = Spawn<QuestManager>("QuestManager: {m_questPaths: [Q]}");
    Step();
    quests.Initialise();
    Step(3);
    const auto get = [](std::string_view name) -> Quest& {
        return Require(Resources::Load<Quest>(Format("Q/{0}", name)));
    };
    EXPECT_EQ(get("isle").State(), QuestState::Active);
    quests.CompleteQuest(get("levels/l1"));
    Step(3);
    EXPECT_FLOAT_EQ(get("isle").Progress(), 0.5f);
    EXPECT_EQ(get("west").State(), QuestState::Active);
    quests.CompleteQuest(get("levels/l2"));
    // The last completion has to pass through two links, first the island and then the location,
    // so one more frame is allowed than before.
    Step(4);
    EXPECT_EQ(get("isle").State(), QuestState::Complete);
    EXPECT_EQ(get("west").State(), QuestState::Complete);
}

}  // namespace
