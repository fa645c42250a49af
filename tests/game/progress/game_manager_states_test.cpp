/*
 * Runs the game manager's dialog states inside small graphs built from text, and checks what they
 * pay, store and ask, and by which exit they leave. A test sets sails, gems or the clock, enters a
 * state with Run, then reads Active: "visit" means the state is waiting, another name is the exit
 * taken. Press plays the part of a dialog button. Rewards and the rating remember earlier runs
 * through the dataset and the device preferences, so the order of steps within a test matters.
 */
#include <gmock/gmock.h>

#include "engine/device/device.h"
#include "engine/device/preferences.h"
#include "framework/core/states/state_machine.h"
#include "framework/core/states/state_ref.h"
#include "framework/scripting/quests/quest.h"
#include "framework/ui/buttons/button_handler.h"
#include "framework/ui/dialogs/base_dialogs.h"
#include "framework/ui/localisation/localization.h"
#include "game/frontend/nav_bar_ui.h"
#include "game/progress/data_access.h"
#include "game/progress/data_utils.h"
#include "game/progress/game_manager.h"
#include "game/views/ui_global_data_store.h"
#include "services/adverts/adverts.h"
#include "tests/services/cloud_test.h"

namespace {

using Reward = GameManager::RewardData;

/// The game manager's dialog states, each run by a graph in which every exit leads to a waiting node of its own name,
/// over the real dialog host and a saved dataset "game".
class ManagerStates : public CloudTest {
protected:
    // The order counts: content is added before it is loaded, the dialog host is there before a
    // state can ask for a dialog, and the dataset is created before it is loaded.
    ManagerStates() {
        Launch();
        MountGameContent();
        AddContent("Data/global", "asset: UIGlobalDataStore");
        AddContent("Quests/sails", "asset: Quest");
        AddContent("Dialogs/reward", "{asset: SimpleDialogObject, title: id_daily_reward, buttons: [id_continue]}");
        AddContent("Dialogs/rate", "{asset: SimpleDialogObject, title: id_rate, buttons: [id_yes, id_later, id_no]}");
        store = &Require(Resources::Load<UIGlobalDataStore>("Data/global"));
        sails = &Require(Resources::Load<Quest>("Quests/sails"));
        // While this quest is complete a full repair costs gems. The repairs test sets it to
        // Active to get the free one.
        sails->SetState(QuestState::Complete);
        Spawn("components: [DataAccess: {m_globalData: Data/global}]");
        Spawn<BaseDialogs>("template: UI/Dialogs/BaseDialogs");
        manager = &Spawn<GameManager>(R"(
            components:
              - GameManager: {m_dataStore: Data/global, m_sailsQuest: Quests/sails, m_rewardDialog: Dialogs/reward,
                              m_rateAppDialog: Dialogs/rate}
        )");
        manager->CreateDataset(Services::CognitoSyncManager(credentials));
        manager->LoadDataset();
        button = &Spawn<ButtonHandler>("components: [ButtonHandler]");
        Step();
    }

    /// Enters the state by `entry`; each of `exits` leads to a waiting node of that name.
    void Run(std::string_view state, const std::vector<std::string>& exits, std::string_view entry = "enter") {
        // A name with a slash is the path of a whole graph, such as Graphs/Core/Repair; a plain
        // one is a state nested in GameManager, so state_RateApp becomes
        // GameManager+state_RateApp.
        std::string nodes =
            Format("visit: {0}", state.find('/') != std::string_view::npos ? std::string(state)
                                                                           : "GameManager+" + std::string(state));
        // For the single exit "exit" and the default entry, the links become "in -> visit.enter,
        // visit.exit -> exit".
        std::string links = Format("in -> visit.{0}", entry);
        for (const std::string& exit : exits) {
            nodes += Format(", {0}: GameManager+state_UpdateRepairs", exit);
            links += Format(", visit.{0} -> {0}", exit);
        }
        // The counter gives each graph a new name, so a second Run cannot pick up the graph of the
        // first.
        const std::string name = Format("Graphs/Visit{0}", ++m_runs);
        // Doubled braces stand for literal ones, so {{{0}}} puts the node list inside a pair of
        // braces.
        AddContent(name, Format(R"(
            asset: StateDef
            m_disableGameObject: false
            states: {{{0}}}
            links: [{1}])",
                                nodes, links));
        // The old graph has to go before the new one starts, or both would react to the same
        // button.
        if (machine) DestroyNow(&machine->GetGameObject());
        machine = &Spawn<StateMachine>(Format("components: [StateMachine: {{m_rootState: {0}}}]", name));
        Step();
    }
    /// The node the graph went on to, or "visit" while the state waits.
    std::string Active() const {
        std::vector<std::string> names;
        for (const StateRef* node : machine->RootRef()->ActiveRefs()) names.push_back(node->Name());
        return Join(names, " ");
    }
    // Steps a frame afterwards so that the graph can follow the exit before Active is read.
    void Press(std::string_view name) {
        button->StateBehaviourButton(std::string(name));
        Step();
    }
    void WaitHours(double hours) { Time::Skip(TimeSpan::FromHours(hours)); }
    int Gems() const { return store->CurrencyData()->PrimaryCurrency(); }
    std::optional<Reward> Stored() const { return DataUtils::Load<Reward>(*manager->Dataset(), "reward_data"); }
    std::string Title() const { return BaseDialogs::SimpleDialogData().Title(); }

    Ref<UIGlobalDataStore> store;
    Ref<Quest> sails;
    Ref<GameManager> manager;
    Ref<ButtonHandler> button;
    Ref<StateMachine> machine;

private:
    int m_runs = 0;
};

TEST_F(ManagerStates, TheDailyRewardGrowsWithEachDayInARunAndAMissedDayStartsAgain) {
    const auto check = [&](double hoursLater) {
        WaitHours(hoursLater);
        Run("state_DailyReward", {"exit"});
    };
    check(0);
    EXPECT_EQ(Active(), "exit") << "the first check only starts the clock";
    ASSERT_TRUE(Stored());
    EXPECT_FALSE(Stored()->m_lastRewardDate.empty());
    EXPECT_EQ(Gems(), 0);

    // Each check that grants waits for the dialog's button; the gems are paid at once. The checks themselves take a
    // few seconds, so the last case before the run breaks is just short of 36 hours.
    struct Case {
        double hours;
        int gems;  ///< Granted by this check; 0 leaves at once.
        int run;
    };
    // The 11-hour check comes too early and grants nothing, so the next one, 23 hours after the
    // last grant, continues the run. A gap of 40 hours breaks it: that check pays nothing and
    // restarts the clock, which is why 24 hours later the run is at 1 again. The pay grows with
    // the run but stops at 5, as the sixth day shows.
    for (const Case& c :
         {Case{20, 1, 1}, Case{11, 0, 1}, Case{12, 2, 2}, Case{35.99, 3, 3}, Case{40, 0, 0}, Case{24, 1, 1},
          Case{24, 2, 2}, Case{24, 3, 3}, Case{24, 4, 4}, Case{24, 5, 5}, Case{24, 5, 6}}) {
        const int before = Gems();
        check(c.hours);
        EXPECT_EQ(Gems() - before, c.gems) << c.hours << " hours later";
        EXPECT_EQ(Stored()->m_rewardRun, c.run) << c.hours << " hours later";
        if (c.gems > 0) {
            EXPECT_EQ(Active(), "visit");
            StepSeconds(1);
            EXPECT_EQ(BaseDialogs::SimpleDialogData().CurrencyData()->PrimaryCurrency(), c.gems);
            Press("button0");
        }
        EXPECT_EQ(Active(), "exit");
    }
    // Nine of the eleven checks paid. The early one and the one that broke the run do not count.
    EXPECT_EQ(Stored()->m_rewardsGiven, 9);
}

TEST_F(ManagerStates, AnUnreadableRewardDateGrantsNothingAndIsKept) {
    // An empty date is filled in by the first check, but a text that is no date must not be
    // treated as one: it would be overwritten and the run lost.
    manager->RewardRecord().m_lastRewardDate = "yesterday-ish";
    WaitHours(20);
    Run("state_DailyReward", {"exit"});
    EXPECT_EQ(Active(), "exit");
    EXPECT_EQ(Gems(), 0);
    EXPECT_EQ(manager->RewardRecord().m_lastRewardDate, "yesterday-ish");
}

TEST_F(ManagerStates, TheRepairsDialogOffersWhatTheSailsAndTheTutorialAllow) {
    // A message from another speaker came before; the repairs keep their own once their panel has opened.
    BaseDialogs::ShowSimple(SimpleDialogType::Center, Characters::TavernKeeper, "Store", "id_advertisement",
                            "id_advert_failure", {"id_continue"});
    StepSeconds(1);
    BaseDialogs::HideSimple();
    StepSeconds(1);
    store->SetNumSails(store->MaxSails());
    Run("state_ShowRepairsDialog", {"full_repair", "invite_friends", "watch_video", "back"});
    StepSeconds(1);
    EXPECT_FALSE(store->AllowAdvert());
    EXPECT_FALSE(store->FreeRepair());
    // The sails are full and the quest is complete here, so there is neither an advert nor a free
    // repair to offer.
    EXPECT_EQ(store->FullRepairCost(), 2) << "the economy's repair cost";
    EXPECT_EQ(BaseDialogs::SimpleDialogData().Character(), Characters::Quartermaster);
    Press("watch_video");
    EXPECT_EQ(Active(), "watch_video");

    sails->SetState(QuestState::Active);
    store->SetNumSails(1);
    Run("state_ShowRepairsDialog", {"full_repair", "invite_friends", "watch_video", "back"});
    EXPECT_TRUE(store->AllowAdvert());
    EXPECT_TRUE(store->FreeRepair());
    EXPECT_EQ(store->FullRepairCost(), 0);
    // This dialog is left by named buttons, so "button0" must not move it.
    Press("button0");
    EXPECT_EQ(Active(), "visit") << "not one of its buttons";
    Press("back");
    EXPECT_EQ(Active(), "back");
}

TEST_F(ManagerStates, AFullRepairIsPaidWhenTheGemsReachOtherwiseTheDialogSendsToTheShopOrBack) {
    const std::vector<std::string> exits{"success", "get_funds", "back"};
    store->SetFullRepairCost(4);
    store->SetNumSails(1);
    // Exactly the price, to test the edge: four gems pay for a cost of four and leave none. The
    // next run then finds an empty purse.
    store->CurrencyData()->SetPrimaryCurrency(4);
    Run("state_FullRepair", exits);
    EXPECT_EQ(Active(), "success");
    EXPECT_EQ(Gems(), 0);
    EXPECT_EQ(store->NumSails(), store->MaxSails());

    store->SetNumSails(1);
    Run("state_FullRepair", exits);
    EXPECT_EQ(Active(), "visit");
    StepSeconds(1);
    EXPECT_EQ(store->NumSails(), 1);
    EXPECT_NE(Title(), "");
    // Button 0 leads to the shop for more gems. With no shop panel spawned, the state must leave
    // by "back" and not by "get_funds", which would lead nowhere.
    Press("button0");
    EXPECT_EQ(Active(), "back") << "there is no shop";

    Run("state_FullRepair", exits);
    Press("back");
    EXPECT_EQ(Active(), "back");
}

TEST_F(ManagerStates, AnAdvertPaysOnlyWhenItWasWatchedAndAnInvitePaysItsOwnRepair) {
    struct Case {
        std::string entry;
        int sails;
    };
    // The entry tells the state how the advert ended. Starting from one sail, a watched advert
    // adds three, and the other two endings add none.
    for (const Case& c : {Case{"skipped", 1}, Case{"failed", 1}, Case{"success", 4}}) {
        store->SetNumSails(1);
        Run("state_AdvertResultDialog", {"exit"}, c.entry);
        EXPECT_EQ(store->NumSails(), c.sails) << c.entry;
        StepSeconds(1);
        if (c.entry == "success") {
            EXPECT_THAT(BaseDialogs::SimpleDialogData().Content(), testing::HasSubstr(" 3 sails"));
        }
        EXPECT_EQ(Active(), "visit");
        Press("button0");
        EXPECT_EQ(Active(), "exit");
    }
    store->SetNumSails(1);
    Run("state_InviteRepair", {"success"});
    // An invite mends two sails, from 1 to 3, which is a different amount from the advert's three.
    EXPECT_EQ(store->NumSails(), 3);
    EXPECT_EQ(Active(), "success");
}

TEST_F(ManagerStates, TheRatingIsAskedOncePerPeriodAndNeverAfterAYes) {
    Spawn(R"(components: [Authentication: {m_googleStoreUrl: "https://store.example/skerrow"}])");
    const std::vector<std::string> exits{"exit"};
    // The hours add up over calls, since the clock is not set back: 47 and then 2 make 49, just
    // past a period of 48.
    const auto asks = [&](double hoursLater) {
        WaitHours(hoursLater);
        Run("state_RateApp", exits);
        return Active() == "visit";
    };
    EXPECT_FALSE(asks(0)) << "a new device waits a period first";
    EXPECT_NE(Preferences::GetInt("rate_time"), 0);
    EXPECT_FALSE(asks(47));
    EXPECT_TRUE(asks(2));
    Press("button1");  // later
    EXPECT_EQ(Active(), "exit");
    // "Later" waits 12 hours instead of 48, so 11 is too soon and 13 is enough. After the "no"
    // below, the wait is 48 hours again.
    EXPECT_FALSE(asks(11));
    EXPECT_TRUE(asks(2));
    Press("back");  // no
    EXPECT_FALSE(asks(47));
    EXPECT_TRUE(asks(2));
    EXPECT_THAT(Device::Current().openedAddresses, testing::IsEmpty());
    Press("button0");  // rate now
    EXPECT_THAT(Device::Current().openedAddresses, testing::ElementsAre("https://store.example/skerrow"))
        << "the store page is opened in the browser";
    EXPECT_FALSE(asks(1000));

    manager->SetTestRate(true);
    // The test switch asks even after a yes and without a wait, and it is spent by being used
    // once.
    EXPECT_TRUE(asks(0));
    EXPECT_FALSE(manager->TestRate());
    // Even an explicit no given now must not undo the earlier yes.
    Press("button2");
    EXPECT_FALSE(asks(1000)) << "the yes still stands";
}

TEST_F(ManagerStates, TheRepairFlowComesBackToItsDialogAfterEachWayOfMendingUntilTheRepairIsPaidOrLeft) {
    auto& bar = Spawn<NavBarUI>("components: [NavBarUI: {}]");
    bar.SetTitleA("Kraken Reach");
    const auto titleA = [&] { return store->NavBarTitleA().value_or(""); };
    const std::string loft = Kestrune::Localization::Get("id_repair_title1;frontend");
    store->SetNumSails(1);
    Run("Graphs/Core/Repair", {"exit"});
    EXPECT_EQ(titleA(), loft) << "the loft's title is on the bar";
    // The step inside the flow: the loft's, or the shop with its own.
    const auto active = [&] {
        std::vector<std::string> names;
        // The outer graph has one active node, the flow itself, so the names come from the two
        // levels below it. "loft" is left out, which makes a loft step read as "ask" while the
        // shop reads as "shop choose".
        for (const StateRef* node : machine->RootRef()->ActiveRefs()[0]->ActiveRefs()) {
            if (node->Name() != "loft") names.push_back(node->Name());
            for (const StateRef* step : node->ActiveRefs()) names.push_back(step->Name());
        }
        return Join(names, " ");
    };
    EXPECT_EQ(active(), "ask");
    Press("full_repair");
    EXPECT_EQ(active(), "full") << "two gems are wanted, and there are none";
    Press("button0");
    EXPECT_EQ(active(), "ask") << "without a shop the loft asks again at once";
    // Spawned midway, so the same button that just fell back to the loft now opens the shop.
    Spawn("template: UI/Shop/ShopPanel");
    Press("full_repair");
    Press("button0");
    EXPECT_EQ(active(), "shop choose") << "the shop opens for the gems";
    EXPECT_EQ(titleA(), Kestrune::Localization::Get("id_shop_title1;store"));
    Press("back");
    EXPECT_EQ(active(), "ask") << "and the loft asks again when it is left";
    EXPECT_EQ(titleA(), loft);
    Press("watch_video");
    EXPECT_EQ(active(), "advert");
    // The half second beyond the advert's length makes sure that it has ended and the flow has
    // moved on.
    StepSeconds(Services::AdvertSeconds + 0.5f);
    EXPECT_EQ(active(), "result");
    EXPECT_EQ(store->NumSails(), 1 + store->AdvertRepairQuantity()) << "a notice watched to the end mends sails";
    Press("button0");
    EXPECT_EQ(active(), "ask");
    // Five gems cover the cost of two and leave the three checked below. The repair is now paid,
    // so the flow leaves instead of asking again.
    store->CurrencyData()->SetPrimaryCurrency(5);
    Press("full_repair");
    EXPECT_EQ(Active(), "exit");
    EXPECT_EQ(store->NumSails(), store->MaxSails());
    EXPECT_EQ(Gems(), 3);
    EXPECT_EQ(titleA(), "Kraken Reach") << "the screen's title is back";
}

}  // namespace
