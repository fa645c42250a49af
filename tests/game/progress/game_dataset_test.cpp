/*
 * Runs the game manager over a local store and a cloud shared by several devices, and checks what
 * is kept, merged, mended or dropped. A test starts the manager on a named device, changes state
 * through it, then saves and steps a frame to commit; a later start under the same name reads the
 * records back. A sync hands differing copies to the dataset's conflict handler, which settles
 * them by key. Balances and sails are read from the data store asset and locks from ButtonHandler,
 * not from the manager itself.
 */
#include "engine/audio/audio.h"
#include "engine/device/device.h"
#include "engine/reflection/json.h"
#include "framework/scripting/quests/quest.h"
#include "framework/ui/buttons/button_handler.h"
#include "framework/ui/identifier.h"
#include "game/progress/data_access.h"
#include "game/progress/data_utils.h"
#include "game/progress/game_manager.h"
#include "game/progress/game_stats.h"
#include "game/views/ui_global_data_store.h"
#include "services/notifications/notifications.h"
#include "tests/services/cloud_test.h"

namespace {

using Services::CognitoSyncManager;

/// The game manager on the real local store, over launches of one or two devices.
class GameDataset : public CloudTest {
protected:
    /// A launch with the content that the manager needs. Everything else is new in each run.
    void LaunchWithContent(std::string_view device = "phone", std::string_view options = "asset: UIOptionsDataStore") {
        Launch(device);
        AddContent("Data/global", "asset: UIGlobalDataStore");
        AddContent("Quests/sails", "asset: Quest");
        AddContent("Data/Identifiers/Buttons/shop", "asset: Identifier");
        AddContent("Data/Identifiers/Buttons/map", "asset: Identifier");
        AddContent("Data/options", options);
        // The settings test relies on this list: French has texts here and German does not, so
        // German falls back to English.
        AddContent("Localization/settings", "{asset: LocalizationSettings, SupportedLanguages: [EN, FR]}");
        Spawn("components: [DataAccess: {m_globalData: Data/global, m_optionsDataStore: Data/options}]");
    }

    /// Starts the game on a device and loads the dataset "game", as the start-up flow does.
    void Start(std::string_view device = "phone", bool loggedIn = false,
               std::string_view options = "asset: UIOptionsDataStore") {
        LaunchWithContent(device, options);
        // Both devices log in as the same player, which is how their syncs meet in one cloud
        // dataset. The login is added before the credentials go to the sync manager.
        if (loggedIn) credentials->AddLogin("social", "anne");
        store = &Require(Resources::Load<UIGlobalDataStore>("Data/global"));
        Require(Resources::Load<Quest>("Quests/sails")).SetState(QuestState::Complete);
        manager =
            &Spawn<GameManager>("components: [GameManager: {m_dataStore: Data/global, m_sailsQuest: Quests/sails}]");
        // The dataset has to exist before the load: a manager that loads without one starts from
        // nothing and does not save, as the lone manager in a later test shows.
        manager->CreateDataset(CognitoSyncManager(credentials));
        manager->LoadDataset();
    }
    /// What the start-up flow does each frame, then the frame's commit.
    void SaveAndStep() {
        manager->SaveDataset();
        Step();
    }
    void Sync() { SyncAndWait(*manager->Dataset()); }
    int Gold() const { return store->CurrencyData()->SecondaryCurrency(); }
    int Gems() const { return store->CurrencyData()->PrimaryCurrency(); }
    // Gives an empty list both when no lock list is set and when the list is set but empty, so a
    // caller cannot tell the two apart.
    std::vector<std::string> Locked() const {
        std::vector<std::string> names;
        if (ButtonHandler::LockedButtons()) {
            for (const Ref<Identifier>& id : *ButtonHandler::LockedButtons()) names.push_back(id->Name());
        }
        return names;
    }

    // Start points both members at the objects of the new run. A test that calls LaunchWithContent
    // itself has to set them again before it uses Gold, Gems or Sync.
    Ref<UIGlobalDataStore> store;
    Ref<GameManager> manager;
};

TEST_F(GameDataset, ABalanceNeitherWrapsNorFallsBelowNothing) {
    Start();
    constexpr int most = std::numeric_limits<int>::max();
    const int gold = Gold();
    // The lowest int has no positive counterpart, so code that negated it would overflow. Neither
    // a negative award nor a negative spend may move the balance.
    manager->AwardSecondary(std::numeric_limits<int>::min());
    manager->SpendSecondary(std::numeric_limits<int>::min());
    EXPECT_EQ(Gold(), gold);
    manager->AwardSecondary(most);
    // A second award of the maximum would wrap to a negative number if simply added; the balance
    // has to stop at the maximum. The gems below test the smallest step over the edge, the maximum
    // plus 1.
    manager->AwardSecondary(most);
    manager->AwardPrimary(most);
    manager->AwardPrimary(1);
    EXPECT_EQ(Gold(), most);
    EXPECT_EQ(Gems(), most);
}

TEST_F(GameDataset, ThePlayersStateSurvivesARestartAndSailsRegrowWhileTheGameIsClosed) {
    Start();
    EXPECT_EQ(store->NumSails(), 6) << "a new player has every sail";
    EXPECT_EQ(store->Tier(), ItemTier::Tier1);
    manager->AwardPrimary(40);
    manager->AwardSecondary(900);
    manager->SpendSecondary(100);
    manager->SetTier(3);
    manager->SetVip(true);
    // More than the six sails there are, so the count has to stop at its lower limit instead of
    // going negative.
    manager->UseSails(9);
    const Identifier* shop = Resources::Load<Identifier>("Data/Identifiers/Buttons/shop");
    ButtonHandler::LockButtons({Ref<Identifier>(const_cast<Identifier*>(shop))});
    SaveAndStep();
    EXPECT_FALSE(manager->IsDirty());

    Time::Skip(TimeSpan::FromSeconds(2 * 300 + 120));  // closed for two sails and a bit
    // The lock list is static and could outlast the manager, so it is emptied here. The "shop"
    // found after the start must then come from the record.
    ButtonHandler::SetLockedButtons(std::nullopt);
    Start();
    EXPECT_EQ(Gems(), 40);
    EXPECT_EQ(Gold(), 800);
    EXPECT_EQ(store->Tier(), ItemTier::Tier3);
    EXPECT_TRUE(store->Vip());
    // The 720 seconds away make two whole sails of 300 seconds, with 120 left towards the next.
    // Three sails now means that using nine of six had left one.
    EXPECT_EQ(store->NumSails(), 3);
    EXPECT_NEAR(store->NormalisedRepairTime(), 120.0 / 300, 0.01);
    // The statistics count what went in and out separately, so spending 100 lowers the balance to
    // 800 but leaves 900 earned.
    EXPECT_EQ(manager->Stats().totalSecondaryEarned, 900);
    EXPECT_EQ(manager->Stats().totalSecondarySpent, 100);
    EXPECT_EQ(Locked(), std::vector<std::string>{"shop"});
}

TEST_F(GameDataset, NothingIsSavedBeforeTheRecordsAreLoadedNorWithoutADataset) {
    Start();
    manager->AwardSecondary(500);
    SaveAndStep();

    // Start is not used here because the test has to act between creating the dataset and loading
    // it.
    LaunchWithContent();
    store = &Require(Resources::Load<UIGlobalDataStore>("Data/global"));
    manager = &Spawn<GameManager>("components: [GameManager: {m_dataStore: Data/global}]");
    manager->CreateDataset(CognitoSyncManager(credentials));
    manager->AwardSecondary(1);  // a change before the load
    manager->SaveDataset();
    manager->LoadDataset();
    EXPECT_EQ(Gold(), 500) << "the stored record was not overwritten";

    // An owner whose dataset could not be opened starts afresh and saves nothing.
    GameManager& lone = Spawn<GameManager>("components: [GameManager: {m_dataStore: Data/global}]");
    lone.LoadDataset();
    // Both managers share one data store asset, so the fresh start of this one also resets the 500
    // that the other had loaded.
    EXPECT_EQ(Gold(), 0);
    lone.AwardSecondary(7);
    lone.SaveDataset();
    // With nowhere to write, the change stays pending instead of being reported as saved.
    EXPECT_TRUE(lone.IsDirty());
}

TEST_F(GameDataset, TheOlderLayoutIsReadOnceAndReplacedAtTheFirstChange) {
    LaunchWithContent();
    // The values mix good and awkward input: a balance that is no number reads as 0, "TRUE" counts
    // despite its capitals, and of the three locked buttons the unknown "gone" and the repeated
    // "map" are dropped. The first pair fixes the element type for the braces after it.
    for (const auto& [key, value] : {std::pair{"p_curr", "12"},
                                     {"s_curr", "not a number"},
                                     {"num_sails", "4"},
                                     {"tier", "2"},
                                     {"vip", "TRUE"},
                                     {"locked_buttons", R"({"identifiers":["map","gone","map"]})"}}) {
        game->Put(key, value);
    }
    Step();
    Start();
    EXPECT_EQ(Gems(), 12);
    EXPECT_EQ(Gold(), 0);
    EXPECT_EQ(store->NumSails(), 4);
    EXPECT_EQ(store->FocusTier(), ItemTier::Tier2);
    EXPECT_TRUE(store->Vip());
    EXPECT_EQ(Locked(), std::vector<std::string>{"map"});
    // Reading the older layout does not count as a change. Otherwise the next save would rewrite
    // the records though the player had done nothing.
    EXPECT_FALSE(manager->IsDirty());
    SaveAndStep();
    EXPECT_TRUE(manager->Dataset()->Get("p_curr")) << "nothing changed, so nothing is rewritten";

    manager->AwardPrimary(1);
    SaveAndStep();
    // The first real change writes "game_data" and removes the older keys together, so two layouts
    // cannot later disagree. The 12 gems read from "p_curr" plus the 1 awarded give the 13 below.
    EXPECT_FALSE(manager->Dataset()->Get("p_curr"));
    EXPECT_FALSE(manager->Dataset()->Get("locked_buttons"));
    const auto saved = DataUtils::Load<GameManager::SaveData>(*manager->Dataset(), "game_data");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->primary, 13);
    EXPECT_EQ(saved->locked_buttons, std::vector<std::string>{"map"});
}

TEST_F(GameDataset, TwoDevicesOnOneCloudEndWithWhatEachRecordsRuleSays) {
    Start("phone", true);
    manager->AwardSecondary(100);
    SaveAndStep();
    Sync();

    Start("tablet", true);
    Sync();
    EXPECT_EQ(Gold(), 100) << "the phone's progress came over";
    // The tablet now holds 150 gold and 5 gems, while the phone's local record still says 100 and
    // 0 until it syncs again.
    manager->AwardSecondary(50);
    manager->AwardPrimary(5);
    SaveAndStep();
    Sync();

    // The phone changes later: its "game_data" is newer and wins, and the statistics take the larger of each counter.
    Time::Skip(TimeSpan::FromSeconds(10));
    Start("phone", true);
    // Spent from the phone's own 100, which leaves 70. Since its record wins whole, the tablet's
    // 50 gold and 5 gems drop out of the balances, yet the counters keep them: the larger of 100
    // and 150 earned, and of 0 and 5 gems.
    manager->SpendSecondary(30);
    SaveAndStep();
    Sync();
    EXPECT_EQ(Gold(), 70);
    EXPECT_EQ(Gems(), 0);
    EXPECT_EQ(manager->Stats().totalSecondaryEarned, 150);
    EXPECT_EQ(manager->Stats().totalSecondarySpent, 30);
    EXPECT_EQ(manager->Stats().totalPrimaryEarned, 5);

    // The tablet takes the merged result; then it changes later than the phone, and its record wins there.
    Start("tablet", true);
    Sync();
    EXPECT_EQ(Gold(), 70);
    EXPECT_EQ(manager->Stats().totalSecondarySpent, 30);
    Time::Skip(TimeSpan::FromSeconds(10));
    manager->SpendSecondary(20);
    // Saved but not synced, so both devices change from the same 70: the tablet goes to 50 and the
    // phone to 1070. The conflict arises when the phone syncs after the tablet has.
    SaveAndStep();
    Start("phone", true);
    manager->AwardSecondary(1000);
    SaveAndStep();
    Start("tablet", true);
    Sync();
    Start("phone", true);
    Sync();
    EXPECT_EQ(Gold(), 1070) << "the phone's change was the later one";
    // The phone earned 150 + 1000 against the tablet's 150, and the tablet spent 30 + 20 against
    // the phone's 30, so each total comes from a different device.
    EXPECT_EQ(manager->Stats().totalSecondaryEarned, 1150);
    EXPECT_EQ(manager->Stats().totalSecondarySpent, 50);
}

TEST_F(GameDataset, EachRecordSettlesAConflictByItsOwnRule) {
    Start();
    Services::Dataset& dataset = *manager->Dataset();
    const DateTime now = Time::UtcNow();
    const DateTime later = now + TimeSpan::FromMinutes(5);
    const std::string mine = DataUtils::Save(GameManager::SaveData{.primary = 1});
    const std::string theirs = DataUtils::Save(GameManager::SaveData{.primary = 2});
    const std::string damaged = R"({"checksum":"00","data":"x"})";
    using Date = std::optional<DateTime>;
    struct Case {
        std::string_view what, key;
        std::string local;
        Date localDate;
        std::string remote;
        Date remoteDate;
        bool keepsLocal;
    };
    // A copy that decodes beats a damaged one whatever the dates; then the later date wins, and a
    // tie keeps the local copy. Values of the older layout such as "12" carry no checksum, so
    // their dates alone decide. Settings ignore the dates.
    const std::vector<Case> cases = {
        {"equal dates keep this device's", "game_data", mine, now, theirs, now, true},
        {"a later remote wins", "game_data", mine, now, theirs, later, false},
        {"a later local wins", "reward_data", mine, later, theirs, now, true},
        {"a record without a date is the oldest", "game_data", mine, std::nullopt, theirs, now, false},
        {"a damaged side loses however new", "game_data", mine, now, damaged, later, true},
        {"the older layout by date alone", "p_curr", "12", now, "15", later, false},
        {"the older layout keeps this device's on a tie", "tier", "2", now, "3", now, true},
        {"settings are this device's", "game_settings", "{}", now, R"({"m_musicOn":false})", later, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Services::SyncConflict> conflicts = {
            {.LocalRecord = {.Key = std::string(c.key), .Value = c.local, .LastModifiedDate = c.localDate},
             .RemoteRecord = {.Key = std::string(c.key), .Value = c.remote, .LastModifiedDate = c.remoteDate}}};
        // Calling the handler directly lets a case fix both dates exactly, including a tie or a
        // missing date. The handler writes its choice into the dataset, where Get finds it.
        EXPECT_TRUE(dataset.OnSyncConflict(dataset, conflicts));
        EXPECT_EQ(dataset.Get(c.key), c.keepsLocal ? c.local : c.remote);
    }
    TakeWarnings();

    // The statistics take the larger of each counter.
    GameStats local, remote;
    // Each side leads in one counter, so taking either record whole would fail: the result has to
    // be 4 won from the remote and 5 lost from the local, although the local copy is newer.
    local.numWon = 3;
    local.numLost = 5;
    remote.numWon = 4;
    remote.numLost = 2;
    EXPECT_TRUE(dataset.OnSyncConflict(
        dataset, {{.LocalRecord = {.Key = "game_stats", .Value = DataUtils::Save(local), .LastModifiedDate = later},
                   .RemoteRecord = {.Key = "game_stats", .Value = DataUtils::Save(remote), .LastModifiedDate = now}}}));
    const std::optional<GameStats> merged = DataUtils::Load<GameStats>(dataset, "game_stats");
    ASSERT_TRUE(merged);
    EXPECT_EQ(merged->numWon, 4);
    EXPECT_EQ(merged->numLost, 5);
}

TEST_F(GameDataset, AConflictKeepsTheSideThatDecodes) {
    Start("phone", true);
    manager->AwardSecondary(100);
    SaveAndStep();
    Sync();
    Start("tablet", true);
    Sync();
    manager->AwardSecondary(5);
    SaveAndStep();
    Sync();

    // The phone's records are newer but damaged: the tablet's sound ones win on both sides.
    Time::Skip(TimeSpan::FromSeconds(10));
    Start("phone", true);
    // Damaged after the start, so this run has already loaded good values and it is the sync that
    // meets the bad text. The expected 105 is the tablet's 100 + 5.
    manager->Dataset()->Put("game_data", "{\"checksum\":\"00\",\"data\":\"x\"}");
    manager->Dataset()->Put("game_stats", "truncated{");
    Step();
    Sync();
    EXPECT_EQ(Gold(), 105);
    EXPECT_EQ(manager->Stats().totalSecondaryEarned, 105);
    // Whichever side it is on, a copy that does not decode is named by its key.
    const std::vector<std::string> warnings = TakeWarnings();
    EXPECT_THAT(warnings, testing::Contains(testing::HasSubstr("\"game_data\" fails its checksum")));
    EXPECT_THAT(warnings, testing::Contains(testing::HasSubstr("\"game_stats\" is not JSON")));
    EXPECT_THAT(warnings, testing::Not(testing::Contains(testing::HasSubstr("\"record\""))));
}

TEST_F(GameDataset, ASyncThatFinishesTheTutorialClearsItsLocks) {
    Start("phone", true);
    ButtonHandler::LockButtons({Ref<Identifier>(Resources::Load<Identifier>("Data/Identifiers/Buttons/shop"))});
    SaveAndStep();
    Sync();
    Start("tablet", true);
    Sync();
    EXPECT_EQ(Locked(), std::vector<std::string>{"shop"});
    // Unlocking has to be stored as an empty list that can win a conflict. If it were stored as
    // nothing to report, the phone's older lock would survive the sync.
    ButtonHandler::UnLockAllButtons();
    SaveAndStep();
    Sync();

    Start("phone", true);
    // The phone reads its own older record first, so the lock is back until the sync brings the
    // tablet's later one.
    EXPECT_EQ(Locked(), std::vector<std::string>{"shop"});
    Sync();
    EXPECT_EQ(Locked(), std::vector<std::string>{});
}

TEST_F(GameDataset, SettingsSurviveARestartAndABadSettingsRecordIsLoggedAndSkipped) {
    Start();
    UIOptionsDataStore& options = Require(DataAccess::OptionsData());
    options.SetMusicOn(false);
    options.SetNotifications(false);
    options.SetLanguage(SystemLanguage::French);
    // Settings have a save of their own: SaveDataset is not called here, and the step commits
    // them.
    manager->SaveSettings();
    Step();

    Start();
    UIOptionsDataStore& restored = Require(DataAccess::OptionsData());
    EXPECT_FALSE(restored.MusicOn());
    EXPECT_FALSE(restored.Notifications());
    EXPECT_TRUE(restored.AudioOn());
    EXPECT_EQ(restored.Language(), SystemLanguage::French);
    // Restoring has to act on the sound as well as set the flag: switching the music off silences
    // the "harbour" bus and leaves "crew" at full volume.
    EXPECT_EQ(restored.MusicVolume(), 0);
    EXPECT_EQ(Audio::BusVolume("harbour"), 0);
    EXPECT_EQ(Audio::BusVolume("crew"), 1);

    for (const std::string_view bad : {R"({"m_musicOn":"loud"})", "not json", "[1]"}) {
        manager->Dataset()->Put("game_settings", std::string(bad));
        Step();
        // Drops what was logged so far, so the single warning counted below belongs to the start
        // that reads the bad settings.
        TakeWarnings();
        Start();
        EXPECT_EQ(TakeWarnings().size(), 1u) << bad;
        // True is the default. The stored record had been false, so this shows that nothing of it
        // lingers.
        EXPECT_TRUE(Require(DataAccess::OptionsData()).MusicOn()) << bad;
    }

    // Without stored settings the options take the device's language when it has texts, else English, whatever
    // the asset held.
    Start("fresh", false, "{asset: UIOptionsDataStore, m_language: 16}");
    for (const auto& [device, applied] : {std::pair{SystemLanguage::German, SystemLanguage::English},
                                          std::pair{SystemLanguage::French, SystemLanguage::French}}) {
        // The language is chosen inside LoadDataset, so changing the device and loading again is
        // enough; no new launch is needed.
        Device::Current().language = device;
        manager->LoadDataset();
        EXPECT_EQ(Require(DataAccess::OptionsData()).Language(), applied) << static_cast<int>(device);
    }
}

TEST_F(GameDataset, UsingSailsSchedulesThreeNotificationsUnlessThePlayerSwitchedThemOff) {
    Start();
    Services::Notifications().Schedule({.id = 9, .title = "left from before"});
    Step(4);
    EXPECT_TRUE(Services::Notifications().Scheduled().empty()) << "a new run clears what earlier runs left";

    manager->UseSails(1);
    manager->UseSails(2);  // scheduling again replaces the set
    const DateTime now = Time::UtcNow();
    const std::vector<Services::Notification>& scheduled = Services::Notifications().Scheduled();
    ASSERT_EQ(scheduled.size(), 3u);
    std::vector<int> ids;
    for (const Services::Notification& notification : scheduled) {
        ids.push_back(notification.id);
        EXPECT_EQ(notification.repeatSeconds, 24 * 3600.0);
        EXPECT_EQ(notification.ticker, "Skerrow!");
    }
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));
    // Using 1 and then 2 sails leaves three missing. At 300 seconds each they take 900, and the
    // notice comes 60 seconds after that.
    EXPECT_NEAR((scheduled[0].due - now).TotalSeconds(), 2 * 300 + 300 + 60, 1) << "three sails missing";
    EXPECT_NEAR((scheduled[1].due - now).TotalDays(), 1, 1e-6);
    EXPECT_NEAR((scheduled[2].due - now).TotalDays(), 7, 1e-6);

    UIOptionsDataStore& options = Require(DataAccess::OptionsData());
    options.SetNotifications(false);
    manager->SaveSettings();
    // The notices already waiting have to go too, not just later ones; otherwise they would still
    // appear after the player had switched them off.
    EXPECT_TRUE(Services::Notifications().Scheduled().empty());
    manager->UseSails(1);
    EXPECT_TRUE(Services::Notifications().Scheduled().empty());
}

TEST_F(GameDataset, EachBadRecordIsLoggedAndSkippedWhileTheOthersAreKept) {
    // The wrong-type text spoils all three records at once, with one bad member for each:
    // "primary" for "game_data", "m_rewardRun" for "reward_data" and "numWon" for "game_stats".
    // SaveJson gives it a valid container, so the types are what fails. The last kind pairs a
    // checksum with data cut short.
    const std::vector<std::pair<std::string_view, std::string>> kinds = {
        {"missing", ""},  // removed below
        {"empty", ""},
        {"truncated", R"({"checksum":"4ccf003014402d56946e19db72b5be3d","da)"},
        {"not JSON", "gold: lots"},
        {"of the wrong type", DataUtils::SaveJson(R"({"primary":"lots","m_rewardRun":[1],"numWon":{"a":1}})")},
        {"with a wrong checksum", R"({"checksum":"4ccf003014402d56946e19db72b5be3d","data":"x^t3E*"})"},
    };
    for (const std::string_view key : {"game_data", "game_stats", "reward_data"}) {
        for (const auto& [kind, text] : kinds) {
            const std::string device = std::string(key) + " " + std::string(kind);  // a fresh data folder each
            SCOPED_TRACE(device);
            Start(device);
            manager->AwardPrimary(30);
            manager->SetTier(4);
            // Put straight into the dataset, because no reward check runs in this test that would
            // write the record.
            manager->Dataset()->Put("reward_data", DataUtils::Save(GameManager::RewardData{3, "", 2}));
            SaveAndStep();
            if (kind == "missing") {
                manager->Dataset()->Remove(key);
            } else {
                manager->Dataset()->Put(key, text);
            }
            Step();
            TakeWarnings();

            Start(device);
            const bool logged = !TakeWarnings().empty();
            // A missing or empty record is normal for a new player and must stay silent; the other
            // kinds are damage and must be logged.
            EXPECT_EQ(logged, kind != "missing" && kind != "empty");
            // Gems and tier live in "game_data", so they fall back together, while the earned
            // total comes from "game_stats" and survives.
            EXPECT_EQ(Gems(), key == "game_data" ? 0 : 30);
            EXPECT_EQ(store->Tier(), key == "game_data" ? ItemTier::Tier1 : ItemTier::Tier4);
            EXPECT_EQ(manager->Stats().totalPrimaryEarned, key == "game_stats" ? 0 : 30);
            EXPECT_EQ(manager->Rewards().has_value(), key != "reward_data");
            if (key != "reward_data") {
                EXPECT_EQ(manager->Rewards()->m_rewardsGiven, 3);
            }
        }
    }
}

TEST_F(GameDataset, ARecordThatStartsAfreshLosesToTheCloudsIntactCopy) {
    Start();
    manager->AwardSecondary(900);
    manager->SetTier(3);
    SaveAndStep();
    Sync();
    manager->Dataset()->Put("game_data", "garbage");
    Step();

    Start();  // no good copy holds it: the state starts afresh, and is written so
    EXPECT_EQ(Gold(), 0);
    EXPECT_THAT(TakeWarnings(), testing::Contains(testing::HasSubstr("\"game_data\" of \"game\"")));
    EXPECT_THAT(KeptAside(), testing::ElementsAre("garbage"));
    // This save gives the fresh record a later date than the cloud's copy, so by date it would win
    // with 5 gold. Having started afresh, it has to lose to the 900.
    manager->AwardSecondary(5);
    SaveAndStep();
    Sync();
    EXPECT_EQ(Gold(), 900);
    EXPECT_EQ(store->Tier(), ItemTier::Tier3);
}

TEST_F(GameDataset, ARecordThatReadsButMakesNoSenseIsMendedAsADamagedOneIs) {
    GameStats negative;
    negative.numWon = -1;
    GameManager::SaveData poor;
    poor.primary = -500;
    // These texts carry a right checksum and valid JSON, so just a check of the contents can
    // refuse them: some lack members, others hold a number below zero.
    const std::pair<std::string_view, std::string> spoilt[] = {
        {"game_data", DataUtils::SaveJson("{}")},
        {"game_data", DataUtils::SaveJson(R"({"primary":40,"secondary":900,"num_sails":2,"start_repair":""})")},
        {"game_data", DataUtils::Save(poor)},
        {"game_stats", DataUtils::SaveJson("{}")},
        {"game_stats", DataUtils::Save(negative)},
        {"reward_data", DataUtils::SaveJson(R"({"m_rewardsGiven":3})")},
        {"reward_data", DataUtils::Save(GameManager::RewardData{3, "", -2})},
    };
    int round = 0;
    for (const bool goodCopy : {true, false}) {
        for (const auto& [key, text] : spoilt) {
            // The number gives each of the 14 rounds, seven texts with and without a good copy, a
            // device of its own, so no round sees another's saves.
            const std::string device = Format("device{0}", ++round);
            SCOPED_TRACE(Format("{0} {1}, a good copy {2}", key, text, goodCopy));
            Start(device);
            manager->AwardPrimary(30);
            manager->SetTier(4);
            manager->Dataset()->Put("reward_data", DataUtils::Save(GameManager::RewardData{3, "", 2}));
            SaveAndStep();
            if (goodCopy) Services::SavesRead();  // the run's end is kept as the good copy
            Start(device);
            manager->Dataset()->Put(key, text);
            Step();

            Start(device);
            EXPECT_THAT(TakeWarnings(), testing::Contains(testing::HasSubstr(Format("\"{0}\" of \"game\"", key))));
            EXPECT_THAT(KeptAside(device), testing::ElementsAre(text));
            // From the good copy as it was; without one it starts afresh, as an unreadable record does.
            const bool lost = !goodCopy;
            // The && binds tighter than the ?:, so this gives 0 only when the good copy is missing
            // and the spoilt record is the one holding the gems.
            EXPECT_EQ(Gems(), lost && key == "game_data" ? 0 : 30);
            EXPECT_EQ(manager->Stats().totalPrimaryEarned, lost && key == "game_stats" ? 0 : 30);
            EXPECT_EQ(manager->Rewards().has_value(), !lost || key != "reward_data");
            const std::vector<Services::Record> records = manager->Dataset()->Records();
            const auto record = std::ranges::find(records, key, &Services::Record::Key);
            ASSERT_NE(record, records.end());
            // A record restored from the good copy must not carry this mark, since a marked one
            // gives way to the cloud's copy in a conflict.
            EXPECT_EQ(record->StartedAfresh(), lost);
        }
    }
}

TEST_F(GameDataset, AStoredTierBeyondTheTiersIsReadAsTheNearestAndWrittenSo) {
    // In "game_data", and in the older layout's "tier".
    for (const auto& [stored, read, older] : {std::tuple{9, ItemTier::Tier7, false},
                                              {0, ItemTier::Tier1, false},
                                              {-4, ItemTier::Tier1, false},
                                              {0, ItemTier::Tier1, true}}) {
        // The name includes the layout as well as the tier, because tier 0 occurs in both and the
        // two runs must not share a folder.
        const std::string device = Format("tier {0} {1}", stored, older);
        Start(device);
        GameManager::SaveData data;
        data.tier = stored;
        if (older) {
            manager->Dataset()->Put("tier", std::to_string(stored));
        } else {
            manager->Dataset()->Put("game_data", DataUtils::Save(data));
        }
        Step();
        Start(device);
        EXPECT_EQ(store->Tier(), read) << stored;
        EXPECT_THAT(TakeWarnings(), testing::ElementsAre(testing::HasSubstr("read as tier"))) << stored;
        // The test changes nothing itself, so the corrected tier alone has to cause the write.
        // Without it the next start would read the bad number and warn again.
        SaveAndStep();
        Start(device);
        EXPECT_EQ(store->Tier(), read) << stored;
        EXPECT_THAT(TakeWarnings(), testing::IsEmpty()) << stored;
    }
}

}  // namespace
