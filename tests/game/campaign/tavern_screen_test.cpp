/*
 * Drives the tavern's location screen through its buttons and checks which exit its state graph
 * takes and what it leaves in the data stores and the game. The fixture loads the quests, the
 * stores and the managers first, then spawns a TavernUI with a state machine that waits in the
 * location state. Press plays a button click, with a view model bound when the click concerns a
 * certain entry. Selections live in the UITavernDataStore, which lets a second screen over the
 * same store carry on from what the first one picked.
 */
#include "framework/core/states/state_machine.h"
#include "framework/scripting/quests/quest_manager.h"
#include "framework/ui/binding/data_store_provider.h"
#include "framework/ui/buttons/button_handler.h"
#include "game/battle/the_game.h"
#include "game/campaign/location_quest.h"
#include "game/campaign/map_scene.h"
#include "game/campaign/tavern_ui.h"
#include "game/campaign/tavern_view_models.h"
#include "game/progress/data_access.h"
#include "game/views/ui_global_data_store.h"
#include "game/views/ui_tavern_data_store.h"
#include "tests/support/world_test.h"

namespace {

/// The tavern's location state over one open location of tier 2 with one island of two levels, the second locked, and
/// a locked location of tier 4. Each exit of the screen leads to a waiting node of its own name.
class TavernScreen : public WorldTest {
protected:
    // The order matters: the stores exist before the objects that name them, and the quests are
    // initialised and stepped before the screen is spawned, so the screen finds them in their
    // opening states. TriggerAlways opens the reef and the level "first". The location "far" and
    // the level "second" wait for "first" to be complete, which no test here brings about, so both
    // stay locked.
    TavernScreen() {
        AddContent("Data/EconomyData", "{asset: EconomyData, tierData: [{tier: 1, rating: 10}]}");
        AddContent("F", "{asset: Faction, entries: {two: {Tier: Tier2}, four: {Tier: Tier4}}}");
        AddContent("C/Locations", R"({asset: LocationQuest, entries: {
            reef: {m_faction: F/two, m_islands: [C/Islands/east], Triggers: [TriggerAlways: {}]},
            far: {m_faction: F/four, Dependancies: [{Quest: C/Levels/first, State: Complete}]}}})");
        AddContent("C/Islands", R"({asset: IslandData, entries: {
            east: {m_location: C/Locations/reef, m_quests: [C/Levels/first, C/Levels/second]}}})");
        AddContent("C/Levels", R"({asset: LevelQuest, entries: {
            first: {Island: C/Islands/east, Rank: 1, SailsRequired: 2, Triggers: [TriggerAlways: {}]},
            second: {Island: C/Islands/east, Rank: 2, Dependancies: [{Quest: C/Levels/first, State: Complete}]}}})");
        // This quest lies outside the path C that the quest manager is given, and a test sets its
        // state by hand.
        AddContent("Q/intro", "asset: Quest");
        global = &Load<UIGlobalDataStore>("Data/global", "asset: UIGlobalDataStore");
        data = &Load<UITavernDataStore>("Data/tavern", "{asset: UITavernDataStore, m_clansIntroQuest: Q/intro}");
        Spawn("components: [DataAccess: {m_globalData: Data/global}]");
        Spawn("components: [GameManager: {m_dataStore: Data/global}]");
        quests = &Spawn<QuestManager>("QuestManager: {m_questPaths: [C]}");
        game = &Spawn<TheGame>("components: [TheGame]");
        Step();
        quests->Initialise();
        Step(2);
        // The exits of the location state lead to timers long enough to outlast a test, so the
        // node reached is still active when Active reads its name. A new exit needs a node and a
        // link of its own here.
        AddContent("Graphs/Tavern", R"(
            asset: StateDef
            class: TavernUI
            m_disableGameObject: false
            states:
              refresh: TavernUI+state_refreshMap
              location: TavernUI+state_selectLocation
              level_selected: {state: HelperStates+state_Timer, data: {duration: 1000}}
              need_sails: {state: HelperStates+state_Timer, data: {duration: 1000}}
              harbour: {state: HelperStates+state_Timer, data: {duration: 1000}}
              back: {state: HelperStates+state_Timer, data: {duration: 1000}}
            links: [in -> refresh -> location, location.level_selected -> level_selected,
                    location.need_sails -> need_sails, location.harbour -> harbour, location.back -> back,
                    level_selected.* -> none, need_sails.* -> none, harbour.* -> none, back.* -> none])");
        tavern = &Spawn<TavernUI>(R"(
            components: [TavernUI: {m_tavernData: Data/tavern, m_islandPanel: ./island, m_locationInfo: ./info},
                         StateMachine: {m_rootState: Graphs/Tavern}]
            children:
              - {name: island, components: [CanvasGroup: {}, FadeController: {}]}
              - {name: info, components: [CanvasGroup: {}, FadeController: {}]}
        )");
        // These steps take the graph through the refresh state and into the location state, where
        // the tests begin.
        Step(2);
    }
    // Gives the name of the first active node of the root graph, or an empty string when none is
    // active.
    std::string Active() const {
        const auto& active = Require(tavern->GetComponent<StateMachine>()).RootRef()->ActiveRefs();
        return active.empty() ? "" : active[0]->Name();
    }
    /// Clicks a button bound to `entry`.
    template <class T>
    void Press(std::string_view name, std::shared_ptr<T> entry = nullptr) {
        // Each press spawns a button of its own, and its name doubles as the name of the click.
        // The doubled braces are Format's way of writing a literal brace.
        auto& button =
            Spawn<ButtonHandler>(Format("{{name: {0}, components: [DataStoreProvider: {{}}, ButtonHandler]}}", name));
        // The data must be bound before the click, since the click is what makes the screen read
        // it. Without an entry the provider stays empty.
        if (entry) Require(button.GetComponent<Kestrune::DataStoreProvider>()).SetData(BoundValue(entry));
        button.StateBehaviourButton(name);
    }
    // Needed because a template parameter cannot be deduced from a default argument. The explicit
    // type in the call selects the template above, so this overload does not call itself.
    void Press(std::string_view name) { Press<LocationViewModel>(name); }
    std::shared_ptr<LocationViewModel> Entry(std::string_view location) const {
        return data->ObservableLocations()->Find(
            [&](LocationViewModel& entry) { return entry.SourceQuest()->Name() == location; });
    }
    /// The reef selected, its island picked by its marker and its first level in focus.
    void PickFirstLevel() {
        // The order is fixed: the list of islands is filled by choosing a location, and an island
        // must be selected before one of its levels can be.
        Press("location_button", Entry("reef"));
        Press("island_marker", data->ObservableIslands()->Item(0));
        ASSERT_TRUE(data->SelectedIsland());
        data->SelectedIsland()->SetSelectedLevel(data->SelectedIsland()->Levels()[0]);
    }
    // Hands out the loaded resource itself, so tests can compare its address with the level the
    // game was given.
    static LevelQuest& Level(std::string_view name) {
        return Require(Resources::Load<LevelQuest>(Format("C/Levels/{0}", name)));
    }

    Ref<UIGlobalDataStore> global;
    Ref<UITavernDataStore> data;
    Ref<QuestManager> quests;
    Ref<TheGame> game;
    Ref<TavernUI> tavern;
};

// One case: the number of sails the player owns and the exit expected after setting sail. The
// level "first" requires 2.
struct Sails {
    int sails;
    const char* exit;
};

class TavernSails : public TavernScreen, public testing::WithParamInterface<Sails> {};

// Owning exactly the required number is enough: 2 and 3 sails leave by level_selected, 1 by
// need_sails. The game receives the level in either case, also when the sails fall short.
TEST_P(TavernSails, SettingSailHandsTheLevelOnAndLeavesByWhetherTheSailsCoverIt) {
    global->SetNumSails(GetParam().sails);
    PickFirstLevel();
    Press("set_sail");
    EXPECT_EQ(Active(), GetParam().exit);
    EXPECT_EQ(game->Level(), &Level("first"));
}

// The prefix is left empty and the lambda names each case by its count, as in "2Sails". Counts
// must therefore differ between cases, because test names have to be unique.
INSTANTIATE_TEST_SUITE_P(
    , TavernSails, testing::Values(Sails{2, "level_selected"}, Sails{1, "need_sails"}, Sails{3, "level_selected"}),
    [](const testing::TestParamInfo<Sails>& info) { return Format("{0}Sails", info.param.sails); });

// Covers two ways of having nowhere to sail: no location chosen at all, and a chosen level that is
// still locked. In both the screen stays in its state and the game is given no level.
TEST_F(TavernScreen, SettingSailWithNothingToSailToIsTakenAndDoesNothing) {
    EXPECT_EQ(Active(), "location");
    Press("set_sail");
    EXPECT_EQ(Active(), "location");
    Press("location_button", Entry("reef"));
    Press("island_marker", data->ObservableIslands()->Item(0));
    data->SelectedIsland()->SetSelectedLevel(data->SelectedIsland()->Levels()[1]);  // locked
    Press("set_sail");
    EXPECT_EQ(Active(), "location");
    EXPECT_EQ(game->Level(), nullptr);
}

TEST_F(TavernScreen, PickingAnOpenLocationRaisesTheTierAndBackFirstDeselectsThenLeaves) {
    // The locked location is listed beside the open one.
    EXPECT_EQ(data->ObservableLocations()->Count(), 2);
    Press("location_button", Entry("reef"));
    EXPECT_EQ(data->SelectedLocation(), Entry("reef").get());
    EXPECT_EQ(global->Tier(), ItemTier::Tier2);
    EXPECT_EQ(global->FocusTier(), ItemTier::Tier2);

    // The same button does two things in turn. While a location is selected it only clears the
    // selection, and the next press leaves the screen.
    Press("back");
    EXPECT_EQ(data->SelectedLocation(), nullptr);
    EXPECT_EQ(Active(), "location");
    Press("back");
    EXPECT_EQ(Active(), "back");
}

// The location "far" is of tier 4, but as it is locked the global tier stays at Any, although the
// selection itself does change.
TEST_F(TavernScreen, ALockedLocationChangesNoTierAndShowsItsHintOnceTheClansAreIntroduced) {
    tavern->SetTestMode(true);
    // The intro quest must be complete before the click, as the hint depends on it.
    Require(Resources::Load<Quest>("Q/intro")).SetState(QuestState::Complete);
    Press("location_button", Entry("far"));
    EXPECT_EQ(data->SelectedLocation(), Entry("far").get());
    EXPECT_EQ(global->Tier(), ItemTier::Any);
    EXPECT_EQ(Require(FindObjectNamed("info")).GetComponent<FadeController>()->Mode(),
              Kestrune::ItemController::ItemMode::Show);
}

TEST_F(TavernScreen, TheIslandsOfALocationWithAnIslandChosenGoOnToItsLevelsWithTheLocationsFlagShown) {
    // The map's location names the same quest as the reef in the tavern's store, which is how the
    // screen's choice finds the flag to show.
    GameObject& map = Spawn(R"(
        components: [MapScene: {m_mapLocations: [$reef]}]
        children: [{name: reef, components: [MapLocation: {m_quest: C/Locations/reef, m_flag: ./flag}],
                    children: [{name: flag}]}]
    )");
    // The wait state gives the test time to choose an island through the first screen before this
    // graph enters state_selectIsland. That state then finds an island already chosen and leaves
    // at once by island_selected.
    AddContent("Graphs/Islands", R"(
        asset: StateDef
        class: TavernUI
        m_disableGameObject: false
        states:
          wait: {state: HelperStates+state_Timer, data: {duration: 0.1}}
          islands: TavernUI+state_selectIsland
          levels: {state: HelperStates+state_Timer, data: {duration: 1000}}
          back: {state: HelperStates+state_Timer, data: {duration: 1000}}
        links: [in -> wait -> islands, islands.island_selected -> levels, islands.back -> back])");
    // This second screen names the same Data/tavern store as the fixture's, so what is pressed on
    // the first screen is seen here.
    auto& islands = Spawn<StateMachine>(R"(
        components: [TavernUI: {m_tavernData: Data/tavern}, StateMachine: {m_rootState: Graphs/Islands}]
    )");
    Step();
    PickFirstLevel();
    // Long enough to outlast the wait of 0.1, after which the graph should have passed through
    // islands to levels.
    StepSeconds(0.2f);
    const auto& active = Require(islands.RootRef()).ActiveRefs();
    ASSERT_EQ(active.size(), 1u);
    EXPECT_EQ(active[0]->Name(), "levels");
    EXPECT_TRUE(Require(map.GetTransform().Find("reef/flag")).GetGameObject().ActiveSelf());
}

}  // namespace
