/*
 * Tests the view models behind the tavern's screens and the store that holds them, without running
 * the screens. The fixture lays out locations, islands and levels as content. View models are then
 * either filled directly with UpdateData or built by a UITavernDataStore from the quests of the
 * spawned quest manager. Tests change the loaded quests, select entries through the store or an
 * island, and read the texts, flags and events that result. A quest's state or score has to be set
 * before UpdateData, as entries are built from it there.
 */
#include "framework/scripting/quests/quest_manager.h"
#include "framework/ui/localisation/label.h"
#include "game/battle/hud/objective_panel.h"
#include "game/battle/objectives/objective_quest.h"
#include "game/campaign/location_quest.h"
#include "game/campaign/tavern_view_models.h"
#include "game/items/economy_data.h"
#include "game/script/map_actions.h"
#include "game/views/ui_tavern_data_store.h"
#include "tests/support/world_test.h"

namespace {

using testing::ElementsAre;

/// Two locations of faction tiers 3 and 1 and one without a faction; the reef's island "east" has five ranked levels
/// and a test level, its island "west" one tutorial level.
class TavernEntries : public WorldTest {
protected:
    // The manager is given the locations in the order reef, bay, void, which is not their order by
    // tier, so a sorted list can be told from an unsorted one. Islands and levels are reached only
    // through the locations.
    TavernEntries() {
        // The last tier's rating of 10 is the top of the threat scale, and the threat test changes
        // only the first tier's.
        AddContent("Data/EconomyData", R"(
            asset: EconomyData
            tierData: [{tier: 1, rating: 10}, {tier: 2, rating: 10}, {tier: 3, rating: 10}, {tier: 4, rating: 10},
                       {tier: 5, rating: 10}, {tier: 6, rating: 10}, {tier: 7, rating: 10}]
        )");
        AddContent("F", "{asset: Faction, entries: {low: {Tier: Tier1}, high: {Tier: Tier3}}}");
        // The reef names east before west, so index 0 in the store's list of islands is east.
        AddContent("C/Locations", R"({asset: LocationQuest, entries: {
            reef: {m_faction: F/high, m_islands: [C/Islands/east, C/Islands/west]},
            bay: {m_faction: F/low},
            void: {}}})");
        AddContent("C/Islands", R"({asset: IslandData, entries: {
            east: {m_location: C/Locations/reef,
                   m_quests: [C/Levels/e1, C/Levels/e2, C/Levels/e3, C/Levels/e4, C/Levels/e5, C/Levels/test]},
            west: {m_location: C/Locations/reef, m_quests: [C/Levels/tutorial]}}})");
        AddContent("C/Levels", R"({asset: LevelQuest, entries: {
            e1: {Island: C/Islands/east, Rank: 1}, e2: {Island: C/Islands/east, Rank: 2},
            e3: {Island: C/Islands/east, Rank: 3}, e4: {Island: C/Islands/east, Rank: 4},
            e5: {Island: C/Islands/east, Rank: 5}, test: {Island: C/Islands/east, Rank: 0, LevelType: Test},
            tutorial: {Island: C/Islands/west, Rank: 1, LevelType: Tutorial}}})");
        Spawn(R"(components: [QuestManager: {m_quests: [C/Locations/reef, C/Locations/bay, C/Locations/void]}])");
    }
    static LevelQuest& Level(std::string_view name) {
        return Require(Resources::Load<LevelQuest>(Format("C/Levels/{0}", name)));
    }
    static IslandData& Island(std::string_view name) {
        return Require(Resources::Load<IslandData>(Format("C/Islands/{0}", name)));
    }
    static LocationQuest& Location(std::string_view name) {
        return Require(Resources::Load<LocationQuest>(Format("C/Locations/{0}", name)));
    }
    /// The island's entry with its five levels in these states.
    static std::shared_ptr<IslandViewModel> East(std::vector<QuestState> states) {
        // The states apply in order of rank, and levels without a given state are set to Inactive.
        // Resetting all five matters because the levels are shared resources: a loop over several
        // cases would otherwise carry states over from the case before.
        const char* names[] = {"e1", "e2", "e3", "e4", "e5"};
        for (int i = 0; i < 5; ++i) Level(names[i]).SetState(i < CountOf(states) ? states[i] : QuestState::Inactive);
        auto island = std::make_shared<IslandViewModel>();
        // The entry is filled only after the states are set, so it shows the new ones.
        island->UpdateData(Island("east"));
        return island;
    }
};

TEST_F(TavernEntries, TheLevelInFocusIsTheFirstActiveElseTheLastCompleteBeforeIt) {
    using enum QuestState;
    // In the first case the active level at index 1 wins. In the second none is active, so the
    // last complete one, also at 1, is taken. With nothing active or complete the focus falls back
    // to 0. In the last case the active level at 3 wins, although a complete one follows it at 4.
    const struct {
        std::vector<QuestState> states;
        int focus;
    } cases[] = {
        {{Complete, Active, Inactive}, 1},
        {{Complete, Complete, Inactive}, 1},
        {{Inactive}, 0},
        {{Complete, Inactive, Complete, Active, Complete}, 3},
    };
    for (const auto& test : cases) {
        const auto island = East(test.states);
        // The observable list has to be bound before its focus is read. It must agree with the
        // index that the island reports.
        island->BindObservableLists();
        EXPECT_EQ(island->FocusIndex(), test.focus);
        EXPECT_EQ(island->ObsevableLevels()->Focus(), test.focus);
    }
}

TEST_F(TavernEntries, AnIslandCountsItsNormalLevelsAndNumbersTheirRows) {
    // Set before the entries are built. A level that was played shows its best score, while one
    // that was not still has a score object, reading 0.
    Level("e1").ScoreData = LevelScoreData{.Primary = 4, .Secondary = 900, .NumPlayed = 2};
    const auto island = East({QuestState::Complete, QuestState::Active});
    EXPECT_EQ(island->Levels().size(), 5u);  // The test level is not listed.
    // Content reaches the same list by name.
    const Property* published = island->GetType().FindProperty("Levels");
    ASSERT_NE(published, nullptr);
    // Reads the property through the type's table, as content does. If yields null when the value
    // holds another type, so the assertion below also fixes the published type.
    const Value read = published->get(*island, 0);
    const auto* bound = read.If<std::vector<std::shared_ptr<LevelViewModel>>>();
    ASSERT_NE(bound, nullptr);
    // The vectors hold shared pointers, so equality means that both hold the same entries, not
    // merely equal ones.
    EXPECT_EQ(*bound, island->Levels());
    // One of five levels is complete. The test level counts towards neither number.
    EXPECT_EQ(island->Progress(), "1/5");
    EXPECT_FALSE(island->IsNewIsland());
    EXPECT_TRUE(island->InProgress());
    EXPECT_FALSE(island->Completed());
    const LevelViewModel& first = *island->Levels()[0];
    EXPECT_TRUE(first.LevelPlayed());
    EXPECT_EQ(first.BestScore()->SecondaryCurrency(), 900);
    EXPECT_FALSE(island->Levels()[1]->LevelPlayed());
    EXPECT_EQ(island->Levels()[1]->BestScore()->PrimaryCurrency(), 0);
    EXPECT_TRUE(island->Levels()[2]->Locked());
    EXPECT_FLOAT_EQ(island->Levels()[2]->Alpha(), 0.5f);

    // An island with no listed level is complete and new at once.
    IslandViewModel west;
    // The only level of west is a tutorial and is not listed, so both counts are 0: nothing is
    // left to complete and nothing has been done.
    west.UpdateData(Island("west"));
    EXPECT_EQ(west.Progress(), "0/0");
    EXPECT_TRUE(west.Completed());
    EXPECT_TRUE(west.IsNewIsland());
    EXPECT_FALSE(west.InProgress());
}

// The place is counted from 1, so index 2 of five levels reads "3/5". Only an open level can be
// sailed to: index 2 is active, while index 3 was left inactive.
TEST_F(TavernEntries, SelectingALevelTellsItsPlaceAndWhetherItCanBeSailedTo) {
    const auto island = East({QuestState::Complete, QuestState::Active, QuestState::Active});
    island->SetSelectedLevel(island->Levels()[2]);
    EXPECT_EQ(island->SelectedLevelIndex(), "3/5");
    EXPECT_TRUE(island->CanSetSail());
    EXPECT_TRUE(island->Levels()[2]->Selected());

    island->SetSelectedLevel(island->Levels()[3]);
    EXPECT_FALSE(island->CanSetSail());
    EXPECT_FALSE(island->Levels()[2]->Selected());

    // Clearing the selection keeps the last place in the text, so "4/5" stays although nothing is
    // selected. CanSetSail has to be asked separately.
    island->SetSelectedLevel(nullptr);
    EXPECT_EQ(island->SelectedLevelIndex(), "4/5");
    EXPECT_FALSE(island->CanSetSail());
    EXPECT_FALSE(island->Levels()[3]->Selected());
}

TEST_F(TavernEntries, TheThreatOfALevelIsItsShareOfTheHighestRatingInFifthsRoundedToEven) {
    // A level outside every location is rated at the first tier's base; the highest rating is the last tier's, 10.
    auto& economy = const_cast<EconomyData&>(Require(EconomyData::Instance()));
    LevelQuest& level = Level("e1");
    // Cuts the level off from its island, and with it from any location and faction tier, so that
    // its rating comes from the first tier alone.
    level.Island = nullptr;
    // The threat is rating / 10 * 5, rounded with halves going to the even number and held at 5.
    // So 1 gives 0.5 and becomes 0, 3 gives 1.5 and becomes 2, 5 gives 2.5 and becomes 2, 7 gives
    // 3.5 and becomes 4. A rating of 12 would give 6 and is cut to 5.
    const struct {
        float rating;
        int threat;
    } cases[] = {{1, 0}, {3, 2}, {10, 5}, {5, 2}, {7, 4}, {12, 5}};
    for (const auto& test : cases) {
        // Changes the loaded economy data in place. A new entry is filled each time, because the
        // rating has to be read again after the change.
        economy.tierData.front().rating = test.rating;
        LevelViewModel entry;
        entry.UpdateData(level);
        EXPECT_EQ(entry.ThreatLevel(), test.threat) << test.rating;
    }
}

TEST_F(TavernEntries, LocationsAreListedByTheirFactionsTierOnceEachAndTheirIslandsFollowTheSelection) {
    UITavernDataStore& store = Load<UITavernDataStore>("Stores/Tavern", "asset: UITavernDataStore");
    // Updating twice must not list a location twice, hence the count of 3 below.
    store.UpdateData({});
    store.UpdateData({});
    ASSERT_EQ(store.ObservableLocations()->Count(), 3);
    std::vector<std::string> order;
    for (int i = 0; i < 3; ++i) order.push_back(store.ObservableLocations()->Item(i)->SourceQuest()->Name());
    // The bay and the void tie at tier 1 and are expected in the order in which the quest manager
    // names them. The reef follows with tier 3.
    EXPECT_THAT(order, ElementsAre("bay", "void", "reef"));
    EXPECT_EQ(store.ObservableLocations()->Item(1)->Tier(), 1);  // No faction.

    std::vector<std::string> heard;
    store.OnLocationChanged.Add(
        this, [&](LocationViewModel* entry) { heard.push_back(entry ? entry->SourceQuest()->Name() : "none"); });
    LocationViewModel* reef = store.ObservableLocations()->Item(2).get();
    // The second call selects what is already selected and must raise no event, so "reef" is heard
    // once.
    store.SetSelectedLocation(reef);
    store.SetSelectedLocation(reef);
    EXPECT_THAT(heard, ElementsAre("reef"));
    EXPECT_TRUE(reef->Selected());
    ASSERT_EQ(store.ObservableIslands()->Count(), 2);

    // Deselecting does raise an event, with a null entry, which the listener records as "none".
    store.SetSelectedLocation(static_cast<LocationViewModel*>(nullptr));
    EXPECT_THAT(heard, ElementsAre("reef", "none"));
    EXPECT_FALSE(reef->Selected());
    EXPECT_EQ(store.ObservableIslands()->Count(), 2);  // The islands stay until another location is chosen.
}

TEST_F(TavernEntries, SelectingALocationsTierPicksTheFirstLocationOfItOrClearsTheSelection) {
    // Built from content, as a map's script has it: the reef's faction is of tier 3, and no location is of tier 2.
    UITavernDataStore& store = Load<UITavernDataStore>("Stores/Tavern", "asset: UITavernDataStore");
    store.UpdateData({});
    // The reef is of tier 3, so without the flag the first location of tier 3 is picked, the reef
    // itself. With it the tier below is asked for, and as no location is of tier 2 the selection
    // is cleared.
    const struct {
        bool previousTier;
        const char* selected;
    } cases[] = {{false, "reef"}, {true, "none"}};
    for (const auto& test : cases) {
        // Each round starts with the bay selected, so that both outcomes, the reef and none, are
        // changes made by the action.
        store.SetSelectedLocation(store.ObservableLocations()->Item(0).get());
        auto& action = Spawn<SelectLocationAction>(
            Format("components: [SelectLocationAction: {{m_location: C/Locations/reef, m_tavernData: Stores/Tavern, "
                   "m_showPreviousTier: {0}}}]",
                   test.previousTier ? "true" : "false"));
        action.StartNode();
        // Finding no location is not a failure: the node succeeds in both rounds.
        EXPECT_EQ(action.Result(), Kestrune::BT::NodeResult::Success);
        const LocationViewModel* selected = store.SelectedLocation();
        EXPECT_EQ(selected ? selected->SourceQuest()->Name() : "none", test.selected) << test.previousTier;
    }
}

TEST_F(TavernEntries, ReselectingTheSelectedIslandGoesThroughNormalBackToSelected) {
    UITavernDataStore& store = Load<UITavernDataStore>("Stores/Tavern", "asset: UITavernDataStore");
    store.UpdateData({});
    store.SetSelectedLocation(store.ObservableLocations()->Item(2).get());
    IslandViewModel* east = store.ObservableIslands()->Item(0).get();
    store.SetSelectedIsland(east);
    std::vector<std::string> states;
    // The listener is added after the first selection, so it records only what the second one
    // causes.
    east->PropertyChanged.Add(this, [&](Kestrune::IDataStore&, std::string_view name) {
        if (name == "ButtonState") states.push_back(east->ButtonState());
    });
    // Unlike a location, an island selected again does report a change: its button passes through
    // normal and returns to selected, and the island remains selected with its list of levels
    // still bound.
    store.SetSelectedIsland(east);
    EXPECT_THAT(states, ElementsAre("normal", "selected"));
    EXPECT_TRUE(east->Selected());
    ASSERT_TRUE(east->ObsevableLevels());
}

TEST_F(TavernEntries, ALevelsSummaryShowsAPanelPerObjectiveUpToThreeAndTheirNumbers) {
    // Two objectives for three panels: o0 and o1 can be filled, while o2 is left without an
    // objective.
    AddContent("O", "{asset: ObjectiveQuest, entries: {first: {Crew: 12}, second: {Crew: 30}}}");
    Level("e1").Objectives = {Resources::Load<ObjectiveQuest>("O/first"), Resources::Load<ObjectiveQuest>("O/second")};
    // The panels p0 and p1 start hidden and p2 starts shown, so the test can tell a panel that was
    // switched on from one that was not touched.
    LevelPanel& panel = Spawn<LevelPanel>(R"(
        components: [LevelPanel: {m_availableGold: ./gold, m_numObjectives: ./count, m_panels: [./p0, ./p1, ./p2],
                                  m_objectivePanels: [./o0, ./o1, ./o2], m_level: C/Levels/e2}]
        children:
          - {name: gold, components: [Text, Label]}
          - {name: count, components: [Text, Label]}
          - {name: p0, active: false, components: [RectTransform]}
          - {name: p1, active: false, components: [RectTransform]}
          - {name: p2, components: [RectTransform]}
          - name: o0
            components: [ObjectivePanel: {m_numCrew: ./crew, m_numCannonBalls: ./balls}]
            children: [{name: crew, components: [Text, Label]}, {name: balls, components: [Text, Label]}]
          - name: o1
            components: [ObjectivePanel: {m_numCrew: ./crew, m_numCannonBalls: ./balls}]
            children: [{name: crew, components: [Text, Label]}, {name: balls, components: [Text, Label]}]
          - {name: o2, components: [ObjectivePanel]}
    )");
    EXPECT_EQ(panel.Level(), &Level("e2")) << "the level may be authored";
    panel.SetLevel(&Level("e1"));
    // The return type is spelled out because a lambda would otherwise deduce a plain GameObject
    // and return it by value.
    const auto child = [&](std::string_view name) -> GameObject& {
        return Require(panel.GetTransform().Find(name)).GetGameObject();
    };
    EXPECT_TRUE(child("p0").ActiveSelf());
    EXPECT_TRUE(child("p1").ActiveSelf());
    EXPECT_TRUE(child("p2").ActiveSelf()) << "two objectives leave the third panel as it was";
    EXPECT_EQ(Require(child("count").GetComponent<Kestrune::Label>()).Text(), "2");
    EXPECT_EQ(Require(child("gold").GetComponent<Kestrune::Label>()).Text(), "0");
    EXPECT_EQ(Require(child("o1").GetComponent<ObjectivePanel>()).Objective(),
              Resources::Load<ObjectiveQuest>("O/second"));
    EXPECT_EQ(Require(child("o2").GetComponent<ObjectivePanel>()).Objective(), nullptr);

    // Setting the same level again must read its objectives afresh. With one objective left, the
    // second panel is hidden.
    Level("e1").Objectives.pop_back();
    panel.SetLevel(&Level("e1"));
    EXPECT_FALSE(child("p1").ActiveSelf());
}

}  // namespace
