/*
 * Checks the navigation bar's stacks of button states and titles, the exits its clicks take, and
 * the ship summary it publishes. One bar is spawned for each test, and the state graphs of class
 * NavBarUI work on that same bar although their machines are separate objects. Results are read
 * from the global data store, from the buttons, or from the exit names of the graph's states.
 */
#include <cmath>

#include "framework/core/states/state_machine.h"
#include "framework/ui/buttons/button_handler.h"
#include "framework/ui/localisation/localization.h"
#include "game/combat/ship_manager.h"
#include "game/frontend/nav_bar_ui.h"
#include "game/items/ship_item.h"
#include "game/items/ship_loadout.h"
#include "game/items/ship_properties.h"
#include "game/progress/data_access.h"
#include "game/views/ui_global_data_store.h"
#include "tests/support/world_test.h"

namespace {

/// A bar with two buttons over the game's texts, and a data store that shows what it publishes.
class NavBar : public WorldTest {
protected:
    NavBar() {
        MountGameContent();
        store = &Load<UIGlobalDataStore>("Data/global", "asset: UIGlobalDataStore");
        Spawn("components: [DataAccess: {m_globalData: Data/global}]");
        bar = &Spawn<NavBarUI>(R"(
            components: [NavBarUI: {m_root: ./root, m_buttons: [./root/a, ./root/b]}]
            children:
              - name: root
                components: [Canvas, CanvasGroup, FadeController]
                children:
                  - {name: a, components: [Image, Button, ButtonHandler]}
                  - {name: b, components: [Image, Button, ButtonHandler]}
        )");
        Step();
    }
    // Both buttons must agree, since the bar switches them together; the value returned is that of
    // the first.
    bool Enabled() const {
        const bool a = Require(bar->GetTransform().Find("root/a")).GetComponent<Button>()->Interactable();
        const bool b = Require(bar->GetTransform().Find("root/b")).GetComponent<Button>()->Interactable();
        EXPECT_EQ(a, b);
        return a;
    }

    UIGlobalDataStore* store = nullptr;
    NavBarUI* bar = nullptr;
};

TEST_F(NavBar, TheButtonStackNestsNineDeepAndNeverPopsItsBase) {
    EXPECT_EQ(NavBarUI::Instance(), bar);
    EXPECT_TRUE(Enabled());
    // Only the base entry is there, so this pop must change nothing.
    bar->PopState();
    EXPECT_TRUE(Enabled());
    // Pushes 1, 0, 1 and so on up to 1, where 1 enables the buttons and 0 disables them. With the
    // base that makes ten entries, which is the limit.
    for (int i = 1; i <= 9; ++i) bar->PushState(i % 2);
    EXPECT_TRUE(TakeErrors().empty());
    EXPECT_TRUE(Enabled());  // The ninth entry enables.
    bar->PushState(0);
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{"Navigation Bar State stack has reached limit of 10"});
    EXPECT_TRUE(Enabled());
    // The refused push left no entry, so this removes the ninth and uncovers the eighth, which was
    // pushed as 0.
    bar->PopState();
    EXPECT_FALSE(Enabled());
    // Eight of these pops reach the base and the other twelve must leave it, so the buttons end up
    // enabled.
    for (int i = 0; i < 20; ++i) bar->PopState();
    EXPECT_TRUE(Enabled());
}

TEST_F(NavBar, PushedTitlesAreTranslatedAndPopBackToTheLineBefore) {
    bar->SetTitleA("id_ships;ItemGroups");
    // A title that is set is published as given, key and all; a pushed one is translated first, as
    // the next lines show.
    EXPECT_EQ(store->NavBarTitleA(), "id_ships;ItemGroups");
    bar->SetTitleB("Harbour");
    bar->PushTitle("id_ships;ItemGroups", NavBarUI::TitleId::TitleB);
    EXPECT_EQ(store->NavBarTitleB(), "Ships");
    bar->PushTitle("Plain words", NavBarUI::TitleId::TitleB);
    EXPECT_EQ(store->NavBarTitleB(), "Plain words");
    bar->PopTitle(NavBarUI::TitleId::TitleB);
    EXPECT_EQ(store->NavBarTitleB(), "Ships");
    bar->PopTitle(NavBarUI::TitleId::TitleB);
    EXPECT_EQ(store->NavBarTitleB(), "Harbour");
    // The title that was set lies at the bottom of the same stack. Two pushes over "Harbour"
    // therefore take three pops, and the last leaves no title at all.
    bar->PopTitle(NavBarUI::TitleId::TitleB);
    EXPECT_EQ(store->NavBarTitleB(), std::nullopt);
    EXPECT_EQ(store->NavBarTitleA(), "id_ships;ItemGroups");
}

TEST_F(NavBar, ClicksLeaveByTheirExitsAndVipDependsOnTheStatus) {
    AddContent("Graphs/Bar", R"(
        asset: StateDef
        class: NavBarUI
        m_disableGameObject: false
        states: {tap: NavBarUI+state_InteractionHandler, off: NavBarUI+state_DisableButtons}
        links:
          - in -> tap
          - tap.facebook, .repair, .purchase_currency, .leaderboards, .achievements, .screenshot -> off
    )");
    // Added before the handler subscribes, so that it hears only the clicks that the handler did not take.
    bool reached = false;
    ButtonHandler::OnButtonClick->Add(this, std::function([&](std::string_view, ButtonHandler&) {
                                          reached = true;
                                          return false;
                                      }));
    struct Case {
        const char* click;
        bool vip;
        const char* exit;  ///< None: the click is not taken.
    };
    // The word "button" may stand before or after the name or be missing: "sails_button" counts as
    // sails and leaves by repair. The vip click appears twice because its exit depends on the
    // status: repair for a VIP, purchase_currency otherwise.
    for (const Case& c : {Case{"button_facebook", false, "facebook"}, Case{"sails_button", false, "repair"},
                          Case{"repair", false, "repair"}, Case{"vip", true, "repair"},
                          Case{"vip", false, "purchase_currency"}, Case{"currency", false, "purchase_currency"},
                          Case{"leaderboards", false, "leaderboards"}, Case{"achievements", false, "achievements"},
                          Case{"screenshot", false, "screenshot"}, Case{"settings", false, nullptr}}) {
        SCOPED_TRACE(c.click);
        store->SetVip(c.vip);
        // Each case needs a fresh machine, because a click that is taken moves the graph on from
        // `tap` for good.
        auto& machine = Spawn<StateMachine>("components: [StateMachine: {m_rootState: Graphs/Bar}]");
        Step();
        reached = false;
        Require(bar->GetTransform().Find("root/a")).GetComponent<ButtonHandler>()->StateBehaviourButton(c.click);
        const StateRef& off = Require(machine.RootRef()->GetStateReference("off"));
        EXPECT_EQ(off.IsEntered(), c.exit != nullptr);
        // With no exit expected the pointer is null and must not be compared as text.
        if (c.exit) {
            EXPECT_EQ(Require(machine.RootRef()->GetStateReference("tap")).ExitName(), c.exit);
        }
        EXPECT_EQ(reached, c.exit == nullptr);
        // The `off` state leaves a disabling entry on the shared bar, which outlives the machine.
        // The loop below pops such entries so that they do not pile up over the cases; it ends at
        // the latest at the base, which enables.
        Destroy(&machine.GetGameObject());
        Step();
        while (bar->CurrentState() == 0) bar->PopState();
    }
}

TEST_F(NavBar, TheShipSummaryFollowsTheFleetsCurrentLoadout) {
    // A template for Format: {0} and {1} take the class and the tier, and the doubled braces
    // become single ones.
    constexpr std::string_view Hull = R"(
        asset: ShipItem
        m_shipClass: {0}
        m_tier: {1}
        m_shipProperties: {{health: 500, damage: 10, reload_time: 1, round_size: 1, num_cannons: 1, blast_radius: 1,
                           shot_distance: 100, shot_elevation: 10, turret_speed: 10, total_ammo: 50}})";
    ShipItem& swift = Load<ShipItem>("Data/swift", Format(Hull, "Swift", "Tier3"));
    ShipItem& any = Load<ShipItem>("Data/any", Format(Hull, "Any", "Tier5"));
    // A marker value, to show that entering the state without a loadout writes nothing.
    store->SetShipClass("before");
    AddContent("Graphs/Summary", R"(
        asset: StateDef
        class: NavBarUI
        m_disableGameObject: false
    )");
    Spawn("components: [StateMachine: {m_rootState: Graphs/Summary}]");
    Step();
    // No loadout yet: the summary stays as it was.
    EXPECT_EQ(store->ShipClass(), "before");

    auto loadout = std::make_shared<ShipLoadout>(swift);
    ShipManager::Instance().SetCurrentLoadout(loadout);
    // Read without a step in between, so the summary must be published within the call that sets
    // the loadout.
    EXPECT_EQ(store->ShipClass(), "Swift");
    EXPECT_EQ(store->ShipTier(), "Tier 3");
    const auto& properties = *loadout->LoadoutProperties();
    // The rating is shown in hundreds, rounded up, so 2.1 hundreds become 3. The check after it
    // rules out a match of two zeros.
    EXPECT_EQ(store->ShipRating(), static_cast<int>(std::ceil(properties.Rating() / 100)));
    EXPECT_GT(store->ShipRating(), 0);

    // The tier is given in the player's language, as the cards give it.
    Kestrune::Localization::SetLanguage(Kestrune::Language::Code::FR);
    // The language is changed before the loadout, so the new summary is built in French and Tier5
    // reads "Rang 5".
    ShipManager::Instance().SetCurrentLoadout(std::make_shared<ShipLoadout>(any));
    // The new ship's class is "Any", which is not published, so the class of the ship before it
    // stays.
    EXPECT_EQ(store->ShipClass(), "Swift");
    EXPECT_EQ(store->ShipTier(), "Rang 5");
}

}  // namespace
