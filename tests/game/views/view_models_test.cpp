/*
 * Feeds game records into the view models and data stores behind the result, dialog, briefing,
 * options and repair screens, then reads back the values a screen would show. The tests on
 * ResultScreens share a fixture that loads a global data store and spawns a DataAccess component
 * pointing at it. Some tests change that store and expect the effect elsewhere, as when its repair
 * quantity turns up in a dialog's text. Input of the wrong type is passed in on purpose in several
 * places and must leave the earlier values standing.
 */
#include <gmock/gmock.h>

#include "engine/input/input.h"
#include "engine/reflection/json.h"
#include "engine/ui/graphics/image.h"
#include "framework/core/states/state_machine.h"
#include "framework/core/states/state_ref.h"
#include "framework/ui/localisation/localization.h"
#include "game/battle/hud/objective_progress.h"
#include "game/campaign/journey_manager.h"
#include "game/campaign/level_quest.h"
#include "game/progress/data_access.h"
#include "game/progress/game_dialog_context.h"
#include "game/progress/game_manager.h"
#include "game/progress/marlowind.h"
#include "game/views/battle_view_model.h"
#include "game/views/game_stats_view_model.h"
#include "game/views/objective_view_model.h"
#include "game/views/threat_level.h"
#include "game/views/ui_bind_repair.h"
#include "game/views/ui_level_data_store.h"
#include "game/views/ui_options_data_store.h"
#include "tests/support/world_test.h"

namespace {

TEST(BonusData, TotalsCountEveryBonusPointAsGoldAndASumNeverAsksForDoubleRewards) {
    const BonusData objective{.PiligedPrimary = 3,
                              .PiligedSecondary = 40,
                              .Shots = 50,
                              .Throws = 20,
                              .Damage = 70,
                              .Destruction = 100,
                              .Time = 25,
                              .DoubleRewards = true};
    const BonusData level{.AwardPrimary = 5, .AwardSecondary = 200, .DoubleRewards = true};
    // Primary is 3 + 5 = 8. Secondary is 40 + 50 + 20 + 70 + 100 + 25 = 305 from the objective,
    // plus 200 from the level, which makes 505.
    const BonusData sum = objective + level;
    EXPECT_EQ(sum.TotalPrimary(), 8);
    EXPECT_EQ(sum.TotalSecondary(), 505);
    EXPECT_FALSE(sum.DoubleRewards);

    BattleViewModel battle;
    // Set beforehand so that the last check proves Fill clears it, even though both records passed
    // in carry the flag as well.
    battle.DoubleRewards = true;
    battle.Fill(objective, level, false, "Skull Isle", true);
    // The reward values come from the level's award alone, while the totals below also count what
    // the objective earned.
    EXPECT_EQ(battle.RewardPrimary(), 5);
    EXPECT_EQ(battle.RewardSecondary(), 200);
    EXPECT_EQ(battle.TotalPrimary(), 8);
    EXPECT_EQ(battle.TotalSecondary(), 505);
    EXPECT_EQ(battle.LevelName(), "Skull Isle");
    EXPECT_FALSE(battle.DoubleRewards) << "only a choice on the results that follow doubles";
}

TEST(BattleViewModel, OnlyAFailedTutorialCannotBeLeftNorShowsPayAndASuccessKeepsTheLastReason) {
    struct Case {
        ObjectiveResult result;
        bool tutorial;
        // Also decides whether pay is expected to show, since a failed tutorial both blocks
        // leaving and reads zero.
        bool canContinue;
        std::string reason;
    };
    BattleViewModel battle;
    // The order matters because one model serves all the cases. Success follows Failed_Sunk and
    // expects the sunk reason, which shows that a success leaves the stored reason untouched.
    for (const Case& c : {Case{ObjectiveResult::Failed_OutOfTime, true, false, "id_reason_time"},
                          Case{ObjectiveResult::Failed_Sunk, false, true, "id_reason_sunk"},
                          Case{ObjectiveResult::Success, true, true, "id_reason_sunk"},
                          Case{ObjectiveResult::Failed_OutOfAmmo, false, true, "id_reason_ammo"},
                          Case{ObjectiveResult::Failed_General, false, true, "id_reason_failed"}}) {
        // Fill takes no result, so the result has to be set first for Fill to know whether this is
        // a failed tutorial.
        battle.SetResult(c.result);
        battle.Fill({.Shots = 30}, {.AwardSecondary = 5000}, c.tutorial, "", true);
        EXPECT_TRUE(battle.EnableReplay());
        EXPECT_EQ(battle.RewardSecondary(), c.canContinue ? 5000 : 0) << EnumName(c.result);
        // Where pay shows, the total is the award of 5000 plus 30 for shots.
        EXPECT_EQ(battle.TotalSecondary(), c.canContinue ? 5030 : 0) << EnumName(c.result);
        EXPECT_EQ(battle.EnableContinue(), c.canContinue) << EnumName(c.result);
        EXPECT_EQ(battle.EnableExit(), c.canContinue) << EnumName(c.result);
        EXPECT_EQ(battle.FailureReason(), c.reason) << EnumName(c.result);
    }
}

TEST(BattleViewModel, ResultsBeforeTheLastObjectiveSayTheLevelPaysLaterAndOnlyAPayOnLeavingCanBeDoubled) {
    struct Case {
        ObjectiveResult result;
        bool tutorial, last;
        BonusData objective, level;
        int totalSecondary;
        bool paidAtLevelEnd, doubles;
    };
    const BonusData award{.AwardSecondary = 5000};
    BattleViewModel battle;
    // When last is false the level pays at its end, so there is nothing to double yet. When it is
    // true, doubling needs some pay: 2 primary is enough even with a secondary total of 0, but
    // empty records are not. The failed tutorial shows no pay and so offers no doubling, although
    // its records hold 5030.
    for (const Case& c : {Case{ObjectiveResult::Success, false, true, {.Shots = 30}, award, 5030, false, true},
                          Case{ObjectiveResult::Success, false, false, {.Shots = 30}, award, 5030, true, false},
                          Case{ObjectiveResult::Failed_Sunk, false, false, {.Shots = 30}, award, 5030, true, false},
                          Case{ObjectiveResult::Failed_Sunk, false, true, {.PiligedPrimary = 2}, {}, 0, false, true},
                          Case{ObjectiveResult::Success, false, true, {}, {}, 0, false, false},
                          Case{ObjectiveResult::Failed_Sunk, false, true, {}, {}, 0, false, false},
                          Case{ObjectiveResult::Failed_OutOfTime, true, true, {.Shots = 30}, award, 0, false, false}}) {
        battle.SetResult(c.result);
        battle.Fill(c.objective, c.level, c.tutorial, "", c.last);
        const std::string what =
            Format("{0} {1} {2}", EnumName(c.result), c.tutorial ? "tutorial" : "level", c.last ? "last" : "midway");
        EXPECT_EQ(battle.TotalSecondary(), c.totalSecondary) << what;
        EXPECT_EQ(battle.PaidAtLevelEnd(), c.paidAtLevelEnd) << what;
        EXPECT_EQ(battle.HasPayToDouble(), c.doubles) << what;
    }
}

TEST(BattleViewModel, TheTimeRowCountsWholeSecondsOfTheObjectivesLength) {
    struct Case {
        float elapsed, duration;
        int value, maximum, percentage;
    };
    BattleViewModel battle;
    // Fetched once before any time is set. The loop reads through this pointer, so SetBattleTime
    // has to update the row in place for a screen bound to it.
    const std::shared_ptr<StatValueViewModel> row = battle.BattleTime();
    // Seconds are cut off, so 74.9 gives 74. The percentage is not cut off from those whole
    // seconds, as 74 of 120 would then give 61 and not 62. A duration of 0 gives 0 percent instead
    // of a division by zero, and an overrun goes past 100: 130 of 120 is 108.
    for (const Case& c : {Case{74.9f, 120, 74, 120, 62}, Case{30, 0, 30, 0, 0}, Case{130, 120, 130, 120, 108}}) {
        battle.SetBattleTime(c.elapsed, c.duration, 7);
        EXPECT_EQ(row->Value(), c.value);
        EXPECT_EQ(row->Maximum(), c.maximum);
        EXPECT_EQ(row->Percentage(), c.percentage) << c.elapsed << " of " << c.duration;
        EXPECT_EQ(row->Bonus(), 7);
    }
    EXPECT_EQ(battle.BattleTime(), row) << "the rows are made once and kept";
}

// Base for tests whose code finds the global data store through DataAccess. The store is kept at
// hand so that a test can change it and watch what depends on it.
class ResultScreens : public WorldTest {
protected:
    ResultScreens() {
        // The component below names the store by this path, so the asset is loaded under it first.
        store = &Load<UIGlobalDataStore>("Data/global", "asset: UIGlobalDataStore");
        Spawn("components: [DataAccess: {m_globalData: Data/global}]");
    }
    Ref<UIGlobalDataStore> store;
};

TEST_F(ResultScreens, TheBalancesAndTheLastBattleAreStoredWithTheAsset) {
    // Loaded under a path of its own, so these authored values stay apart from the fixture's
    // store. The nested battle names just its shots row, and the remaining rows are left out.
    const UIGlobalDataStore& authored = Load<UIGlobalDataStore>("Data/authored", R"(
        asset: UIGlobalDataStore
        m_currencyData: {m_primaryCurrency: 7, m_secondaryCurrency: 90}
        m_lastBattle: {m_result: Failed_Sunk, m_shots: {m_value: 2, m_bonus: 3}, m_totalSecondary: 505,
                       m_levelName: Skull Isle})");
    EXPECT_EQ(authored.CurrencyData()->PrimaryCurrency(), 7);
    EXPECT_EQ(authored.CurrencyData()->SecondaryCurrency(), 90);
    const BattleViewModel& battle = *authored.LastBattle();
    EXPECT_EQ(battle.Result(), ObjectiveResult::Failed_Sunk);
    EXPECT_EQ(battle.Shots()->Value(), 2);
    EXPECT_EQ(battle.Shots()->Bonus(), 3);
    EXPECT_EQ(battle.TotalSecondary(), 505);
    EXPECT_EQ(battle.LevelName(), "Skull Isle");
    EXPECT_TRUE(battle.Damage()) << "a row the asset does not name is still made";
}

TEST_F(ResultScreens, TheResultMessageExplainsTheLastBattle) {
    // The failures use the same reason ids as the battle model's FailureReason, with a suffix
    // added. Success has an id of its own here.
    const std::pair<ObjectiveResult, std::string_view> cases[] = {
        {ObjectiveResult::Success, "id_objective_success;results"},
        {ObjectiveResult::Failed_Sunk, "id_reason_sunk;results"},
        {ObjectiveResult::Failed_OutOfAmmo, "id_reason_ammo;results"},
        {ObjectiveResult::Failed_OutOfTime, "id_reason_time;results"},
        {ObjectiveResult::Failed_General, "id_reason_failed;results"},
    };
    for (const auto& [result, id] : cases) {
        // ResultMessageID takes no argument and reads the last battle from the fixture's store, so
        // changing the result there is enough.
        store->LastBattle()->SetResult(result);
        EXPECT_EQ(Marlowind::ResultMessageID(), id);
    }
}

TEST_F(ResultScreens, TheRowsOfARundownFadeInOneAfterAnotherAndThenItTells) {
    BonusRundown& rundown = Spawn<BonusRundown>(R"(
        components: [BonusRundown: {m_canvasGroups: [$r0, $r1, $r2, $r3]}]
        children:
          - {name: r0, components: [RectTransform, CanvasGroup]}
          - {name: r1, components: [RectTransform, CanvasGroup]}
          - {name: r2, components: [RectTransform, CanvasGroup]}
          - {name: r3, components: [RectTransform, CanvasGroup]}
    )");
    std::vector<CanvasGroup*> rows;
    for (Transform* child : rundown.GetTransform().Children()) rows.push_back(child->GetComponent<CanvasGroup>());
    // Rounds to one decimal so that fades summed from several float steps can be compared exactly
    // with the literals below.
    const auto alphas = [&] {
        std::vector<float> values;
        for (const CanvasGroup* row : rows) values.push_back(std::round(row->Alpha() * 10) / 10);
        return values;
    };
    int completed = 0;
    rundown.OnComplete.Add(&rundown, [&] { ++completed; });
    rundown.Hide();
    // Runs a frame of 0.1 seconds first, so that the frame RunDown counts at its start has that
    // length.
    Step(1, 0.1f);
    rundown.RunDown();  // the first pass counts the frame in which it starts
    Step(4, 0.1f);
    // The starting frame and four more make 0.5 seconds, in which two rows have filled, so a row
    // takes 0.25 seconds. At 0.6 seconds the third row is 0.1 / 0.25 = 0.4 of the way. All four
    // are full at 1.0 second, and the six further frames run past that while completion is still
    // reported once.
    EXPECT_EQ(alphas(), (std::vector<float>{1, 1, 0, 0}));
    Step(1, 0.1f);
    EXPECT_EQ(alphas(), (std::vector<float>{1, 1, 0.4f, 0}));
    EXPECT_EQ(completed, 0);
    Step(6, 0.1f);
    EXPECT_EQ(alphas(), (std::vector<float>{1, 1, 1, 1}));
    EXPECT_EQ(completed, 1);
    // Hide and Show take effect at once, with no frame run between the call and the check.
    rundown.Hide();
    EXPECT_EQ(alphas(), (std::vector<float>{0, 0, 0, 0}));
    rundown.Show();
    EXPECT_EQ(alphas(), (std::vector<float>{1, 1, 1, 1}));
}

TEST_F(ResultScreens, TheStatisticsScreenShowsTheCountersAndACutOffAccuracy) {
    AddContent("UI/Stats", "components: [GameStatsViewModel]");
    GameStatsViewModel& screen = Spawn<GameStatsViewModel>("template: UI/Stats");
    EXPECT_EQ(screen.ShotsAccuracy(), "") << "without a game manager nothing is filled";

    GameManager& manager = Spawn<GameManager>("components: [GameManager: {m_dataStore: Data/global}]");
    GameStats& stats = manager.Stats();
    stats.totalPrimaryEarned = 12;
    stats.numWon = 3;
    stats.numBuildingsDestroyed = 4;
    // The screen was enabled before the manager existed, so it is switched off and on again to
    // make it fill itself from the manager's counters.
    screen.GetGameObject().SetActive(false);
    screen.GetGameObject().SetActive(true);
    EXPECT_EQ(screen.GemsEarned(), "12");
    EXPECT_EQ(screen.MissionsWon(), "3");
    EXPECT_EQ(screen.BuildingsFlattened(), "4");
    // No shots have been fired yet, so the accuracy must read 0% and not come from dividing by
    // zero.
    EXPECT_EQ(screen.ShotsAccuracy(), "0%");

    stats.numShotsFired = 9;
    stats.numShotsHit = 7;
    screen.UpdateData(stats);
    EXPECT_EQ(screen.ShotsFired(), "9");
    // 7 hits in 9 shots is 77.8 percent, which is cut off and not rounded up to 78.
    EXPECT_EQ(screen.ShotsAccuracy(), "77%");
    // A long campaign's counts read as the game's other large numbers do.
    stats.totalSecondaryEarned = 2277499;
    stats.numShotsFired = 1094;
    stats.numShotsHit = 814;
    screen.UpdateData(stats);
    EXPECT_EQ(screen.CoinsEarned(), "2,277,499");
    EXPECT_EQ(screen.ShotsFired(), "1,094");
    // 814 of 1,094 is 74.4 percent.
    EXPECT_EQ(screen.ShotsAccuracy(), "74%");
    screen.UpdateData(42);
    EXPECT_EQ(screen.ShotsAccuracy(), "74%") << "not a record of statistics";
}

TEST_F(ResultScreens, ATapThroughStepLeavesOnlyOnAPressThatBeginsWhileItWaits) {
    // Entry starts load and tap side by side. Only tap has a link leading on, so its end shows as
    // "after" taking its place in the active list while load stays.
    AddContent("Graphs/Tap", R"(
        asset: StateDef
        m_disableGameObject: false
        states: {tap: GameLoader+state_ButtonThru, load: GameLoader+state_Load, after: GameLoader+state_Load}
        links: [in -> load, in -> tap, tap -> after]
    )");
    // The press is already held when the state machine starts, so the tap step must not take it
    // for its own.
    InputFeed::Press({10, 10});
    Step();
    const StateMachine& machine = Spawn<StateMachine>("components: [StateMachine: {m_rootState: Graphs/Tap}]");
    const auto active = [&] {
        std::vector<std::string> names;
        for (const StateRef* node : machine.RootRef()->ActiveRefs()) names.push_back(node->Name());
        return Join(names, " ");
    };
    Step(3);
    EXPECT_EQ(active(), "load tap") << "the press began before";
    // Letting go and pressing again gives the waiting step a press that begins during its own
    // time, and that one moves it on.
    InputFeed::Release();
    Step(2);
    InputFeed::Press({10, 10});
    Step(2);
    EXPECT_EQ(active(), "load after");
}

TEST_F(ResultScreens, AThreatLevelShowsPicturesInTheOnColourAndIgnoresAnythingButAnInteger) {
    ThreatLevel& threat = Spawn<ThreatLevel>(R"(
        components: [ThreatLevel: {m_images: [$a, $b, $c], m_onColor: [1, 0, 0, 1]}]
        children:
          - {name: a, components: [RectTransform, Image]}
          - {name: b, components: [RectTransform, Image]}
          - {name: c, components: [RectTransform, Image]}
    )");
    GameObject& row = threat.GetGameObject();
    // The on colour is pure red, so a tint without any green marks a picture that is lit.
    const auto reds = [&] {
        std::string shown;
        for (Transform* child : row.GetTransform().Children()) {
            shown += child->GetComponent<Image>()->Tint().g == 0 ? 'r' : '-';
        }
        return shown;
    };
    threat.UpdateValue(2);
    EXPECT_EQ(reds(), "rr-");
    // A float and a string holding a digit are both ignored, and the two pictures lit before stay
    // lit.
    threat.UpdateValue(1.5f);
    threat.UpdateValue("3");
    EXPECT_EQ(reds(), "rr-");
    // A level above the number of pictures lights all three and goes no further.
    threat.UpdateValue(7);
    EXPECT_EQ(reds(), "rrr");
    threat.UpdateValue(0);
    EXPECT_EQ(reds(), "---");
}

}  // namespace

namespace {

TEST_F(ResultScreens, ABriefingListsEveryObjectiveAndTheShipBattlesApart) {
    AddContent("Localization/settings", "{asset: LocalizationSettings, SupportedLanguages: [EN]}");
    AddContent("Localization/translations_EN",
               "{asset: Localization, m_sheets: [m_sheetName: levels], m_sheetFolder: Sheets}");
    AddContent("Sheets/levels", "{asset: TextSheet, reef: {EN: Shark Reef}}");
    AddContent("Map/reef", "asset: LevelQuest");
    AddContent("Map/cove", "asset: LevelQuest");
    UILevelDataStore& briefing = Load<UILevelDataStore>("Data/briefing", R"(
        asset: UILevelDataStore
        m_levelName: Unnamed
        m_objectives:
          - {m_objectiveType: Plunder, m_goldAvailable: 300}
          - {m_objectiveType: ShipBattle, m_crewAvailable: 2}
          - {m_objectiveType: DestroyTarget, m_ammoAvailable: 5}
    )");
    // The authored objectives reach the two observable lists through this call, so it comes before
    // any read of them.
    briefing.BindObservableLists();
    ASSERT_TRUE(briefing.ObservableObjectives() && briefing.ShipBattles());
    EXPECT_EQ(briefing.ObservableObjectives()->Count(), 3);
    EXPECT_EQ(briefing.ObservableObjectives()->Item(0)->GoldAvailable(), 300);
    EXPECT_EQ(briefing.ShipBattles()->Count(), 1);
    // The ship battle is second among the three objectives but first in its own list, where
    // indexes count ship battles alone.
    EXPECT_EQ(briefing.ShipBattles()->Item(0)->CrewAvailable(), 2);
    EXPECT_EQ(briefing.ShipBattles()->Focus(), 0);

    briefing.UpdateData(42);
    EXPECT_EQ(briefing.LevelName(), "Unnamed") << "not a level";
    // The level's name is looked up in the levels sheet by the asset's own name, so Map/reef finds
    // the row "reef". Map/cove has no row there, and the store then shows whatever the lookup
    // itself returns.
    briefing.UpdateData(Require(Resources::Load<LevelQuest>("Map/reef")));
    EXPECT_EQ(briefing.LevelName(), "Shark Reef");
    briefing.UpdateData(Require(Resources::Load<LevelQuest>("Map/cove")));
    EXPECT_EQ(briefing.LevelName(), Kestrune::Localization::Get("cove", "levels")) << "what a missing id gives";
}

TEST_F(ResultScreens, ALevelsObjectiveRowFollowsOnlyAnObjectivesQuestAndKeepsItsAuthoredOffer) {
    AddContent("Quests/sink_the_brig", "asset: ObjectiveQuest");
    AddContent("Quests/plain", "asset: Quest");
    ObjectiveViewModel row;
    row.SetObjectiveType(ObjectiveViewModel::ObjectiveTypeIdentifier::Plunder);
    row.SetGoldAvailable(300);
    // A plain quest is a quest but not an ObjectiveQuest, so the row must refuse it and stay
    // without a source.
    row.UpdateData(Require(Resources::Load<Quest>("Quests/plain")));
    EXPECT_EQ(row.SourceQuest(), nullptr) << "not an objective";

    Quest& objective = Require(Resources::Load<Quest>("Quests/sink_the_brig"));
    row.UpdateData(objective);
    EXPECT_EQ(row.SourceQuest(), &objective);
    EXPECT_EQ(row.ButtonState(), "inactive");
    // A value that is no quest leaves the earlier source in place instead of clearing it.
    row.UpdateData(42);
    EXPECT_EQ(row.SourceQuest(), &objective);
    // The type and the gold were set by hand before the updates. Following a quest must not
    // overwrite them.
    EXPECT_EQ(row.ObjectiveType(), ObjectiveViewModel::ObjectiveTypeIdentifier::Plunder);
    EXPECT_EQ(row.GoldAvailable(), 300);
}

TEST(UIOptionsDataStore, LanguagesAreStoredByThePlatformsCodesAndAnUnknownCodeReadsAsUnknown) {
    using enum SystemLanguage;
    // Samples codes from both ends and the middle of the range. The two specific Chinese variants
    // come after Vietnamese, apart from plain Chinese at 6, and Unknown has the code 42 itself.
    const std::pair<SystemLanguage, int> cases[] = {{Afrikaans, 0},
                                                    {Chinese, 6},
                                                    {Czech, 7},
                                                    {English, 10},
                                                    {French, 14},
                                                    {Hungarian, 18},
                                                    {Vietnamese, 39},
                                                    {ChineseSimplified, 40},
                                                    {ChineseTraditional, 41},
                                                    {Unknown, 42}};
    UIOptionsDataStore options;
    for (const auto& [language, code] : cases) {
        options.SetLanguage(language);
        // The comma in the pattern marks the end of the number. Without it an output of 60 would
        // pass for code 6.
        EXPECT_THAT(Json::Write(options), testing::HasSubstr(Format("\"m_language\":{0},", code)))
            << static_cast<int>(language);
        EXPECT_EQ(UIOptionsDataStore::LanguageOfCode(code), language) << code;
    }
    // Codes below the range and above 42 must read as Unknown rather than be cast to a value that
    // names no language.
    for (const int code : {-1, 43, 1000}) EXPECT_EQ(UIOptionsDataStore::LanguageOfCode(code), Unknown) << code;
}

TEST_F(ResultScreens, TheSettingsRecordHoldsTheEightSavedFieldsInOrderAndReadsOnlyWhatItHas) {
    UIOptionsDataStore& options = Load<UIOptionsDataStore>("Data/options", "asset: UIOptionsDataStore");
    // These two are given values so that the exact match below shows they are left out of the
    // saved record.
    options.SetLoggedIn(true);
    options.SetIdentity("eu:1234");
    // The language is stored as the platform's system-language code, in which English is 10.
    EXPECT_EQ(Json::Write(options), R"({"m_musicVolume":1.0,"m_musicOn":true,"m_audioOn":true,"m_notifications":true,)"
                                    R"("m_analyticsDisabled":false,"m_language":10,"m_allowReplayRecording":false,)"
                                    R"("m_enableVibration":true})");

    // Moved away from its default of true, so that a field missing from the record can be seen to
    // keep its current value and not return to the default.
    options.SetEnableVibration(false);
    // A record with two of the eight fields is still accepted. Code 14 is French, as in the table
    // above.
    ASSERT_TRUE(Json::Overwrite(R"({"m_musicOn":false,"m_language":14})", options));
    EXPECT_FALSE(options.MusicOn());
    EXPECT_EQ(options.Language(), SystemLanguage::French);
    EXPECT_FALSE(options.EnableVibration()) << "absent from the record";
    EXPECT_TRUE(options.LoggedIn()) << "not part of the record";
    EXPECT_EQ(options.Identity(), "eu:1234");
}

}  // namespace

namespace {

TEST_F(ResultScreens, ADialogShowsTheFirstIllustrationItsRecordHasAndAsManyButtonsAsItLists) {
    using enum UISimpleDialogDataStore::DialogMode;
    AddContent("Art/chart", "asset: Texture");
    Load<GameDialogContext>("Data/context", "asset: GameDialogContext");
    UISimpleDialogDataStore& dialog =
        Load<UISimpleDialogDataStore>("Data/dialog", "{asset: UISimpleDialogDataStore, m_context: Data/context}");
    // This value replaces the _free_sails_ tag in the text of the dialogs below.
    store->SetAdvertRepairQuantity(3);
    int records = 0;
    // Each call loads a record under a new path, so no field carries over from the record before.
    // The doubled braces are escapes that Format turns into single ones.
    const auto show = [&](std::string_view fields) {
        dialog.UpdateData(Load<SimpleDialogObject>(
            Format("Data/record{0}", ++records),
            Format("{{asset: SimpleDialogObject, title: Ahoy, content: \"Mends _free_sails_ _many_ sails\", {0}}}",
                   fields)));
    };

    // Has both a picture and a reward, to show which of the two decides the mode.
    show("raw_image: Art/chart, seconaryReward: 50, buttons: [Aye, Nay, Later]");
    EXPECT_EQ(dialog.Mode(), raw_image);
    EXPECT_EQ(dialog.CurrencyData(), nullptr) << "a picture comes before a reward";
    EXPECT_EQ(dialog.Button2(), "Later");
    EXPECT_EQ(dialog.Content(), "Mends 3 _many_ sails") << "an unknown tag stays";

    show("seconaryReward: 50, buttons: [Aye, Nay]");
    EXPECT_EQ(dialog.Mode(), currency_reward);
    ASSERT_NE(dialog.CurrencyData(), nullptr);
    // The record offers a secondary reward alone, so the primary currency must stay hidden.
    EXPECT_FALSE(dialog.CurrencyData()->ShowPrimaryCurrency());
    EXPECT_TRUE(dialog.CurrencyData()->ShowSecondaryCurrency());
    EXPECT_EQ(dialog.CurrencyData()->SecondaryCurrency(), 50);
    EXPECT_EQ(dialog.Button1(), "Nay");
    // The earlier dialog had "Later" here. A shorter list has to empty the remaining buttons, or
    // the old label would still show.
    EXPECT_EQ(dialog.Button2(), std::nullopt);

    // With neither a picture nor a reward the mode falls back to simple. The old texture is still
    // held, so a screen must go by the mode and not by whether a texture is present.
    show("character: Captain");
    EXPECT_EQ(dialog.Mode(), simple);
    EXPECT_EQ(dialog.DialogRawImage(), Resources::Load<Texture>("Art/chart")) << "kept from the earlier dialog";
    EXPECT_EQ(dialog.Button0(), std::nullopt);
    EXPECT_EQ(dialog.CharacterId(), "captain");
    // Auto names no particular speaker, so its id is empty. A named one becomes lower case, as
    // Captain gave "captain" above.
    dialog.SetCharacter(Characters::Auto);
    EXPECT_EQ(dialog.CharacterId(), "");
}

TEST_F(ResultScreens, DialogsSpeakWhereThePlayerIsAndFillInTheGamesValues) {
    Load<GameDialogContext>("Data/context", "asset: GameDialogContext");
    UISimpleDialogDataStore& dialog =
        Load<UISimpleDialogDataStore>("Data/dialog", "{asset: UISimpleDialogDataStore, m_context: Data/context}");
    // Tags are replaced in the title as well as in the content, and Auto leaves the choice of
    // speaker to the dialog.
    SimpleDialogObject& record = Load<SimpleDialogObject>("Data/record", R"(
        {asset: SimpleDialogObject, title: "Tier _tier_", content: "Mends _free_sails_ sails", character: Auto}
    )");
    store->SetTier(ItemTier::Tier3);
    store->SetAdvertRepairQuantity(4);
    dialog.UpdateData(record);
    EXPECT_EQ(dialog.Title(), "Tier 3");
    EXPECT_EQ(dialog.Content(), "Mends 4 sails");
    EXPECT_EQ(dialog.Character(), Characters::Quartermaster) << "without a journey";

    JourneyManager& journey = Spawn<JourneyManager>("components: [JourneyManager]");
    // Tavern and Harbour have speakers of their own, while Loading gets the same one as a dialog
    // without a journey.
    const std::pair<JourneyLocation, Characters> cases[] = {{JourneyLocation::Tavern, Characters::TavernKeeper},
                                                            {JourneyLocation::Harbour, Characters::HarbourMaster},
                                                            {JourneyLocation::Loading, Characters::Quartermaster}};
    for (const auto& [location, speaker] : cases) {
        journey.SetCurrentLocation(location);
        // The record is shown again after each move, because this test relies on UpdateData to
        // choose the speaker for the new location.
        dialog.UpdateData(record);
        EXPECT_EQ(dialog.Character(), speaker) << EnumName(location);
    }
    journey.SetCurrentLocation(JourneyLocation::InGame);
    dialog.UpdateData(record);
    // In the game either of two speakers is accepted, so the check asks for membership and not for
    // one fixed value.
    EXPECT_THAT((std::vector{Characters::FirstMate, Characters::Quartermaster}), testing::Contains(dialog.Character()));
    journey.SetCurrentLocation(JourneyLocation::Tavern);
    dialog.UpdateData(record);
    // A name of two words is split by an underscore in the id.
    EXPECT_EQ(dialog.CharacterId(), "tavern_keeper");
}

}  // namespace

namespace {

TEST_F(ResultScreens, TheSailsGaugeFillsASailForEachAboardAndTheOneUnderRepairByItsProgress) {
    std::string pills;
    // Makes ten pills named p0 to p9, the names that the gauge's list refers to.
    for (int i = 0; i < 10; ++i) pills += Format("{{name: p{0}, components: [RepairPill]}}, ", i);
    UIBindRepair& gauge =
        Spawn<UIBindRepair>(Format("{{components: [UIBindRepair: {{m_pills: [$p0, $p1, $p2, $p3, $p4, $p5, $p6, $p7, "
                                   "$p8, $p9]}}], children: [{0}]}}",
                                   pills));
    const auto fills = [&] {
        std::vector<float> values;
        for (Transform* child : gauge.GetTransform().Children())
            values.push_back(child->GetComponent<RepairPill>()->fillAmount());
        return values;
    };
    // The middle argument differs by source: 0 goes with the sail count and 1 with the repair
    // progress. Four sails fill pills 0 to 3, and the progress of 0.25 goes to the next pill.
    gauge.UpdateValue("NumSails", 0, 4);
    gauge.UpdateValue("NormalisedRepairTime", 1, 0.25f);
    EXPECT_EQ(fills(), (std::vector<float>{1, 1, 1, 1, 0.25f, 0, 0, 0, 0, 0}));
    gauge.UpdateValue("NumSails", 0, 6);
    gauge.UpdateValue("NormalisedRepairTime", 1, 0.5f);
    EXPECT_EQ(fills(), (std::vector<float>{1, 1, 1, 1, 1, 1, 0, 0, 0, 0})) << "all six aboard: nothing under repair";
    // With VIP set a seventh sail fills its pill too. The eighth stays empty, although the last
    // progress given was 0.5.
    store->SetVip(true);
    gauge.UpdateValue("NumSails", 0, 7);
    EXPECT_EQ(fills(), (std::vector<float>{1, 1, 1, 1, 1, 1, 1, 0, 0, 0}));
}

}  // namespace
