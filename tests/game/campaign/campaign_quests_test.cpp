/*
 * Checks how campaign levels, their islands and their location rank, rate, complete, pay, describe
 * and save themselves, against a small world written as text content. The tests load its assets by
 * path, change them in place and read the effect through the level, the island or the location.
 * Ranking is the common ground: ratings and completion shares are worked out over the ranked
 * levels, which leave test levels out. Captains go by the island's authored list instead, where
 * test levels do count. A second fixture puts captains and factions on top of the same world for
 * that part.
 */
#include "engine/reflection/json.h"
#include "engine/reflection/reflect.h"
#include "framework/scripting/quests/quest_manager.h"
#include "game/battle/objectives/bonus_data.h"
#include "game/battle/objectives/objective_quest.h"
#include "game/campaign/location_quest.h"
#include "game/combat/captain.h"
#include "game/items/economy_data.h"
#include "game/items/faction.h"
#include "tests/support/world_test.h"

namespace {

using testing::ElementsAre;

/// An objective's requirement of a kind of its own, to show where a level without one gets its description.
struct Boarding final : ObjectiveRequirement {
    float Progress() const override { return 0; }
    // This kind is what the description tests see: a level that borrows it reads "Sink them all",
    // the text of the shipbattle category.
    ObjectiveType RequirementType() const override { return ObjectiveType::ShipBattle; }
    ValuesData CalculateValues(int) override { return {}; }
    REFLECTED(Boarding);
};
// Registering the type under its base lets the text content below name Boarding in an objective's
// Requirements.
REFLECT(Boarding, ObjectiveRequirement) {}

/// A location of tier 3 with two islands: "east" holds levels ranked 5, 2, 2 and a test level of rank 0, which makes
/// it rank before "west" with its one level of rank 1. The economy's tier 3 has a base rating of 18000 and a band of
/// 6000, and the highest rating is 48000.
class CampaignQuests : public WorldTest {
protected:
    CampaignQuests() {
        AddContent("Data/EconomyData", R"(
            asset: EconomyData
            PrimaryPerUnitPrice: 10
            SecondaryPerUnitPrice: 1000
            CurrencyRatio: 100
            tierData:
              - {tier: 1, rating: 10000, armourRating: 1000}
              - {tier: 2, rating: 14000, armourRating: 1000}
              - {tier: 3, rating: 18000, armourRating: 1500, ammoRating: 1000, cannonRating: 1500, crewRating: 1000,
                 turretRating: 1000}
              - {tier: 4, rating: 22000}
              - {tier: 5, rating: 26000}
              - {tier: 6, rating: 30000}
              - {tier: 7, rating: 48000}
        )");
        // French takes its sheets from the English asset through the template and changes only the
        // code. The expected descriptions further down are the EN column.
        AddContent("Localization/settings", "{asset: LocalizationSettings, SupportedLanguages: [EN, FR]}");
        AddContent("Localization/translations_EN",
                   "{asset: Localization, m_sheets: [m_sheetName: levels], m_sheetFolder: Sheets}");
        AddContent("Localization/translations_FR", "{template: Localization/translations_EN, m_code: FR}");
        AddContent("Sheets/levels", R"(
            asset: TextSheet
            id_level_category_undefined: {EN: Sail and see, FR: Va et vois}
            id_level_category_shipbattle: {EN: Sink them all, FR: Coule-les tous}
            id_custom: {EN: Bring the chest home, FR: Rapporte le coffre}
        )");
        // The links are written in both directions: the location and its islands list what they
        // hold, and each level and island names its parent. A new level needs both entries, since
        // rankings go down the lists while a level's own rating starts from its Island.
        AddContent("C/Locations", R"({asset: LocationQuest, entries: {
            reef: {m_tier: Tier3, m_islands: [C/Islands/east, C/Islands/west]}}})");
        AddContent("C/Islands", R"({asset: IslandData, entries: {
            east: {m_location: C/Locations/reef, m_quests: [C/Levels/e5, C/Levels/e2a, C/Levels/test, C/Levels/e2b]},
            west: {m_location: C/Locations/reef, m_quests: [C/Levels/w1]}}})");
        // The two levels of rank 2 leave the authored order to decide between them, and what an
        // entry leaves out shows the defaults: e2a has no category, e5 no rewards.
        AddContent("C/Levels", R"({asset: LevelQuest, entries: {
            e5: {Island: C/Islands/east, Rank: 5, Category: ShipBattle},
            e2a: {Island: C/Islands/east, Rank: 2},
            e2b: {Island: C/Islands/east, Rank: 2, Category: Custom, DescriptionOverride: id_custom;levels},
            test: {Island: C/Islands/east, Rank: 0, LevelType: Test},
            w1: {Island: C/Islands/west, Rank: 1, m_primaryUnitReward: 2, m_secondaryUnitReward: 3}}})");
    }
    // Loading a path again gives the same asset, so a state or field set through this reference is
    // seen by the island and by later calls with that name. Tests rely on it when they compare
    // addresses.
    static LevelQuest& Level(std::string_view name) {
        return Require(Resources::Load<LevelQuest>(Format("C/Levels/{0}", name)));
    }
    static IslandData& Island(std::string_view name) {
        return Require(Resources::Load<IslandData>(Format("C/Islands/{0}", name)));
    }
    static LocationQuest& Reef() { return Require(Resources::Load<LocationQuest>("C/Locations/reef")); }

    // Keeps the order of the list, which is what the rankings are compared by. Every entry is
    // dereferenced, so a list with null entries has to go through Verify first.
    template <class T>
    static std::vector<std::string> Names(const std::vector<Ref<T>>& quests) {
        std::vector<std::string> names;
        for (const auto& quest : quests) names.push_back(quest->Name());
        return names;
    }
};

TEST_F(CampaignQuests, LevelsAndIslandsRankByRankInAuthoredOrderWithoutTestLevels) {
    EXPECT_THAT(Names(Island("east").RankedLevels()), ElementsAre("e2a", "e2b", "e5"));
    // The test level still counts for the island's own rank.
    EXPECT_THAT(Names(Reef().RankedIslands()), ElementsAre("east", "west"));
    // The lowest rank among the levels, test level included. Without that level east would have
    // rank 2 and come after west, whose rank is 1.
    EXPECT_EQ(Island("east").Rank, 0);
    // The location strings its islands' rankings together and does not sort across them: w1 has
    // rank 1 but stays behind e5 with rank 5, because its island comes second.
    EXPECT_THAT(Names(Reef().RankedLevels()), ElementsAre("e2a", "e2b", "e5", "w1"));

    // An island without levels gets the largest rank there is, so it sorts behind every island
    // that has a lower one.
    auto& bare = CreateAsset<IslandData>();
    bare.CalculateRank();
    EXPECT_EQ(bare.Rank, INT_MAX);
}

TEST_F(CampaignQuests, RatingsClimbThroughTheLocationFromItsTiersBase) {
    // A ranked level's rating is the tier's base plus the band times its place, counted from one,
    // over the number of ranked levels in the whole location. With four of them e5 is third: 18000
    // + 6000 * 3/4 = 22500, and the last, w1, reaches the full 24000. The test level has no place
    // and stays at the base.
    const std::pair<const char*, float> cases[] = {
        {"e2a", 18000 + 6000 * 0.25f}, {"e5", 18000 + 6000 * 0.75f}, {"w1", 24000}, {"test", 18000}};
    for (const auto& [name, rating] : cases) EXPECT_FLOAT_EQ(Level(name).GetRating(), rating) << name;
    // The rating as a share of the economy's highest one: 24000 / 48000.
    EXPECT_FLOAT_EQ(Reef().CalculateNormalisedDifficulty(Level("w1")), 0.5f);

    // The fourth of ten ranked levels, as the rating's ratio goes.
    auto& wide = CreateAsset<IslandData>();
    std::vector<Ref<LevelQuest>> levels;
    // Ranks run from 0 to 9, so index 3 is the fourth place and its share is 4/10, which gives
    // 20400.
    for (int i = 0; i < 10; ++i) {
        auto& level = CreateAsset<LevelQuest>();
        level.Rank = i;
        level.Island = &wide;
        levels.push_back(&level);
    }
    // Assets made by hand have no links of their own. The island needs its levels and its
    // location, and the location its islands, before a rating can find the level's place.
    wide.SetQuests(levels);
    auto& location = CreateAsset<LocationQuest>();
    location.SetTier(ItemTier::Tier3);
    location.SetIslands({&wide});
    wide.SetLocation(&location);
    EXPECT_FLOAT_EQ(levels[3]->GetRating(), 18000 + 0.4f * 6000);
}

TEST_F(CampaignQuests, ALevelOutsideARankingOrALocationRatesAtABase) {
    // The location holds no islands, so w1 has no place in its ranking and gets the bare base of
    // the tier, 14000 for tier 2. A tier of Any falls back to tier 1's 10000.
    auto& empty = CreateAsset<LocationQuest>();
    empty.SetTier(ItemTier::Tier2);
    EXPECT_FLOAT_EQ(empty.GetLevelRating(Level("w1")), 14000);
    empty.SetTier(ItemTier::Any);
    EXPECT_FLOAT_EQ(empty.GetLevelRating(Level("w1")), 10000);

    auto& island = CreateAsset<IslandData>();
    // The chain from level to location may break at either link: first the level has no island,
    // then its island has no location. Both give the base of tier 1.
    auto& stray = CreateAsset<LevelQuest>();
    EXPECT_FLOAT_EQ(stray.GetRating(), 10000);
    stray.Island = &island;
    EXPECT_FLOAT_EQ(stray.GetRating(), 10000);
}

TEST_F(CampaignQuests, CompletionFollowsTheStatesOfRankedLevelsAndIslands) {
    IslandData& east = Island("east");
    EXPECT_FALSE(east.HasActiveQuests());
    EXPECT_EQ(east.NextLevel(), nullptr);

    // A completed test level must leave no trace: the island still counts as having no completed
    // quests and its completion stays 0.
    Level("test").SetState(QuestState::Complete);
    Level("e2b").SetState(QuestState::Active);
    EXPECT_TRUE(east.HasActiveQuests());
    EXPECT_FALSE(east.HasCompletedQuests());
    // The next level is the first active one and not simply the first unfinished one: e2a ranks
    // before e2b but has not been activated.
    EXPECT_EQ(east.NextLevel(), &Level("e2b"));
    EXPECT_FLOAT_EQ(east.Completion(), 0);

    for (const char* name : {"e2a", "e2b", "w1"}) Level(name).SetState(QuestState::Complete);
    Level("e5").SetState(QuestState::Active);
    EXPECT_TRUE(east.HasCompletedQuests());
    // Two of the three ranked levels are done. Over the location w1 joins in, which makes three of
    // four.
    EXPECT_FLOAT_EQ(east.Completion(), 2.0f / 3);
    EXPECT_FLOAT_EQ(Reef().LevelCompletion(), 0.75f);
    EXPECT_EQ(east.NextLevel(), &Level("e5"));

    // Islands are counted by their own state, not by their levels', so one completed island of two
    // gives a half.
    Island("west").SetState(QuestState::Complete);
    EXPECT_FLOAT_EQ(Reef().IslandCompletion(), 0.5f);
    // With no ranked levels the share is not a number. Such a value equals nothing, itself
    // included, so it has to be tested with isnan.
    EXPECT_TRUE(std::isnan(CreateAsset<IslandData>().Completion()));
}

TEST_F(CampaignQuests, RewardsComeFromTheEconomyOnlyForPositiveUnits) {
    // Units times the economy's price per unit: 2 * 10 gold-side primary and 3 * 1000 secondary.
    EXPECT_EQ(Level("w1").PrimaryCurrencyReward(), 20);
    EXPECT_EQ(Level("w1").SecondaryCurrencyReward(), 3000);
    // By default a level pays one unit of gold and no gems.
    EXPECT_EQ(Level("e5").PrimaryCurrencyReward(), 0);
    EXPECT_EQ(Level("e5").SecondaryCurrencyReward(), 1000);
    // A negative count pays nothing; multiplied out it would take 1000 away from the player.
    Level("e5").SetSecondaryUnitReward(-1);
    EXPECT_EQ(Level("e5").SecondaryCurrencyReward(), 0);
}

TEST_F(CampaignQuests, TheLevelsBonusesAreItsRewardsAlone) {
    const BonusData bonus = Level("w1").CalculateBonuses();
    EXPECT_EQ(bonus.AwardPrimary, 20);
    EXPECT_EQ(bonus.AwardSecondary, 3000);
    EXPECT_EQ(bonus.TotalPrimary(), 20);
    EXPECT_EQ(bonus.TotalSecondary(), 3000) << "no bonus of play";
    EXPECT_FALSE(bonus.DoubleRewards);
}

TEST_F(CampaignQuests, DescriptionsAndNamesComeFromTheLevel) {
    EXPECT_EQ(Level("e5").Description(), "Sink them all");
    EXPECT_EQ(Level("e2a").Description(), "Sail and see");
    EXPECT_EQ(Level("e2b").Description(), "Bring the chest home");

    // A level of no kind takes the kind of its first objective's first requirement, when that is an objective's.
    AddContent("C/Objectives", R"({asset: ObjectiveQuest, entries: {
        none: {}, board: {Requirements: [Boarding: {}, RequirementBehaviourTreeFinished: {}]},
        tree: {Requirements: [RequirementBehaviourTreeFinished: {}, Boarding: {}]}}})");
    const auto objective = [](std::string_view name) {
        return Ref<ObjectiveQuest>(Resources::Load<ObjectiveQuest>(Format("C/Objectives/{0}", name)));
    };
    // Only the first requirement of the first objective is looked at. In board that is Boarding,
    // an ObjectiveRequirement, so its kind picks the text and the requirement after it changes
    // nothing.
    AddContent("C/Boarding", "{asset: LevelQuest, Objectives: [C/Objectives/board, C/Objectives/none]}");
    EXPECT_EQ(Require(Resources::Load<LevelQuest>("C/Boarding")).Description(), "Sink them all");
    LevelQuest& level = Level("e2a");
    level.Objectives = {objective("none"), objective("board")};
    EXPECT_EQ(level.Description(), "Sail and see") << "the first objective asks for nothing";
    // The tree objective does hold a Boarding, but in second place, and board is only the second
    // objective. Neither is searched for, and the text of the undefined category is used.
    level.Objectives = {objective("tree"), objective("board")};
    EXPECT_EQ(level.Description(), "Sail and see");
    level.Objectives = {objective("board")};
    level.Category = ObjectiveType::Custom;
    // An override names a text and its sheet, "id_custom;levels". Together with the Custom
    // category it goes before whatever the objectives would give.
    level.DescriptionOverride = Level("e2b").DescriptionOverride;
    EXPECT_EQ(level.Description(), "Bring the chest home") << "a kind of its own wins";

    // Only the first underscore turns into a line break, and only when something stands before it:
    // "Reef_02_b" keeps its second one and "_reef" stays as it is.
    const std::pair<const char*, const char*> names[] = {
        {"Reef_02_b", "Reef\n02_b"}, {"_reef", "_reef"}, {"reef", "reef"}, {"reef_", "reef\n"}};
    for (const auto& [name, shown] : names) {
        auto& level = CreateAsset<LevelQuest>();
        level.SetName(name);
        EXPECT_EQ(level.DisplayName(), shown);
        auto& island = CreateAsset<IslandData>();
        island.SetName(name);
        // The code is the part before the first underscore. Without one, find gives npos and
        // substr returns the whole name; for "_reef" the code is empty.
        EXPECT_EQ(island.Code(), std::string_view(name).substr(0, std::string_view(name).find('_'))) << name;
    }
}

TEST_F(CampaignQuests, TheScoreRecordTravelsAsJsonAndUnreadableTextGivesAFreshOne) {
    LevelQuest& level = Level("e5");
    EXPECT_FALSE(level.ScoreData);
    // Saving a level that has no record yet creates a zeroed one, so Save changes the level as
    // well as reading it.
    EXPECT_EQ(level.Save(), R"({"Primary":0,"Secondary":0,"NumPlayed":0,"Stars":0,"Attempts":0})");
    ASSERT_TRUE(level.ScoreData);

    for (const char* text : {"", "not json", "[1, 2]", R"({"Primary": "lots"})"}) {
        // Starts each round from a record that is not zero, so one left in place by a failed load
        // would show. The texts fail in different ways: nothing at all, no JSON, JSON that is no
        // object, and a field of the wrong type.
        level.ScoreData = LevelScoreData{.Primary = 7, .NumPlayed = 1};
        level.Load(text);
        ASSERT_TRUE(level.ScoreData) << text;
        EXPECT_EQ(level.ScoreData->Primary, 0) << text;
        EXPECT_EQ(level.ScoreData->NumPlayed, 0) << text;
    }
    // A missing field is no failure: it keeps its default of zero and the fields that are there
    // are taken.
    level.Load(R"({"Primary": 12})");
    EXPECT_EQ(level.ScoreData->Primary, 12);
    EXPECT_EQ(level.ScoreData->Secondary, 0);

    level.Load(R"({"Primary":3,"Secondary":40,"NumPlayed":5,"Stars":2,"Attempts":4})");
    EXPECT_EQ(level.Save(), R"({"Primary":3,"Secondary":40,"NumPlayed":5,"Stars":2,"Attempts":4})");
    // Unreadable records are replaced without an error being reported.
    EXPECT_TRUE(TakeErrors().empty());

    EXPECT_EQ((LevelScoreData{.NumPlayed = 3}).NumAttemptsToComplete(), 3);
    // A recorded number of attempts goes before the number of plays, which answers only while
    // Attempts is zero.
    EXPECT_EQ((LevelScoreData{.NumPlayed = 3, .Attempts = 2}).NumAttemptsToComplete(), 2);
}

TEST_F(CampaignQuests, ACloneSharesNoElementsAndLevelsSaveOnlyWhenActive) {
    LevelQuest& level = Level("e5");
    level.Dependancies.push_back({&Level("e2a"), QuestState::Complete});
    // A null entry is enough here, as only the emptiness of the copy's list is checked.
    level.Requirements.push_back(nullptr);
    auto& copy = static_cast<LevelQuest&>(level.Clone());
    EXPECT_TRUE(copy.Dependancies.empty());
    EXPECT_TRUE(copy.Requirements.empty());
    EXPECT_EQ(copy.Rank, 5);
    EXPECT_EQ(copy.Category, ObjectiveType::ShipBattle);
    EXPECT_EQ(level.Dependancies.size(), 1u);

    // The matcher compares order too: the location saves on Active, then Complete, while a level
    // saves on Active alone.
    EXPECT_THAT(level.AutoSaveStates(), ElementsAre(QuestState::Active));
    EXPECT_THAT(Reef().AutoSaveStates(), ElementsAre(QuestState::Active, QuestState::Complete));
}

TEST_F(CampaignQuests, VerifyDropsEmptyLevelEntries) {
    auto& island = CreateAsset<IslandData>();
    island.SetQuests({&Level("e5"), nullptr, &Level("w1")});
    // False says that something had to be removed. The null entry is gone afterwards and the
    // others keep their order, so a second run returns true.
    EXPECT_FALSE(island.Verify());
    EXPECT_THAT(Names(island.Quests()), ElementsAre("e5", "w1"));
    EXPECT_TRUE(island.Verify());
}

}  // namespace

namespace {

class IslandCaptains : public CampaignQuests {
protected:
    IslandCaptains() {
        AddContent("C/Captains", "{asset: Captain, entries: {a: {nameId: a}, b: {nameId: b}, c: {nameId: c}}}");
        AddContent("C/Factions",
                   "{asset: Faction, entries: {kult: {m_captains: [C/Captains/a, C/Captains/b, C/Captains/c]}, "
                   "empty: {}}}");
    }
    static Captain* Get(std::string_view name) { return Resources::Load<Captain>(Format("C/Captains/{0}", name)); }
    static Faction* Clan(std::string_view name) { return Resources::Load<Faction>(Format("C/Factions/{0}", name)); }
};

TEST_F(IslandCaptains, TheIslandsPrimaryCaptainLeadsAndAFactionWithoutCaptainsGivesNone) {
    IslandData& east = Island("east");
    EXPECT_EQ(east.GetCaptain(Level("e5")), nullptr) << "a location without a faction";
    Reef().SetFaction(Clan("empty"));
    EXPECT_EQ(east.GetCaptain(Level("e5")), nullptr);

    Reef().SetFaction(Clan("kult"));
    EXPECT_EQ(east.GetCaptain(Level("e5")), Get("a"));
    east.SetPrimaryCaptain(Get("b"));
    EXPECT_EQ(east.GetCaptain(Level("e5")), Get("b"));
    // This captain is not in the faction's list, so there is no index to start from and the count
    // begins at 0, captain a.
    east.SetPrimaryCaptain(&CreateAsset<Captain>());
    EXPECT_EQ(east.GetCaptain(Level("e5")), Get("a")) << "a primary captain of another faction counts as the first";
}

TEST_F(IslandCaptains, EachShipSlotOfTheIslandsEarlierLevelsMovesOnByOneCaptain) {
    Reef().SetFaction(Clan("kult"));
    IslandData& east = Island("east");
    east.SetPrimaryCaptain(Get("b"));
    // The island's levels are e5, e2a, test and e2b: two slots (one empty), a slot beside another kind, and a slot in
    // the test level, which counts as well.
    AddContent("C/Slots", R"({asset: LevelQuest, entries: {
        two: {Requirements: [RequirementDestroyShips: {m_enemyShipCaptains: [null, C/Captains/c]}]},
        one: {Requirements: [RequirementBehaviourTreeFinished: {}, RequirementDestroyShips: {m_enemyShipCaptains: [null]}]}}})");
    const auto slots = [](std::string_view name) {
        return Require(Resources::Load<LevelQuest>(Format("C/Slots/{0}", name))).Requirements;
    };
    // The captain's index is that of the primary captain plus the ship slots of the levels listed
    // before, modulo the faction's number of captains. The authored list counts, so e5 comes first
    // although it ranks last. Its null slot counts like the filled one, which puts e2a at 1 + 2 =
    // 3, back to captain a.
    Level("e5").Requirements = slots("two");
    Level("e2a").Requirements = slots("one");
    Level("test").Requirements = slots("one");

    EXPECT_EQ(east.GetCaptain(Level("e5")), Get("b")) << "nothing before the first level";
    EXPECT_EQ(east.GetCaptain(Level("e2a")), Get("a")) << "(1 + 2) mod 3";
    EXPECT_EQ(east.GetCaptain(Level("test")), Get("b")) << "(1 + 3) mod 3";
    EXPECT_EQ(east.GetCaptain(Level("e2b")), Get("c")) << "(1 + 4) mod 3";
    EXPECT_EQ(east.GetCaptain(Level("w1")), Get("c")) << "a level of another island counts all of this one's";
}

}  // namespace
