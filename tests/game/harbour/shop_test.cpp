/*
 * Plays through the shop's dialogs by sending button names through a ButtonHandler and asking the
 * running state machines which nodes are active. The fixture builds the content, the game manager
 * and the state graph, then stops game time and lets the shop reach its first panel. From there a
 * click leads from choosing to the offer, the advert and its result, and the tests compare the
 * gold before and after. Time scale, network flag and advert behaviour are global, so whatever is
 * changed has to be put back.
 */
#include "engine/device/device.h"
#include "framework/core/states/active_states.h"
#include "framework/core/states/state_machine.h"
#include "framework/scripting/quests/quest.h"
#include "framework/ui/buttons/button_handler.h"
#include "framework/ui/currencies_view_model.h"
#include "game/harbour/advertising_manager.h"
#include "game/harbour/buy_flow.h"
#include "game/harbour/helper_states.h"
#include "game/items/economy_data.h"
#include "game/progress/game_manager.h"
#include "game/views/ui_global_data_store.h"
#include "services/service.h"
#include "tests/support/world_test.h"

namespace {

/// The shop over the game's content, with a game manager to pay the reward into and the game paused behind it: the
/// purchase-type panel, the advert offer, the advert and its result.
class Shop : public WorldTest {
protected:
    Shop() {
        MountGameContent();
        store = &Load<UIGlobalDataStore>("Data/global", "asset: UIGlobalDataStore");
        AddContent("Prefabs/DataAccess", "components: [DataAccess: {m_globalData: Data/global}]");
        Load<Quest>("Quests/sails", "asset: Quest").SetState(QuestState::Complete);
        game = &Spawn<GameManager>("components: [GameManager: {m_dataStore: Data/global, m_sailsQuest: Quests/sails}]");
        AdvertisingManager::Instance();
        // The advert has four outcomes but the result dialog three entries, as timeout and failed
        // share one. Each result leads back to choose, and the shop is left only from there,
        // through back to left.
        AddContent("Graphs/Shop", R"(
            asset: StateDef
            m_disableGameObject: false
            states:
              shop:
                class: BuyFlow
                m_disableGameObject: false
                out: [back]
                states:
                  choose: BuyFlow+state_ChoosePurchaseType
                  offer: BuyFlow+state_OfferAdvertismentDialog
                  watch: {state: HelperStates+state_WatchAdvert, data: {context: currency}}
                  result: BuyFlow+state_AdvertResultDialog
                links: [in -> choose, choose.watch_advert -> offer, offer.yes -> watch, offer.no -> choose,
                        watch.success -> result.success, watch.skipped -> result.skipped,
                        watch.failed -> result.failed, watch.timeout -> result.failed, result -> choose,
                        choose.back -> out.back]
              left: {states: {}}
            links: [in -> shop, shop.back -> left])");
        Step();
        button = &Spawn<ButtonHandler>("components: [ButtonHandler]");
        // Returns false so that it counts clicks without consuming them. It is registered before
        // the shop is spawned, yet must hear nothing while the shop is open.
        ButtonHandler::OnButtonClick->Add(this, [this](std::string_view, ButtonHandler&) {
            ++behind;
            return false;
        });
        Spawn("components: [BuyFlow, HelperStates, StateMachine: {m_rootState: Graphs/Shop}]");
        // From here on the game is paused, so the dialogs and the advert have to work with a time
        // scale of 0.
        Time::SetScale(0);
        Step(2);
    }
    // Runs even when an assertion has ended a test early, so a paused clock or a missing network
    // does not carry over into the next test.
    ~Shop() override {
        Time::SetScale(1);
        Engine::Device::Current().networkReachable = true;
    }

    void Click(std::string_view name) { button->StateBehaviourButton(name); }
    // Searches each state machine in the world, not just the shop's. A node counts when its name
    // occurs anywhere in a line, so names that contain one another cannot be told apart.
    bool In(std::string_view node) const {
        for (StateMachine* machine : FindObjectsOfType<StateMachine>()) {
            for (const std::string& line : ActiveStates::Lines(machine->RootRef()))
                if (ContainsText(line, node)) return true;
        }
        return false;
    }
    int Gold() const { return store->CurrencyData()->SecondaryCurrency(); }
    /// Watches a whole advert from the panel.
    void WatchOne() {
        Click("watch_advert");
        // A failed assertion here ends only this helper, and the calling test carries on.
        ASSERT_TRUE(In("offer"));
        Click("button0");
        ASSERT_TRUE(In("watch"));
        // Sixty steps of 0.1 s give the advert 6 s to finish.
        Step(60, 0.1f);
        ASSERT_TRUE(In("result"));
    }

    Ref<UIGlobalDataStore> store;
    Ref<GameManager> game;
    Ref<ButtonHandler> button;
    int behind = 0;  ///< Clicks that reached a handler behind the shop.
};

TEST_F(Shop, AFinishedAdvertPaysItsRewardOnceAMinuteAndNothingBehindTheShopHearsAClick) {
    EXPECT_TRUE(In("choose"));
    // The shop has no button of this name, but the click must still stop at it.
    Click("anything");
    EXPECT_EQ(behind, 0);
    const int gold = Gold();
    WatchOne();
    EXPECT_EQ(Gold(), gold + EconomyData::GetAdvertReward());
    // The same name answers yes in the offer and closes the dialog here.
    Click("button0");
    EXPECT_TRUE(In("choose"));

    // Within the minute the offer is passed over.
    Step(550, 0.1f);
    Click("watch_advert");
    EXPECT_TRUE(In("choose"));
    // The 55 s above and these 7 s make at least 62 s since the result appeared, so the minute is
    // over.
    Step(70, 0.1f);
    Click("watch_advert");
    EXPECT_TRUE(In("offer"));
    // In the offer, back works as a refusal and returns to the panel without leaving the shop.
    Click("back");
    EXPECT_TRUE(In("choose"));

    Click("back");
    EXPECT_TRUE(In("left"));
    Click("anything");
    EXPECT_EQ(behind, 1) << "once the shop has closed";
}

TEST_F(Shop, ASkippedOrFailedAdvertPaysNothing) {
    const int gold = Gold();
    Services::SetBehaviour(Services::Service::Adverts, Services::Behaviour::Fails);
    WatchOne();
    EXPECT_EQ(Gold(), gold);
    Click("button0");
    EXPECT_TRUE(In("choose"));
    // Set back here because the fixture's destructor restores only the time scale and the network
    // flag.
    Services::SetBehaviour(Services::Service::Adverts, Services::Behaviour::Works);
}

TEST_F(Shop, TheAdvertButtonIsKnownWithOrWithoutItsAffixes) {
    for (const char* name : {"button_watch_advert", "watch_advert_button"}) {
        SCOPED_TRACE(name);
        Click(name);
        EXPECT_TRUE(In("offer"));
        // Returns to the panel so that the second name starts from the same place. No advert is
        // watched, so the minute's wait does not come into it.
        Click("back");
        EXPECT_TRUE(In("choose"));
    }
}

TEST_F(Shop, TheNetworkTestWaitsForANetworkOrForTheExactContinueButton) {
    // A second graph with a machine of its own, running beside the shop's. Success and failure
    // lead to differently named nodes, so the outcome can be read from the active state.
    AddContent("Graphs/Net", R"(
        asset: StateDef
        m_disableGameObject: false
        states:
          test:
            class: BuyFlow
            m_disableGameObject: false
            out: [success, failure]
            states: {net: BuyFlow+state_TestInternet}
            links: [in -> net, net.success -> out.success, net.failure -> out.failure]
          online: {states: {}}
          offline: {states: {}}
        links: [in -> test, test.success -> online, test.failure -> offline])");
    // Has to come before the spawn, since with a network the test state would succeed at once and
    // never be seen waiting.
    Engine::Device::Current().networkReachable = false;
    GameObject& first = Spawn("components: [BuyFlow, StateMachine: {m_rootState: Graphs/Net}]");
    Step(2);
    ASSERT_TRUE(In("net"));
    for (const char* name : {"button_button0", "button0_button"}) Click(name);
    EXPECT_TRUE(In("net")) << "only the exact name continues";
    Click("button0");
    EXPECT_TRUE(In("offline"));
    // The first machine would otherwise stay in the search and could answer for the second one.
    Destroy(&first);

    Spawn("components: [BuyFlow, StateMachine: {m_rootState: Graphs/Net}]");
    Step(2);
    ASSERT_TRUE(In("net"));
    // The network returns while the state is already waiting, and a single step without any click
    // has to be enough to notice it.
    Engine::Device::Current().networkReachable = true;
    Step();
    EXPECT_TRUE(In("online"));
}

}  // namespace
