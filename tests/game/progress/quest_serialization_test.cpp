#include "game/progress/quest_serialization.h"

#include "engine/reflection/reflect.h"
#include "framework/scripting/quests/base_quest.h"
#include "framework/scripting/quests/quest_manager.h"
#include "game/campaign/item_reward.h"
#include "game/campaign/journey_manager.h"
#include "game/campaign/location_quest.h"
#include "game/campaign/location_reward.h"
#include "game/progress/data_utils.h"
#include "game/progress/game_manager.h"
#include "game/views/ui_global_data_store.h"
#include "tests/services/cloud_test.h"

namespace {

/// A quest at which the journey is saved.
class SavePoint final : public BaseQuest, public IJourneySavePoint {
    REFLECTED(SavePoint);
};

}  // namespace

REFLECT(SavePoint, BaseQuest) {}

namespace {

using Packet = QuestSerialization::QuestSavePacket;

class QuestSerializationTest : public CloudTest {
protected:
    /// A launch that loads the quests before the first frame, as the start-up flow may.
    void Start(std::string_view device = "phone") {
        Launch(device);
        credentials->AddLogin("social", "anne");
        AddContent("Q/Base", R"({asset: BaseQuest, entries: {
            a: {m_uniqueId: qa, Triggers: [TriggerAlways: {}]},
            b: {m_uniqueId: qb, Dependancies: [Q/Base/a]}}})");
        AddContent("Q/Award", R"({asset: AwardQuest, entries: {
            deferred: {m_uniqueId: qd, m_deferSave: true, Triggers: [TriggerAlways: {}],
                       Requirements: [RequirementQuestDependancies: {Dependacies: [Q/Point/save]}]}}})");
        AddContent("Q/Point", "{asset: SavePoint, entries: {save: {m_uniqueId: qs, Dependancies: [Q/Base/b]}}}");
        manager = &Spawn<QuestManager>("components: [QuestManager: {m_questPaths: [Q]}, QuestSerialization]");
        owner = &QuestSerialization::Instance();
        owner->CreateDataset(Services::CognitoSyncManager(credentials));
        owner->LoadDataset();
    }
    static BaseQuest& Get(std::string_view name) {
        for (const char* file : {"Q/Base/", "Q/Award/", "Q/Point/"}) {
            if (auto* quest = Resources::Load<BaseQuest>(file + std::string(name))) return *quest;
        }
        return Require<BaseQuest>(nullptr);
    }
    /// Quests without requirements wait to be completed.
    void CompleteAandB() {
        manager->CompleteQuest(Get("a"));
        Step(3);
        manager->CompleteQuest(Get("b"));
        Step();
    }
    std::optional<Packet> Stored(std::string_view id) const { return DataUtils::Load<Packet>(*owner->Dataset(), id); }
    void Sync() { SyncAndWait(*owner->Dataset()); }

    Ref<QuestManager> manager;
    Ref<QuestSerialization> owner;
};

TEST_F(QuestSerializationTest, StatesAreWrittenWhenReachedAndRestoredBeforeTheFirstFrame) {
    Start();
    Step();
    EXPECT_EQ(Stored("qa")->state, QuestState::Active);
    CompleteAandB();
    ASSERT_EQ(Get("b").State(), QuestState::Complete);
    EXPECT_EQ(Stored("qa")->state, QuestState::Complete);
    EXPECT_EQ(Stored("qb")->name, "b");

    Start();
    EXPECT_EQ(Get("a").State(), QuestState::Complete);
    EXPECT_EQ(Get("b").State(), QuestState::Complete);
    EXPECT_TRUE(Get("b").Saved());
}

TEST_F(QuestSerializationTest, ADeferredQuestIsWrittenOnceAtTheNextSavePoint) {
    Start();
    Step();
    ASSERT_EQ(Get("deferred").State(), QuestState::Active);
    EXPECT_FALSE(Stored("qd"));
    manager->CompleteQuest(Get("a"));
    Step(3);
    EXPECT_TRUE(Stored("qa"));
    EXPECT_FALSE(Stored("qd")) << "it waits for the save point";
    manager->CompleteQuest(Get("b"));
    Step(3);
    ASSERT_EQ(Get("save").State(), QuestState::Active);
    const std::optional<Packet> deferred = Stored("qd");
    ASSERT_TRUE(deferred);
    EXPECT_TRUE(Get("deferred").Saved());
}

TEST_F(QuestSerializationTest, OfTwoDevicesTheFurtherStateWinsAndBadRecordsAreSkipped) {
    Start("phone");
    Sync();
    Start("tablet");
    Sync();
    DataUtils::Save(*owner->Dataset(), "qb", Packet{"b", QuestState::Complete, {}});
    DataUtils::Save(*owner->Dataset(), "qa", Packet{"a", QuestState::Active, {}});
    Step();
    Sync();

    Start("phone");
    DataUtils::Save(*owner->Dataset(), "qb", Packet{"b", QuestState::Active, {}});
    DataUtils::Save(*owner->Dataset(), "qa", Packet{"a", QuestState::Complete, {}});
    Step();
    Sync();
    EXPECT_EQ(Get("b").State(), QuestState::Complete) << "the tablet's further state";
    EXPECT_EQ(Stored("qa")->state, QuestState::Complete) << "the phone's further state";

    // A state outside the three, and a record that is not JSON, are kept aside; with no quest after them to show
    // their states, they stay as they were and unsaved.
    const std::string outside = DataUtils::SaveJson(R"({"name":"a","state":7})");
    owner->Dataset()->Put("qa", outside);
    owner->Dataset()->Put("qb", "{oops");
    owner->Dataset()->Remove("qs");
    Step();
    Start("phone");
    EXPECT_FALSE(Get("a").Saved());
    EXPECT_FALSE(Get("b").Saved());
    EXPECT_EQ(TakeWarnings().size(), 2u);
    EXPECT_THAT(KeptAside(), testing::ElementsAre(outside, "{oops"));

    // The save point after them was reached, so they were complete: so they are again, and written so.
    Step();  // which activates the first
    DataUtils::Save(*owner->Dataset(), "qs", Packet{"save", QuestState::Active, {}});
    owner->Dataset()->Put("qa", "garbage");
    owner->Dataset()->Put("qb", "garbage");
    Step();
    Start("phone");
    EXPECT_EQ(Get("a").State(), QuestState::Complete);
    EXPECT_EQ(Get("b").State(), QuestState::Complete);
    ASSERT_TRUE(Stored("qa"));
    EXPECT_EQ(Stored("qa")->state, QuestState::Complete);
    EXPECT_THAT(TakeWarnings(), testing::Contains(testing::HasSubstr("\"qb\" (b) starts afresh as Complete")));
}

TEST_F(QuestSerializationTest, ARecordThatReadsButMakesNoSenseIsMendedFromTheGoodCopyOrTheQuestsAfterIt) {
    // Behind the quest after it, without a state, or nothing at all: each as unsound as a damaged record.
    const std::string spoilt[] = {DataUtils::Save(Packet{"a", QuestState::Inactive, {}}),
                                  DataUtils::SaveJson(R"({"name":"a","data":null})"), DataUtils::SaveJson("{}")};
    int round = 0;
    for (const bool goodCopy : {true, false}) {
        for (const std::string& text : spoilt) {
            const std::string device = Format("device{0}", ++round);
            SCOPED_TRACE(Format("{0}, a good copy {1}", text, goodCopy));
            Start(device);
            CompleteAandB();
            if (goodCopy) Services::SavesRead();  // the run's end is kept as the good copy
            Start(device);
            owner->Dataset()->Put("qa", text);
            Step();

            Start(device);
            EXPECT_EQ(Get("a").State(), QuestState::Complete);
            ASSERT_TRUE(Stored("qa"));
            EXPECT_EQ(Stored("qa")->state, QuestState::Complete);
            EXPECT_THAT(KeptAside(device), testing::ElementsAre(text));
            const std::vector<Services::Record> records = owner->Dataset()->Records();
            const auto record = std::ranges::find(records, "qa", &Services::Record::Key);
            ASSERT_NE(record, records.end());
            EXPECT_EQ(record->StartedAfresh(), !goodCopy);
            TakeWarnings();
        }
    }
}

}  // namespace

namespace {

/// An award quest that opens a location and unlocks an item as it activates, and completes once both are shown; or
/// a location of the map that opens with the game and announces it.
class PendingRewards : public CloudTest {
protected:
    static constexpr std::string_view Welcome = R"({asset: AwardQuest, entries: {
        welcome: {m_uniqueId: qw, Triggers: [TriggerAlways: {}],
                  TriggerRewards: [LocationReward: {}, null, ItemReward: {m_items: [Things/anchor]}],
                  Requirements: [RequirementTriggerAwardsProcessed: {}]}}})";
    static constexpr std::string_view Reach = R"({asset: LocationQuest, entries: {
        reach: {m_uniqueId: qr, Triggers: [TriggerAlways: {}], TriggerRewards: [LocationReward: {}]}}})";

    void Start(std::string_view quests = Welcome) {
        Launch("phone");
        credentials->AddLogin("social", "anne");
        AddContent("Things", "{asset: Item, entries: {anchor: {m_shortId: anchor}}}");
        AddContent("Q/Award", quests);
        Load<UIGlobalDataStore>("Data/global", "asset: UIGlobalDataStore");
        game = &Spawn<GameManager>("components: [GameManager: {m_dataStore: Data/global}]");
        manager = &Spawn<QuestManager>("components: [QuestManager: {m_questPaths: [Q]}, QuestSerialization]");
        QuestSerialization& owner = QuestSerialization::Instance();
        owner.CreateDataset(Services::CognitoSyncManager(credentials));
        Spawn("components: [JourneyManager]");
        owner.LoadDataset();
        Step(2);
    }
    static AwardQuest& Welcomed() { return Require(Resources::Load<AwardQuest>("Q/Award/welcome")); }
    /// Shown as the journey shows it.
    void ShowFirstLocation() {
        game->SetCurrentReward(game->LocationRewards().front());
        QuestSerialization::RewardShown(*game->CurrentReward());
        game->RemoveCurrentReward();
    }

    Ref<GameManager> game;
    Ref<QuestManager> manager;
};

TEST_F(PendingRewards, ARestartQueuesTheRewardsNotYetShownAgainAndNoneThatWas) {
    Start();
    ASSERT_EQ(Welcomed().State(), QuestState::Active);
    ASSERT_EQ(game->LocationRewards().size(), 1u);
    ASSERT_EQ(game->ItemRewards().size(), 1u);

    // The location is shown, and the quest saved with it, before the game stops.
    game->SetCurrentReward(game->LocationRewards().front());
    game->CurrentReward()->SetProcessed(true);
    game->RemoveCurrentReward();
    manager->Save(Welcomed());
    Step();

    Start();
    EXPECT_EQ(Welcomed().State(), QuestState::Active);
    EXPECT_TRUE(game->LocationRewards().empty());
    ASSERT_EQ(game->ItemRewards().size(), 1u);
    EXPECT_FALSE(game->ItemRewards().front()->Processed());

    // Shown now, it lets the quest complete.
    game->SetCurrentReward(game->ItemRewards().front());
    game->CurrentReward()->SetProcessed(true);
    game->RemoveCurrentReward();
    Require(JourneyManager::Instance()).SetHasUpdated(true);
    Step(3);
    EXPECT_EQ(Welcomed().State(), QuestState::Complete);
}

TEST_F(PendingRewards, TheNewsOfAnOpenedLocationOutlivesRestartsUntilItIsShownAndOnlyThen) {
    Start(Reach);
    ASSERT_EQ(game->LocationRewards().size(), 1u);

    // Closed before the news was shown: it is announced again, and not granted again.
    Start(Reach);
    const auto& reach = Require(Resources::Load<LocationQuest>("Q/Award/reach"));
    EXPECT_EQ(reach.State(), QuestState::Active);
    ASSERT_EQ(game->LocationRewards().size(), 1u);
    ShowFirstLocation();
    Step();

    Start(Reach);
    EXPECT_TRUE(game->LocationRewards().empty());

    // A record from before the flags were kept holds the state alone: an open location's news counts as told.
    DataUtils::Save(*QuestSerialization::Instance().Dataset(), "qr", Packet{"reach", QuestState::Active, std::nullopt});
    Step();
    Start(Reach);
    EXPECT_TRUE(game->LocationRewards().empty());
}

}  // namespace
