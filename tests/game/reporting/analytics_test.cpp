/*
 * Checks the game's reports at two points: what a logger hears, and what is written to the phone's
 * analytics.jsonl. Launch starts the game again with a listener in the logger list and a
 * GameAnalytics that has not been initialised, so each test decides when reporting begins. A play
 * session passes from one launch to the next as JSON in the "session" preference: ending it stores
 * the packet, and the next Initialise reports it. Tests call Heard before the step they examine,
 * which throws away the events of the start-up.
 */
#include <gmock/gmock.h>

#include "engine/audio/audio.h"
#include "engine/device/preferences.h"
#include "engine/input/input.h"
#include "engine/reflection/json.h"
#include "framework/scripting/quests/quest.h"
#include "framework/scripting/quests/quest_manager.h"
#include "game/items/base_item.h"
#include "game/items/item_manager.h"
#include "game/progress/authentication.h"
#include "game/progress/data_access.h"
#include "game/progress/game_manager.h"
#include "game/reporting/analytic_manager.h"
#include "game/reporting/game_analytics.h"
#include "game/views/ui_options_data_store.h"
#include "tests/game/reporting/event_lines.h"
#include "tests/services/cloud_test.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

/// Writes down every event it hears, and adds a key of its own.
class Listener final : public EventLines {
public:
    using EventLines::LogEvent;
    // The line is written before the key is added, so a listener never shows its own heard_by, but
    // loggers after it in the list do. With an empty name the table stays as it was.
    void LogEvent(int flags, std::string_view eventName, EventTable& table) override {
        EventLines::LogEvent(flags, eventName, table);
        if (!name.empty()) table.emplace_back("heard_by", name);
    }
    std::string name;
};

class AnalyticsTest : public CloudTest {
protected:
    AnalyticsTest() { Launch(); }
    // The logger list holds a pointer to the member listener, and this body runs before the
    // members are destroyed, so the pointer is gone first.
    ~AnalyticsTest() override { AnalyticManager::RemoveLogger(&listener); }

    /// A launch with the logger in place, and this test listening beside it.
    void Launch() {
        // A test may launch several times. Taking the listener out first keeps it in the list
        // once, so an event is not heard twice.
        AnalyticManager::RemoveLogger(&listener);
        CloudTest::Launch();
        // Registered before the component is spawned, so events from the start-up and the first
        // step are heard too.
        AnalyticManager::Loggers().push_back(&listener);
        analytics = &Spawn<GameAnalytics>("components: [GameAnalytics]");
        Step();
    }
    // Gives the whole file and not just its newest lines, so a check that something is missing
    // also covers what was written earlier. No file reads as "".
    std::string Written() const { return ReadFile(FolderOf("phone") / "analytics.jsonl").value_or(""); }
    // Hands over the lines and leaves the listener empty, so each call gives only the events since
    // the call before.
    std::vector<std::string> Heard() { return std::exchange(listener.lines, {}); }
    static std::string StoredSession() { return Preferences::GetString("session"); }

    Listener listener;
    Ref<GameAnalytics> analytics;
};

class AnalyticManagerTest : public WorldTest {};

TEST_F(AnalyticManagerTest, KeepsWholePairsLetsALaterKeyWinAndGivesEveryLoggerTheSameTable) {
    Listener first, second;
    first.name = "first";
    AnalyticManager::Loggers() = {&first, &second};
    // The arguments are read as pairs. The pair with an empty key and the pair with an empty value
    // are dropped, and the second gold replaces 5 by 7 in the place of the first, which leaves
    // gold=7 tier=2. With no flags given, 255 is sent.
    AnalyticManager::logEvent("won", {"gold", 5, Engine::Value(), 1, "ship", Engine::Value(), "gold", 7, "tier", 2});
    // A key without a value makes no pair; the event itself is still sent, with an empty table.
    AnalyticManager::logEvent(2, "lost", std::vector<Engine::Value>{"odd"});
    EXPECT_THAT(first.lines, ElementsAre("255 won gold=7 tier=2", "2 lost"));
    EXPECT_THAT(second.lines, ElementsAre("255 won gold=7 tier=2 heard_by=first", "2 lost heard_by=first"));
    // Both listeners are locals, so the list must not keep their addresses after the test.
    AnalyticManager::Loggers().clear();
}

TEST_F(AnalyticsTest, TheFirstLaunchIsReportedAndEachLaunchReportsThePlaySessionBeforeIt) {
    Heard();
    analytics->Initialise();
    EXPECT_THAT(Heard(), ElementsAre("255 first_launch"));
    // Initialise begins a session in memory only; the preference is first written when that
    // session ends.
    EXPECT_EQ(StoredSession(), "") << "nothing is kept until a play session ends";

    Launch();
    // A session from 1000 to 1600 must be reported with a duration of 600 and with its stored
    // count of 3.
    Preferences::SetString(
        "session", R"({"active":true,"sessionCount":3,"startTime":1000,"endTime":1600,"totalShootingReward":40})");
    // This reward belongs to the session that is about to run. The report below therefore still
    // says 40, and 25 appears only in the packet stored at the end.
    analytics->TotalShootingReward = 25;
    analytics->Initialise();
    EXPECT_THAT(Heard(), ElementsAre("255 session_account start_time=1000 end_time=1600 duration=600 shootingReward=40 "
                                     "session_counter=3"));
    EXPECT_THAT(Written(), HasSubstr(R"("event":"session_account","parameters":{"start_time":1000)"));

    const auto began = static_cast<int>(GameAnalytics::UnixTimestamp());
    Application::Quit();
    Step(2);
    // Quitting ends the session, and ending it raises the stored count from 3 to 4.
    EXPECT_THAT(StoredSession(), testing::StartsWith(R"({"active":true,"sessionCount":4,"startTime":)"));
    const auto stored = Json::Read<GameAnalytics::SessionPacket>(StoredSession());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->startTime, began);
    // The clock may pass into the next second between the start and the end, so a difference of 0
    // or 1 is accepted.
    EXPECT_THAT(stored->endTime - began, testing::AllOf(testing::Ge(0), testing::Le(1)));
    EXPECT_EQ(stored->totalShootingReward, 25);
}

TEST_F(AnalyticsTest, TheTimestampCountsByTheLocalClock) {
    Time::SetCalendar(DateTime(2024, 1, 1), TimeSpan::FromTicks(2 * 3600 * TimeSpan::TicksPerSecond));
    // 1704067200 is the start of 2024 in UTC. The offset of two hours adds 7200, so the expected
    // value is 1704074400.
    EXPECT_EQ(GameAnalytics::UnixTimestamp(), 1704067200 + 2 * 3600);
}

TEST_F(AnalyticsTest, AStoredSessionThatCannotBeReadIsLoggedAndANewOneBegins) {
    // Four ways to be unreadable: no JSON at all, a time that is text, an array in place of an
    // object, and an object cut short.
    for (const char* stored : {"not json", R"({"startTime":"soon"})", "[1,2]", R"({"active":tru)"}) {
        SCOPED_TRACE(stored);
        Launch();
        Preferences::SetString("session", stored);
        Heard();
        analytics->Initialise();
        // Something was stored, so this is no first launch; but nothing can be reported from it
        // either.
        EXPECT_THAT(Heard(), IsEmpty()) << "neither a first launch nor a play session";
        EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("play session")));
        ASSERT_TRUE(analytics->Session());
        EXPECT_EQ(analytics->Session()->sessionCount, 0);
        EXPECT_TRUE(analytics->Session()->active);
        analytics->EndSession();
        // The count starts again from 0 and becomes 1 at the end. The packet is stored with active
        // still true.
        EXPECT_THAT(StoredSession(), HasSubstr(R"({"active":true,"sessionCount":1,)"));
    }
}

TEST_F(AnalyticsTest, LosingTheFocusTwiceEndsOnePlaySessionAndRegainingItStartsOne) {
    analytics->Initialise();
    Heard();
    Input::OnFocusChanged()(false);
    Input::OnFocusChanged()(false);
    // The first loss of focus ends the session and stores a count of 1. If the second loss ended
    // it again, the count would be 2.
    EXPECT_THAT(StoredSession(), HasSubstr(R"("sessionCount":1,)"));
    EXPECT_FALSE(analytics->Session()->active);
    Input::OnFocusChanged()(true);
    Input::OnFocusChanged()(true);
    // Regaining the focus reports the session that has just ended and begins another; the second
    // call finds one running and adds no event.
    EXPECT_THAT(Heard(), ElementsAre(HasSubstr("session_account")));
    EXPECT_TRUE(analytics->Session()->active);
    Input::OnFocusChanged()(false);
    // The count rises when a session ends, not when it starts, so it reaches 2 only here.
    EXPECT_THAT(StoredSession(), HasSubstr(R"("sessionCount":2,)"));
}

// Initialise is never called in this test: switching the opt-out off is what starts the reporting.
TEST_F(AnalyticsTest, NothingIsSentBeforeItStartsNorWhileThePlayerHasOptedOut) {
    AnalyticManager::logEvent("early", {"a", 1});
    analytics->SetDisabled(true);
    EXPECT_FALSE(analytics->Initialised());
    AnalyticManager::logEvent("options", {"a", 1});
    EXPECT_THAT(Written(), Not(HasSubstr("options")));
    EXPECT_THAT(Written(), Not(HasSubstr("early")));

    analytics->SetDisabled(false);
    EXPECT_TRUE(analytics->Initialised());
    EXPECT_THAT(Written(), HasSubstr(R"("to":"attribution","event":"started")"));
    EXPECT_THAT(Written(), HasSubstr(R"("event":"first_launch")"));
    // The flags choose who receives an event. With 1 it is written for the engine and not for the
    // events service; the event with flags 2 in the next test carries the player's progress.
    AnalyticManager::logEvent(1, "engine_only", {"a", 1});
    EXPECT_THAT(Written(), HasSubstr(R"("to":"engine","event":"engine_only")"));
    EXPECT_THAT(Written(), Not(HasSubstr(R"("to":"events","event":"engine_only")")));
}

TEST_F(AnalyticsTest, TheEventServiceHearsThePlayersProgress) {
    AddContent("Data/global", "asset: UIGlobalDataStore");
    // The quest named as the end of the tutorial is complete before the analytics look at it, so
    // isTutorial must be false.
    Load<Quest>("Quests/tutorial", "asset: Quest").SetState(QuestState::Complete);
    GameManager& manager = Spawn<GameManager>("components: [GameManager: {m_dataStore: Data/global}]");
    // This replaces the component from Launch as the one under test, because m_endOfTutorial has
    // to be set as it is spawned.
    analytics = &Spawn<GameAnalytics>("components: [GameAnalytics: {m_endOfTutorial: Quests/tutorial}]");
    Step();
    analytics->Initialise();
    GameStats& stats = manager.Stats();
    stats.totalPrimaryEarned = 12;
    stats.numWon = 3;
    stats.numShotsFired = 9;
    stats.numShotsHit = 7;
    AnalyticManager::logEvent(2, "battle", EventTable{{"kind", "raid"}});
    // The event's own pairs come first and the player's figures follow. userGems is the total
    // earned, and the accuracy of 7 hits in 9 shots, 77.7 percent, is cut to 77.
    EXPECT_THAT(Written(), HasSubstr(R"("event":"battle","parameters":{"kind":"raid","userGems":12,"userGold":0,)"
                                     R"("isTutorial":false,"victories":3,"defeats":0,"totalDestruction":0,)"
                                     R"("shipsSunk":0,"shotAccuracy":77,"buildingsFlattened":0})"));
    // With no shots fired there is nothing to divide by, and the accuracy must come out as 0.
    stats.numShotsFired = 0;
    AnalyticManager::logEvent(2, "idle", EventTable{});
    EXPECT_THAT(Written(), HasSubstr(R"("event":"idle","parameters":{"userGems":12,)"));
    EXPECT_THAT(Written(), HasSubstr(R"("shotAccuracy":0,)"));
}

TEST_F(AnalyticsTest, QuestsAreReportedAsTheyBecomeActiveAndComplete) {
    Quest& quest = Load<Quest>("Quests/Harbour_intro", "asset: Quest");
    Heard();
    QuestManager::Instance().OnQuestActivated(quest);
    QuestManager::Instance().OnQuestCompleted(quest);
    // The id is the last part of the asset's path. The listener hears both events although
    // Initialise was not called, since only the writing waits for that.
    EXPECT_THAT(Heard(), ElementsAre("255 quest_event quest_id=Harbour_intro state=Active",
                                     "255 quest_event quest_id=Harbour_intro state=Complete"));
}

/// A shop item whose stage s costs s gems and 100 s gold.
class PricedItem final : public BaseItem {
public:
    CurrencyPair GetCurrencyCost(int stage) const override { return {stage, 100 * stage}; }
};

TEST_F(AnalyticsTest, ASpendReportsBothPricesAndTheCurrenciesThatPaid) {
    PricedItem item;
    item.SetName("Cutlass");
    analytics->logPurchaseItem(&item, PremiumType::Both, 2);
    EXPECT_THAT(Written(), Not(HasSubstr("currency_spent"))) << "not before it starts";
    analytics->Initialise();
    Heard();
    analytics->logPurchaseItem(&item, PremiumType::Both, 2);
    // Stage 0 counts as a purchase and higher stages as an upgrade. It costs nothing here, yet
    // paying by Secondary still lists Coins with an amount of 0, and leaves Gems out.
    analytics->logPurchaseItem(&item, PremiumType::Secondary, 0);
    EXPECT_THAT(Heard(), ElementsAre("1 currency_spent purchase=Cutlass gems_spent=2 gold_spent=200 context=upgrade",
                                     "1 currency_spent purchase=Cutlass gems_spent=0 gold_spent=0 context=purchase"));
    EXPECT_THAT(Written(), HasSubstr(R"("transactionName":"Item","transactionType":"PURCHASE",)"
                                     R"("received":[{"name":"Cutlass","type":"","amount":1}],)"
                                     R"("spent":[{"name":"Gems","type":"PRIMARY","amount":2},)"
                                     R"({"name":"Coins","type":"GRIND","amount":200}]})"));
    EXPECT_THAT(Written(), HasSubstr(R"("spent":[{"name":"Coins","type":"GRIND","amount":0}]})"));
    EXPECT_THAT(Written(), Not(HasSubstr(R"("to":"events","event":"currency_spent")")));
}

TEST_F(AnalyticsTest, RepairsNotMadeByTheClockAreReported) {
    AddContent("Data/global", "asset: UIGlobalDataStore");
    GameManager& manager = Spawn<GameManager>("components: [GameManager: {m_dataStore: Data/global}]");
    // From 1 sail the clock's repair makes 2 without a report. The first advert is then reported
    // with the 2 found before it and the 9 asked for, not the number really added. The last one
    // finds no sail missing and stays silent.
    manager.DataStore().SetNumSails(1);
    Heard();
    manager.RepairSails(1);
    manager.RepairSails(9, "advert");
    manager.RepairSails(9, "advert");
    EXPECT_THAT(Heard(), ElementsAre("255 sailsRepaired sailHealth=2 repairType=advert repairAmount=9"))
        << "only a repair that was not made by the clock, and only while a sail was missing";
}

TEST_F(AnalyticsTest, AnUnlockedItemIsReportedWithItsGroupAndTierThoughTheItemsWakeAfterTheGameManager) {
    AddContent("Data/global", "asset: UIGlobalDataStore");
    AddContent("Data/ItemData/ItemGroups/Groups", "{asset: BaseGroup, entries: {sail: {}}}");
    AddContent("Data/ItemData/Items/Sails", R"(
        asset: SailItem
        entries:
          canvas: {m_shortId: canvas, m_tier: Tier3, m_itemGroup: Data/ItemData/ItemGroups/Groups/sail}
          rags: {m_shortId: rags})");
    AddContent("Data/ItemData/Items/Charts", "{asset: Item, entries: {chart: {m_shortId: chart}}}");
    // As in the core scene: the game manager wakes first, the item manager after it.
    Spawn("components: [GameManager: {m_dataStore: Data/global}]");
    Spawn("components: [ItemManager]");
    Step();
    Heard();
    for (const std::string_view id : {"canvas", "rags", "chart"}) {
        ItemManager::Instance().UnLockItem(Require(ItemManager::Instance().Get<Kestrune::Item>(id)));
    }
    // canvas has a group and a tier of its own. rags is a sail without either, so its type is
    // unknown and its tier the default Any. chart is a plain item, which has no tier at all, hence
    // none.
    EXPECT_THAT(Heard(), ElementsAre("255 itemUnlocked itemName=canvas itemType=sail itemTier=Tier3",
                                     "255 itemUnlocked itemName=rags itemType=unknown itemTier=Any",
                                     "255 itemUnlocked itemName=chart itemType=unknown itemTier=none"));
}

TEST_F(AnalyticsTest, SavingTheSettingsBeforeTheLoadAppliesThemThoughItKeepsNothing) {
    Launch();
    AddContent("Data/global", "asset: UIGlobalDataStore");
    AddContent("Data/options", "asset: UIOptionsDataStore");
    Spawn("components: [DataAccess: {m_globalData: Data/global, m_optionsDataStore: Data/options}]");
    GameObject& core = Spawn("components: [GameAnalytics, GameManager: {m_dataStore: Data/global, m_analytics: .}]");
    analytics = core.GetComponent<GameAnalytics>();
    Step();
    UIOptionsDataStore& options = Require(DataAccess::OptionsData());
    options.SetMusicOn(false);
    options.SetAnalyticsDisabled(true);
    // No data set has been loaded at this point, so the settings can only be applied to the
    // running game. Switching the music off silences the harbour bus and leaves crew at 1.
    Require(core.GetComponent<GameManager>()).SaveSettings();
    EXPECT_EQ(options.MusicVolume(), 0);
    EXPECT_EQ(Audio::BusVolume("harbour"), 0);
    EXPECT_EQ(Audio::BusVolume("crew"), 1);
    EXPECT_TRUE(analytics->Disabled());
}

TEST_F(AnalyticsTest, WithAnalyticsSwitchedOffAndSavedNoEventIsWritten) {
    // Plays one whole start of the game: the data sets are created after Enter, and LoadDataset
    // comes last because it reads the saved settings from them. It also points analytics at the
    // new component.
    const auto start = [this] {
        Launch();
        AddContent("Data/global", "asset: UIGlobalDataStore");
        AddContent("Data/options", "asset: UIOptionsDataStore");
        Spawn("components: [DataAccess: {m_globalData: Data/global, m_optionsDataStore: Data/options}]");
        GameObject& core = Spawn(
            "components: [Authentication, GameAnalytics, GameManager: {m_dataStore: Data/global, "
            "m_analytics: .}]");
        analytics = core.GetComponent<GameAnalytics>();
        Step();
        Kestrune::Authentication& authentication = Require(core.GetComponent<Kestrune::Authentication>());
        authentication.Enter();
        authentication.CreateDataSets();
        core.GetComponent<GameManager>()->LoadDataset();
        return core.GetComponent<GameManager>();
    };
    Ref<GameManager> manager = start();
    // Nobody called Initialise, so loading the data set has started the reporting.
    EXPECT_TRUE(analytics->Initialised()) << "analytics are on until the player says otherwise";
    DataAccess::OptionsData()->SetAnalyticsDisabled(true);
    manager->SaveSettings();
    Step(2);
    // The first run has written events of its own; they have to go, or the check for an empty file
    // would meet them.
    std::filesystem::remove(FolderOf("phone") / "analytics.jsonl");

    manager = start();
    // The options asset was added afresh with its defaults, so the opt-out can only have come back
    // from the saved data.
    EXPECT_TRUE(analytics->Disabled());
    AnalyticManager::logEvent("options", {"analytics", false});
    manager->RepairSails(1, "advert");
    // An event, a reported repair and the end of a session would each write something if reporting
    // were on.
    Application::Quit();
    Step(2);
    EXPECT_EQ(Written(), "");
    // The opt-out stops the writing only; loggers in the list still hear the events.
    EXPECT_THAT(Heard(), Contains(HasSubstr("options")));
}

}  // namespace
