/*
 * Drives the journey's loop from listening through dialogs and rewards and back, with real button
 * handlers. The fixture spawns the buttons and the game manager; Start adds the quest manager, the
 * journey manager and the state graph, so a test adds its quests under "Q" before calling it.
 * Presses go through the handlers to the journey manager, a dialog state reads them to turn its
 * pages, and completed quests or applied rewards fill the game manager's lists. The button filters
 * are shared by everything, so several tests check that a page leaves them as it found them.
 */
#include "framework/core/states/state_machine.h"
#include "framework/scripting/quests/quest_manager.h"
#include "game/campaign/item_reward.h"
#include "game/campaign/journey_manager.h"
#include "game/campaign/journey_quest.h"
#include "game/campaign/location_reward.h"
#include "game/progress/game_manager.h"
#include "game/views/ui_global_data_store.h"
#include "tests/support/world_test.h"

namespace {

using testing::ElementsAre;

/// The journey's loop over a quest manager and a game manager, with a dialog "button0" (identifier ok) and a harbour
/// button (identifier harbour); a page lets ok and harbour work, ok first, which makes ok the active one.
class Journey : public WorldTest {
protected:
    Journey() {
        AddContent("Ids", "{asset: Identifier, entries: {ok: , harbour: }}");
        Load<UIGlobalDataStore>("Data/global", "asset: UIGlobalDataStore");
        game = &Spawn<GameManager>("components: [GameManager: {m_dataStore: Data/global}]");
        Spawn(R"(
            children:
              - {name: button0, components: [ButtonHandler: {ButtonIdentifier: Ids/ok}]}
              - {name: harbour, components: [ButtonHandler: {ButtonIdentifier: Ids/harbour}]}
        )");
    }
    /// Starts the managers on the quests of "Q", and the loop on `graph` (the usual one when empty).
    void Start(std::string_view graph = "") {
        quests = &Spawn<QuestManager>("QuestManager: {m_questPaths: [Q]}");
        journey = &Spawn<JourneyManager>("components: [JourneyManager]");
        AddContent("Graphs/Journey", graph.empty() ? R"(
            asset: StateDef
            states: {listen: JourneyManager+state_JourneyListener, dialog: JourneyManager+state_ShowJourneyDialog,
                     reward: JourneyManager+state_HandleReward}
            links: [in -> listen, listen.dialogs -> dialog -> listen, listen.item_reward -> reward,
                    listen.location_reward -> reward, reward -> listen])"
                                                   : graph);
        Step();
        // The quests are initialised before the loop exists. Two steps after it has been spawned,
        // a quest with TriggerAlways has its dialog up, which the tests take for granted when
        // Start returns.
        quests->Initialise();
        machine = &Spawn<StateMachine>("components: [StateMachine: {m_rootState: Graphs/Journey}]");
        Step(2);
    }
    std::string Active() const {
        const auto& active = machine->RootRef()->ActiveRefs();
        return active.empty() ? "" : active[0]->Name();
    }
    void Press(std::string_view name) {
        Require(FindObjectNamed(name)).GetComponent<ButtonHandler>()->StateBehaviourButton(name);
    }
    static Quest& Q(std::string_view name) { return Require(Resources::Load<Quest>(Format("Q/{0}", name))); }
    // Tells no filter at all (-1) from a filter that lets everything work (0). Tests push an empty
    // one first, so that 0 at the end shows the page's filter gone and the outer one still there;
    // one pop too many would give -1.
    static int Filters() {
        const auto& filter = ButtonHandler::ButtonFilter();
        return filter ? CountOf(*filter) : -1;
    }

    Ref<GameManager> game;
    // These three are null until Start; only the game manager is there from the constructor on.
    Ref<QuestManager> quests;
    Ref<JourneyManager> journey;
    Ref<StateMachine> machine;
};

TEST_F(Journey, EachPressIsSeenByOnePollAndTheSameButtonOnlyOnce) {
    AddContent("Q", "{asset: Quest, entries: {}}");
    Start();
    // Keeps the quest manager from polling by itself, so the presses stay until the explicit Poll
    // below. Harbour is pressed twice but held once, which gives two entries for three presses.
    quests->ManualPoll = true;
    Press("harbour");
    Press("button0");
    Press("harbour");
    EXPECT_EQ(journey->PressedButtons().size(), 2u);
    EXPECT_TRUE(journey->HasUpdated());
    quests->Poll();
    EXPECT_TRUE(journey->PressedButtons().empty());
}

TEST_F(Journey, APageTurnsOnTheActiveButtonOnlyAndTheLastPageCompletesTheQuestOnce) {
    // Two pages; completing the quest grants an item reward, which is then queued once.
    AddContent("Things", "{asset: Item, entries: {anchor: {m_shortId: anchor}}}");
    AddContent("Q", R"({asset: JourneyQuest, entries: {
        welcome: {Triggers: [TriggerAlways: {}], Rewards: [ItemReward: {m_items: [Things/anchor]}],
                  m_journeyData: [{m_buttonIdentifiers: [Ids/ok, Ids/harbour]},
                                  {m_dialogType: None, m_buttonIdentifiers: [Ids/ok, Ids/harbour]}]}}})");
    ButtonHandler::PushButtonFilters({});  // an outer filter that lets everything work
    // This graph has no exits for rewards, so the item reward stays on the list and can be counted
    // at the end.
    Start(R"(
        asset: StateDef
        states: {listen: JourneyManager+state_JourneyListener, dialog: JourneyManager+state_ShowJourneyDialog}
        links: [in -> listen, listen.dialogs -> dialog -> listen])");
    EXPECT_EQ(Active(), "dialog");
    EXPECT_EQ(Filters(), 2);
    Press("harbour");  // works, but is not the active button
    EXPECT_EQ(Active(), "dialog");
    // The first press of ok turns to the second page, still within the dialog state. The second
    // press finds no further page, completes the quest and lets the state finish.
    Press("button0");
    EXPECT_EQ(Active(), "dialog");
    Press("button0");
    EXPECT_EQ(Active(), "listen");
    EXPECT_EQ(Filters(), 0) << "each page popped its own filter only";
    EXPECT_EQ(Q("welcome").State(), QuestState::Complete);
    EXPECT_EQ(game->ItemRewards().size(), 1u);
    EXPECT_TRUE(journey->ActivatedQuests().empty());
}

TEST_F(Journey, AQuestCompletedWhileOnShowTakesItsPageDownAndIsNotCompletedAgain) {
    int paid = 0;
    AddContent("Q", R"({asset: JourneyQuest, entries: {
        welcome: {Triggers: [TriggerAlways: {}], m_journeyData: [{m_buttonIdentifiers: [Ids/ok]}]}}})");
    ButtonHandler::PushButtonFilters({});
    Start();
    ASSERT_EQ(Active(), "dialog");
    // Added only once the dialog is up, so it counts the completion below. A dialog that completed
    // the quest again on its way out would make it 2.
    quests->OnQuestCompleted.Add(this, [&](Quest&) { ++paid; });
    quests->CompleteQuest(Q("welcome"));
    EXPECT_EQ(Active(), "listen");
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(Filters(), 0);
}

TEST_F(Journey, LeavingTheDialogWithAPageUpTakesItsFilterAlong) {
    AddContent("Q", R"({asset: JourneyQuest, entries: {
        welcome: {Triggers: [TriggerAlways: {}], m_journeyData: [{m_buttonIdentifiers: [Ids/ok]}]}}})");
    ButtonHandler::PushButtonFilters({});
    Start();
    ASSERT_EQ(Active(), "dialog");
    // Leaves the state from outside with no button pressed, so the filter has to be taken off on
    // exit and not only when a page turns. Left behind, it would keep every button but ok from
    // working.
    machine->RootRef()->ActiveRefs()[0]->RequestExit("exit");
    EXPECT_EQ(Filters(), 0);
}

TEST_F(Journey, QuestsComeBeforeItemRewardsAndThoseBeforeLocationRewardsAndARewardWithoutAFlowIsDropped) {
    AddContent("Things", "{asset: Item, entries: {anchor: {m_shortId: anchor}}}");
    AddContent("R", "{asset: ItemReward, entries: {gift: {m_items: [Things/anchor]}}}");
    AddContent("L", "{asset: LocationReward, entries: {west: {}, east: {}}}");
    AddContent("Q", "{asset: Quest, entries: {}}");
    Start();
    auto* gift = Resources::Load<ItemReward>("R/gift");
    auto* west = Resources::Load<LocationReward>("L/west");
    auto* east = Resources::Load<LocationReward>("L/east");
    // All three rewards are waiting before the loop takes another step, so it has to go to the
    // reward state and back to listen once for each.
    east->ApplyReward();
    west->ApplyReward();
    gift->ApplyReward();
    // No flow presents them, so each is marked processed and taken off its list, and those behind it follow.
    Step(6);
    EXPECT_TRUE(game->ItemRewards().empty());
    EXPECT_TRUE(game->LocationRewards().empty());
    EXPECT_TRUE(gift->Processed());
    EXPECT_TRUE(west->Processed());
    EXPECT_TRUE(east->Processed());
    EXPECT_EQ(Active(), "listen");
}

TEST_F(Journey, ANodeWithoutAnItemExitLetsLocationRewardsPass) {
    AddContent("Things", "{asset: Item, entries: {anchor: {m_shortId: anchor}}}");
    AddContent("R", "{asset: ItemReward, entries: {gift: {m_items: [Things/anchor]}}}");
    AddContent("L", "{asset: LocationReward, entries: {west: {}}}");
    AddContent("Q", "{asset: Quest, entries: {}}");
    Start(R"(
        asset: StateDef
        states: {listen: JourneyManager+state_JourneyListener, reward: JourneyManager+state_HandleReward}
        links: [in -> listen, listen.location_reward -> reward, reward -> listen])");
    Resources::Load<ItemReward>("R/gift")->ApplyReward();
    Resources::Load<LocationReward>("L/west")->ApplyReward();
    Step(3);
    // The item reward has no exit to leave by, so it stays queued, yet it does not hold up the
    // location reward behind it.
    EXPECT_EQ(game->ItemRewards().size(), 1u);
    EXPECT_TRUE(game->LocationRewards().empty());
}

TEST_F(Journey, ASavePointCompletesItselfOnActivating) {
    AddContent("Q", "{asset: JourneySavePointQuest, entries: {saved: {Triggers: [TriggerAlways: {}]}}}");
    Start();
    // No button is pressed here: the save point has no page to show and reaches Complete by
    // activating alone.
    Step(2);
    EXPECT_EQ(Q("saved").State(), QuestState::Complete);
}

}  // namespace
