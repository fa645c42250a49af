/*
 * Runs the battle controller's states in small graphs made for each test, and checks where they
 * lead and what they leave behind in the game, the clock, the rewards and the dialogs. Run() adds
 * the graph, spawns a dialog host, a button and the controller, and steps so that the first state
 * is entered. A test then acts through Press(), the input feed, an exit requested on a waiting
 * state or a direct call, and reads Active() beside the game's own values. Run() has to come
 * before Press() and Active(), which use the objects it spawns.
 */
#include "engine/input/input.h"
#include "framework/core/states/state_machine.h"
#include "framework/scripting/interaction/interaction_state.h"
#include "framework/scripting/quests/quest_manager.h"
#include "framework/ui/buttons/button_handler.h"
#include "framework/ui/dialogs/base_dialogs.h"
#include "framework/ui/dialogs/ui_simple_dialog_data_store.h"
#include "game/battle/hud/hud.h"
#include "game/battle/objectives/objective_data.h"
#include "game/battle/the_game.h"
#include "game/campaign/level_quest.h"
#include "game/combat/destructable.h"
#include "game/combat/ship_manager.h"
#include "game/combat/turrets/ammo_manager.h"
#include "game/harbour/advertising_manager.h"
#include "game/items/equipment_items.h"
#include "game/items/item_manager.h"
#include "game/items/property_names.h"
#include "game/items/property_values.h"
#include "game/script/dialog_manager.h"
#include "tests/support/world_test.h"

namespace {

/// A battle controller whose graph holds only the states under test, each of which leads on to `done`.
class BattleStates : public WorldTest {
protected:
    BattleStates() { MountGameContent(); }
    // The time scale is global and a pause sets it to 0, so a test that ends while paused would
    // otherwise hand a stopped clock to the next one.
    ~BattleStates() override { Time::SetScale(1); }

    /// `states` and `links` of the controller's graph, the links apart by ";"; a state named "done" waits for ever.
    void Run(std::string_view states, std::string_view links, std::string_view gameFields = "") {
        // The doubled braces come out as single ones and {0} takes the caller's states. "done" is
        // declared here, so tests link to it without naming it among their states.
        std::string graph = Format(
            "asset: StateDef\nclass: TheGame\nm_disableGameObject: false\n"
            "states: {{done: TheGame+state_EndBattleListener, {0}}}\nlinks:\n",
            states);
        // Only ";" parts links; a comma stays within one, as in "pause.restart, .exit -> done",
        // which leads two exits to the same state.
        for (const std::string& link : Split(links, ";")) graph += Format("  - \"{0}\"\n", link);
        AddContent("Graphs/TestBattle", graph);
        AddContent("Dialogs/Reward", "asset: SimpleDialogObject\nbuttons: [id_continue;Frontend, id_retry;Frontend]");
        AddContent("Dialogs/TestLowAmmo", "asset: DialogObject");
        // The host and the button have had a frame before the controller exists, because a graph
        // may begin with a state that shows a dialog at once.
        host = &Spawn<BaseDialogs>("template: UI/Dialogs/BaseDialogs");
        button = &Spawn<ButtonHandler>("components: [ButtonHandler]");
        Step();
        // With no extra fields a comma is left before the closing brace, which a YAML flow mapping
        // allows.
        game =
            &Spawn<TheGame>(Format("components: [TheGame: {{m_ingameRewardDialog: Dialogs/Reward, {0}}}, "
                                   "StateMachine: {{m_rootState: Graphs/TestBattle}}]",
                                   gameFields));
        machine = game->GetComponent<StateMachine>();
        Step();
    }
    // One active state gives its bare name. Two would give both with a space between, and so fail
    // a comparison with either.
    std::string Active() const {
        std::vector<std::string> names;
        for (const StateRef* node : machine->RootRef()->ActiveRefs()) names.push_back(node->Name());
        return Join(names, " ");
    }
    // The step after the click lets the machine act on it, so Active() can be read straight away.
    void Press(std::string_view name) {
        button->StateBehaviourButton(name);
        Step();
    }

    /// The fleet's player ship, with that much ammunition.
    Ship& PlayerShip(float totalAmmo) {
        GameObject& object = Spawn("components: [PropertyValueManager, Destructable]");
        auto set = std::make_shared<Kestrune::PropertyValueSet>();
        // The fixture keeps hold of the value that goes into the set, so that a test can change
        // the ammunition during a battle. The set is in place before the AmmoManager is added,
        // which therefore finds total_ammo there from its start.
        this->totalAmmo = std::make_shared<Kestrune::PropertyValue>(PropertyNames::Id("total_ammo"), totalAmmo);
        set->AddValue(this->totalAmmo);
        Require(object.GetComponent<Kestrune::PropertyValueManager>()).SetPropertySet(set);
        object.AddComponent<AmmoManager>();
        Ship& ship = object.AddComponent<Ship>();
        ShipManager::Instance().SetPlayerShip(&ship);
        Step();
        return ship;
    }

    std::shared_ptr<Kestrune::PropertyValue> totalAmmo;  ///< The player ship's.
    Ref<BaseDialogs> host;
    Ref<ButtonHandler> button;
    Ref<TheGame> game;
    Ref<StateMachine> machine;
};

TEST_F(BattleStates, ThePauseMenuStopsTheClockUntilItIsLeftByEachOfItsButtons) {
    // Two pause states let "continue" show as a change of state while the game stays paused.
    Run("pause: TheGame+state_PauseMenu, again: TheGame+state_PauseMenu",
        "in -> pause; pause.continue -> again; pause.restart, .exit -> done; again.* -> pause");
    // Traced: "back" continues from "pause" to "again", "button_button0" leaves "again" for
    // "pause" by the wildcard link, and "button1" leaves "pause" for "done".
    const struct {
        std::string_view button, after;
    } cases[] = {{"back", "again"}, {"button_button0", "pause"}, {"button1", "done"}};
    for (const auto& each : cases) {
        StepSeconds(0.5f);
        // Leaving one menu leads straight into the other, so these checks also show that the
        // second menu stops the clock anew after the first has been left.
        EXPECT_TRUE(game->GamePaused()) << each.button;
        EXPECT_EQ(Time::Scale(), 0) << each.button;
        Press(each.button);
        EXPECT_EQ(Active(), each.after) << each.button;
    }
    EXPECT_FALSE(game->GamePaused());
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(BattleStates, ThePauseMenuOffersToQuitOnlyOnceTheCampaignsFirstQuestIsDone) {
    Quest& first = Load<Quest>("Quests/first", "asset: Quest");
    Spawn("components: [QuestManager: {m_rootQuest: Quests/first}]");
    first.SetState(QuestState::Active);
    Run("pause: TheGame+state_PauseMenu, again: TheGame+state_PauseMenu",
        "in -> pause; pause.continue -> again; again.continue -> pause; pause.exit, again.exit -> done");
    StepSeconds(1);
    EXPECT_EQ(BaseDialogs::SimpleDialogData().Button1(), "Retry");
    EXPECT_EQ(BaseDialogs::SimpleDialogData().Button2(), std::nullopt);
    first.SetState(QuestState::Complete);
    // Continuing leads into the second pause state, so the buttons below are read from a menu
    // opened after the quest was completed.
    Press("button0");
    StepSeconds(1);
    EXPECT_EQ(BaseDialogs::SimpleDialogData().Button2(), "Quit");
    // Only the exit named "exit" leads to "done" in this graph, so arriving there tells quitting
    // apart from retrying.
    Press("button2");
    EXPECT_EQ(Active(), "done");
}

TEST_F(BattleStates, ARewardIsShownWithTheGamePausedThenUnlockedAndOwnedThroughTheStateAfterIt) {
    auto& saw = Load<ToolsItem>("Data/TestSaw", "asset: ToolsItem\nm_shortId: saw");
    auto& net = Load<ToolsItem>("Data/TestNet", "asset: ToolsItem\nm_shortId: net");
    Run("wait: TheGame+state_ButtonThru, reward: TheGame+state_HandleReward, own: TheGame+state_rewardItem",
        "in -> wait -> reward -> own -> done; reward.watch -> done");
    // Both rewards are queued while the graph still waits, so the reward state finds two of them
    // when it is entered.
    game->RewardItem(saw, 0);
    game->RewardItem(net, 0);
    Step(2);
    Require(machine->RootRef()->GetStateReference("wait")).RequestExit("exit");
    StepSeconds(1);
    EXPECT_EQ(Time::Scale(), 0);
    EXPECT_EQ(BaseDialogs::SimpleDialogData().ThumbnailItem(), &saw);
    // Both ways out of the reward end in "done". What shows that this button went through "own" is
    // the ownership checked below, which the watch exit does not give.
    Press("button1");
    EXPECT_EQ(Active(), "done");
    EXPECT_EQ(game->CurrentRewardItem(), &saw);
    EXPECT_TRUE(ItemManager::Instance().CheckIfOwned(saw));
    EXPECT_FALSE(ItemManager::Instance().CheckIfOwned(net));
    // One pass takes one reward, in the order they were given: the saw is gone from the list and
    // the net waits for the next pass.
    ASSERT_EQ(game->RewardItems().size(), 1u);
    EXPECT_EQ(game->RewardItems()[0], &net);
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(BattleStates, WatchingAnAdvertForARewardNamesTheItemShownAndLeavesItUnlockedButNotOwned) {
    auto& saw = Load<ToolsItem>("Data/TestSaw", "asset: ToolsItem\nm_shortId: saw");
    Run("wait: TheGame+state_ButtonThru, reward: TheGame+state_HandleReward",
        "in -> wait -> reward; reward.watch -> done");
    game->RewardItem(saw, 0);
    Step(2);
    Require(machine->RootRef()->GetStateReference("wait")).RequestExit("exit");
    StepSeconds(1);
    // Only the watch exit is linked here, so reaching "done" proves that this button chose it. The
    // item is unlocked on leaving the reward, whereas owning it takes the further state that this
    // graph leaves out.
    Press("button0");
    EXPECT_EQ(Active(), "done");
    EXPECT_EQ(AdvertisingManager::Instance().Item(), &saw);
    EXPECT_TRUE(ItemManager::Instance().IsNewlyUnlocked(saw));
    EXPECT_FALSE(ItemManager::Instance().CheckIfOwned(saw));
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(BattleStates, TheEndOfTheFightPutsTheObjectiveIntoItsPostBattleState) {
    auto& objective = Spawn<ObjectiveData>("components: [ObjectiveData]");
    Run("wait: TheGame+state_ButtonThru, end: TheGame+state_EndOfBattle", "in -> wait -> end");
    game->SetObjectives({&objective});
    // The objective is set and started before the wait is let go, so that the end state has a
    // running one to close.
    objective.StartBattle();
    Require(machine->RootRef()->GetStateReference("wait")).RequestExit("exit");
    Step();
    EXPECT_EQ(Active(), "end");
    EXPECT_EQ(objective.CurrentState(), InteractionState::Named("PostBattle"));
}

TEST_F(BattleStates, AResetThatExitsTheRewardTwiceTakesOnlyTheItemShown) {
    auto& saw = Load<ToolsItem>("Data/TestSaw", "asset: ToolsItem\nm_shortId: saw");
    auto& net = Load<ToolsItem>("Data/TestNet", "asset: ToolsItem\nm_shortId: net");
    Run("wait: TheGame+state_ButtonThru, reward: TheGame+state_HandleReward", "in -> wait -> reward; reward.* -> done");
    game->RewardItem(saw, 0);
    game->RewardItem(net, 0);
    Step(2);
    StateRef& reward = Require(machine->RootRef()->GetStateReference("reward"));
    Require(machine->RootRef()->GetStateReference("wait")).RequestExit("exit");
    Step();
    // The reset exits a state that is already showing the saw. If both exits took a reward, the
    // net would become the current item and the list would be empty; instead one is left of the
    // two.
    reward.Reset();
    EXPECT_EQ(game->CurrentRewardItem(), &saw);
    EXPECT_TRUE(ItemManager::Instance().IsNewlyUnlocked(saw));
    EXPECT_FALSE(ItemManager::Instance().IsNewlyUnlocked(net));
    ASSERT_EQ(game->RewardItems().size(), 1u);
    EXPECT_EQ(game->RewardItems()[0], &net);
    EXPECT_FALSE(game->GamePaused());
}

TEST_F(BattleStates, AnEmptyGunLosesTheObjectiveAfterASecondUnlessItsAmmunitionIsEndless) {
    Ship& ship = PlayerShip(0);
    Run("listen: TheGame+state_BattleListener", "in -> listen; listen.* -> done");
    // The two waits lie on either side of the one-second limit: at 0.8 seconds the result still
    // stands, at 1.2 it is lost.
    StepSeconds(0.8f);
    EXPECT_EQ(game->BattleResult(), ObjectiveResult::Success);
    StepSeconds(0.4f);
    EXPECT_EQ(game->BattleResult(), ObjectiveResult::Failed_OutOfAmmo);

    // The result is put back by hand while the gun stays empty. Two seconds are well past the
    // limit, so only the endless ammunition can keep the result from turning again.
    game->SetBattleResult(ObjectiveResult::Success);
    Require(ship.Ammo()).SetInfiniteAmmo(true);
    StepSeconds(2);
    EXPECT_EQ(game->BattleResult(), ObjectiveResult::Success);
    // The wildcard link would carry any exit to "done", so the loss by itself did not make the
    // listener leave.
    EXPECT_EQ(Active(), "listen");
}

TEST_F(BattleStates, TheListenerTurnsASinkingIntoALossAndLeavesForAPauseARewardOrTheEnd) {
    auto& saw = Load<ToolsItem>("Data/TestSaw", "asset: ToolsItem\nm_shortId: saw");
    Ship& ship = PlayerShip(20);
    // "paused" and "reward" are plain waiting states here, which hold the graph where the listener
    // sent it until the test lets go.
    Run("listen: TheGame+state_BattleListener, paused: TheGame+state_ButtonThru, reward: TheGame+state_ButtonThru",
        "in -> listen; listen.pause -> paused; listen.reward -> reward; listen -> done; paused, reward -> listen");
    ship.OnShipDestroyed(ship);
    EXPECT_EQ(game->BattleResult(), ObjectiveResult::Failed_Sunk);
    Ship& other = Spawn<Ship>("components: [Ship]");
    game->SetBattleResult(ObjectiveResult::Success);
    // The event is raised on the player's ship but names another one. The result was set back
    // first, so a loss here could only come from this call.
    ship.OnShipDestroyed(other);
    EXPECT_EQ(game->BattleResult(), ObjectiveResult::Success);

    InputFeed::SetFocus(false);
    Step(2);
    EXPECT_EQ(Active(), "paused");
    // Focus returns before the listener is entered again, so that its next exit is owed to the
    // reward alone.
    InputFeed::SetFocus(true);
    Require(machine->RootRef()->GetStateReference("paused")).RequestExit("exit");
    game->RewardItem(saw, 0);
    Step(3);
    EXPECT_EQ(Active(), "reward");
    Require(machine->RootRef()->GetStateReference("reward")).RequestExit("exit");
    // No step is needed: the requested exit brings the listener back at once, and the end of the
    // battle takes it on to "done" within this call.
    game->OnBattleComplete();
    EXPECT_EQ(Active(), "done");
}

TEST_F(BattleStates, TheBackKeyPausesOnlyThroughTheHudsPauseButtonWhileItIsShown) {
    AddContent("Graphs/TestHud", "{asset: StateDef, class: Hud, m_disableGameObject: false}");
    GameObject& hud = Spawn(R"(
        components: [Hud: {m_pauseButton: ./pause}, StateMachine: {m_rootState: Graphs/TestHud}]
        children: [{name: pause, active: false, components: [ButtonHandler]}]
    )");
    Step();
    GameObject& pause = Require(hud.GetTransform().Find("pause")).GetGameObject();
    // One whole tap: the key is down for a frame and up for a frame, so that the next call counts
    // as a new press.
    const auto back = [this] {
        InputFeed::PressKey(Key::Escape);
        Step();
        InputFeed::ReleaseKey(Key::Escape);
        Step();
    };
    PlayerShip(20);
    Run("listen: TheGame+state_BattleListener, paused: TheGame+state_ButtonThru",
        "in -> listen; listen.pause -> paused; paused -> listen; listen -> done");
    back();
    EXPECT_EQ(Active(), "listen") << "the button is hidden, as in a sail-in";

    pause.SetActive(true);
    back();
    EXPECT_EQ(Active(), "paused") << "the button's click, as a tap on it would give";

    // Back into the listener with the key held, as when the pause menu continues on the key: that press belongs to
    // what led there. Once the key is up, the next press is the player's own, and pauses, even when the listener was
    // left and entered again in between.
    StateRef& paused = Require(machine->RootRef()->GetStateReference("paused"));
    // The key is pressed without the helper above, because it has to stay down while the listener
    // is entered again.
    InputFeed::PressKey(Key::Escape);
    Step();
    paused.RequestExit("exit");
    ASSERT_EQ(Active(), "listen");
    Step(2);
    EXPECT_EQ(Active(), "listen") << "the held press";
    InputFeed::ReleaseKey(Key::Escape);
    Step();
    InputFeed::SetFocus(false);
    Step(2);
    ASSERT_EQ(Active(), "paused") << "the device's pause, with no press of the key";
    InputFeed::SetFocus(true);
    Step();
    paused.RequestExit("exit");
    back();
    EXPECT_EQ(Active(), "paused") << "a press after the key came up";
}

TEST_F(BattleStates, TheBackKeyThatPausesIsNotAlsoTheBackThatContinues) {
    AddContent("Graphs/TestHud", "{asset: StateDef, class: Hud, m_disableGameObject: false}");
    Spawn(R"(
        components: [Hud: {m_pauseButton: ./pause}, StateMachine: {m_rootState: Graphs/TestHud}]
        children: [{name: pause, components: [ButtonHandler]}]
    )");
    Step();
    PlayerShip(20);
    // Any exit of the menu other than "continue" lands in "done", so a return to "listen" can only
    // mean that the menu was continued.
    Run("listen: TheGame+state_BattleListener, paused: TheGame+state_PauseMenu",
        "in -> listen; listen.pause -> paused; paused.continue -> listen; paused.* -> done");
    // The press opens the menu, and its "back", which the game's back handler sends in the same frame whether
    // before or after, is the same press.
    InputFeed::PressKey(Key::Escape);
    Step();
    ASSERT_EQ(Active(), "paused");
    // Sent without Press(), which would step first: no frame may pass between the menu's opening
    // and this "back", with the key still down.
    button->StateBehaviourButton("back");
    InputFeed::ReleaseKey(Key::Escape);
    Step();
    EXPECT_EQ(Active(), "paused");
    // The key is up and a frame has gone by since, so this "back" is no longer part of the press
    // that opened the menu.
    Press("back");
    EXPECT_EQ(Active(), "listen") << "a later press continues";
}

TEST_F(BattleStates, LowAmmunitionIsToldOnceUntilItRisesAboveFiveAgain) {
    auto& dialogs = Spawn<DialogManager>("components: [DialogManager]");
    PlayerShip(6);
    Run("listen: TheGame+state_BattleListener", "in -> listen; listen.* -> done",
        "m_ammoLowDialog: Dialogs/TestLowAmmo");
    // Traced: 6 tells nothing, 5 tells for the first time since the limit itself counts as low, 3
    // stays silent as it was already told, 6 makes the warning ready again without telling, and 5
    // tells a second time.
    const struct {
        float ammo;
        int told;
    } steps[] = {{6, 0}, {5, 1}, {3, 1}, {6, 1}, {5, 2}};
    for (const auto& each : steps) {
        // Changes the value in place; the ship's property set holds this same object, so the
        // listener sees it in the next step.
        totalAmmo->Value = each.ammo;
        Step();
        EXPECT_EQ(dialogs.QueueLength(), each.told) << each.ammo;
    }
}

TEST_F(BattleStates, OnlyANormalLevelIsPlayedWithoutTheTutorialsStates) {
    auto& level = Load<LevelQuest>("Quests/TestLevel", "asset: LevelQuest");
    Run("wait: TheGame+state_ButtonThru, is: TheGame+state_IsTutorial, normal: TheGame+state_ButtonThru, "
        "tutorial: TheGame+state_ButtonThru",
        "in -> wait -> is; is.normal -> normal; is.tutorial -> tutorial; normal, tutorial -> wait");
    game->SetLevel(&level);
    // The test level takes the tutorial's branch as well, so the state asks whether a level is
    // normal rather than whether it is a tutorial.
    const std::pair<LevelQuest::LevelTypeDef, const char*> cases[] = {{LevelQuest::LevelTypeDef::Normal, "normal"},
                                                                      {LevelQuest::LevelTypeDef::Tutorial, "tutorial"},
                                                                      {LevelQuest::LevelTypeDef::Test, "tutorial"}};
    for (const auto& [type, branch] : cases) {
        level.LevelType = type;
        Require(machine->RootRef()->GetStateReference("wait")).RequestExit("exit");
        Step();
        EXPECT_EQ(Active(), branch) << EnumName(type);
        // Lets go of whichever branch was taken, which leads back to "wait" for the next case.
        Require(machine->RootRef()->ActiveRefs().at(0)).RequestExit("exit");
        Step();
    }
}

TEST_F(BattleStates, UnloadingWithoutALevelGoesOnAtOnce) {
    // No level is set, and the test takes no step of its own: the state must have been left within
    // the frames that Run() steps.
    Run("unload: TheGame+state_UnLoadLevel", "in -> unload -> done");
    EXPECT_EQ(Active(), "done");
}

TEST_F(BattleStates, TheEndOfABattleWaitsLongerToWatchAShipSinkAndNotAtAllForAnEmptyGun) {
    Run("wait: TheGame+state_ButtonThru, watch: TheGame+state_WatchShipsSink", "in -> wait -> watch -> wait");
    // The empty gun comes with a destroyed ship on purpose: its result rules out the wait even
    // when there is a wreck to watch.
    const struct {
        ObjectiveResult result;
        bool shipDestroyed;
        float seconds;
    } cases[] = {{ObjectiveResult::Failed_OutOfAmmo, true, 0},
                 {ObjectiveResult::Success, false, 2},
                 {ObjectiveResult::Failed_Sunk, true, 5}};
    Ship& wreck = Spawn<Ship>("components: [Ship]");
    for (const auto& each : cases) {
        game->SetBattleResult(each.result);
        ShipManager::Instance().SetLastDestroyed(each.shipDestroyed ? &wreck : nullptr);
        // The timer starts afresh before the moment of completion is stored from it, so each case
        // counts its wait from here and not from the case before.
        game->ResetBattleTimer();
        game->StoreObjectiveCompleteTime();
        Require(machine->RootRef()->GetStateReference("wait")).RequestExit("exit");
        if (each.seconds > 0) {
            // The state is checked 0.2 seconds before and after the expected end: at 1.8 and 2.2
            // for a wait of 2, at 4.8 and 5.2 for a wait of 5. With no wait expected, only the
            // later check is made.
            StepSeconds(each.seconds - 0.2f);
            EXPECT_EQ(Active(), "watch") << each.seconds;
        }
        StepSeconds(0.4f);
        EXPECT_EQ(Active(), "wait") << each.seconds;
    }
}

}  // namespace
