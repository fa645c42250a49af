/*
 * Exercises the harbour's ship menu at two levels. ShipsMenu calls Enter and Exit by hand and
 * looks at selection, preview, purchase and panels, while ShipsMenuFlow puts the same component
 * under a state machine to see which exit a click takes. Both fixtures load a data store, give it
 * two panel view models and only then spawn the UI that names the store by path. The tests send
 * button names or pressed buttons to the menu and read the outcome back from the entries, the
 * fleet, the balance and the statistics.
 */
#include "framework/core/states/state_machine.h"
#include "framework/core/states/state_ref.h"
#include "framework/ui/binding/data_store_provider.h"
#include "framework/ui/buttons/button_handler.h"
#include "game/harbour/harbor_button.h"
#include "game/harbour/harbor_ui.h"
#include "game/harbour/ship_view_models.h"
#include "game/harbour/ships_ui.h"
#include "game/views/ui_harbor_data_store.h"
#include "tests/game/harbour/harbour_fixture.h"

namespace {

/// The ships menu below the harbour screen, opened on the ships for sale of the player's tier.
class ShipsMenu : public HarbourTest {
protected:
    // Loads the store first, under the same path that m_harborData names in the spawned tree. The
    // ships on offer come from the hulls item group.
    ShipsMenu() {
        harbour = &Load<UIHarborDataStore>(
            "Data/harbour", "{asset: UIHarborDataStore, m_shipsItemGroup: Data/ItemData/ItemGroups/Groups/hulls}");
        harbour->SetShipPanelData(std::make_shared<ShipPanelViewModel>());
        harbour->SetShipPropertiesData(std::make_shared<ShipPropertiesViewModel>());
        // The "../" paths start at the child that holds ShipsUI, so panel, tiers and stats have to
        // stay its siblings, and renaming one means changing its reference as well.
        ui = &Spawn<HarborUI>(
            "{components: [HarborUI: {m_harborData: Data/harbour}], children: [{components: "
            "[ShipsUI: {m_shipPanel: ../panel, m_propertiesPanel: ../stats, m_tierButtons: ../tiers}]}, {name: click, "
            "components: [ButtonHandler: "
            "{}]}, {name: panel, components: [CanvasGroup: {}, FadeController: {}]}, {name: tiers, components: "
            "[CanvasGroup: {}, FadeController: {}, TierButtonStrip: {}]}, {name: stats, components: [CanvasGroup: {}, "
            "FadeController: {}]}]}");
        menu = &Require(ui->GetComponentInChildren<ShipsUI>());
        click = &Require(ui->GetComponentInChildren<ButtonHandler>());
        // One step passes before the menu is entered by hand, as no state machine drives it in
        // this fixture.
        Step();
        menu->Enter();
    }
    // Looks the entry up in the store's list at each call and keeps no copy, so it shows the list
    // as it is now. The index has to be below the list's count.
    std::shared_ptr<ShipButtonViewModel> Entry(int index) const { return harbour->ObservableShips()->Item(index); }
    // Returns whether the menu took the click. The tests vary only the name, and the same handler
    // is passed along each time.
    bool Click(std::string_view name) { return menu->HandleButtonClick(name, *click); }

    Ref<UIHarborDataStore> harbour;
    Ref<HarborUI> ui;
    Ref<ShipsUI> menu;
    Ref<ButtonHandler> click;
};

TEST_F(ShipsMenu, OpensOnTheHullsOfThePlayersTierWithNothingPicked) {
    // This is an assertion because the lines below read entry 0, which an empty list would not
    // have.
    ASSERT_EQ(harbour->ObservableShips()->Count(), 1);
    // Compared by address: the entry refers to the loaded item itself, not to an equal one.
    EXPECT_EQ(Entry(0)->SourceItem(), &Get("swift_2"));
    EXPECT_EQ(menu->SelectedButton(), nullptr);
    EXPECT_EQ(Fleet().PreviewLoadout(), hawk);
    EXPECT_FALSE(Click("button_back")) << "back is matched exactly";
    EXPECT_FALSE(Click("tier_button")) << "other listeners hear a tier click too";
}

TEST_F(ShipsMenu, APickedShipIsPreviewedUnlessPicksOnlySelectAndAnyOtherEntryClearsThePick) {
    // The menu finds out what was pressed through the button's data provider, so one button can
    // stand for different entries by swapping its data.
    auto& button = Spawn<HarborButton>("components: [DataStoreProvider: {}, ButtonHandler: {}, HarborButton: {}]");
    Step();
    auto& provider = Require(button.GetComponent<Kestrune::DataStoreProvider>());
    provider.SetData(BoundValue(Entry(0)));
    menu->SetAutoPreviewAndEquip(false);
    menu->HandleHarborButtonPressed(button);
    EXPECT_EQ(menu->SelectedButton(), Entry(0));
    EXPECT_EQ(Fleet().PreviewLoadout(), hawk) << "with a current ship a pick only selects";

    menu->SetAutoPreviewAndEquip(true);
    // The same entry is pressed again while it is still selected, so a repeated press has to go
    // through to the preview and not be dropped as no change.
    menu->HandleHarborButtonPressed(button);
    EXPECT_EQ(Fleet().PreviewLoadout(), Entry(0)->Loadout());
    EXPECT_TRUE(Entry(0)->Selected());

    // A plain HarborButtonViewModel is not a ship entry. Pressing it drops the selection and the
    // old entry's Selected flag, but the preview stays on the ship last shown.
    provider.SetData(BoundValue(std::make_shared<HarborButtonViewModel>()));
    menu->HandleHarborButtonPressed(button);
    EXPECT_EQ(menu->SelectedButton(), nullptr);
    EXPECT_FALSE(Entry(0)->Selected());
    EXPECT_EQ(Fleet().PreviewLoadout(), Entry(0)->Loadout()) << "nothing else happens";
}

TEST_F(ShipsMenu, BuyingAShipMakesANewOwnedLoadoutCurrentAndTakesItsPrice) {
    menu->SetSelectedButton(Entry(0));
    // Held from before the click, so that the loadout on offer can still be compared with the one
    // bought.
    const std::shared_ptr<ShipLoadout> forSale = Entry(0)->Loadout();
    const int price = Get<ShipItem>("swift_2").GetCurrencyCost(0).secondary;
    // With a price of 0 the balance would end at 7 even if nothing were deducted, so the check
    // further down would prove nothing.
    ASSERT_GT(price, 0);
    // The 7 on top makes the remainder exact: at a price of 500, say, 507 less 500 leaves 7.
    Balance().SetSecondaryCurrency(price + 7);
    EXPECT_TRUE(Click("buy_secondary_button"));
    const std::shared_ptr<ShipLoadout> bought = Fleet().CurrentLoadout();
    EXPECT_NE(bought, hawk);
    EXPECT_NE(bought, forSale) << "the shop's own loadout is not handed over";
    EXPECT_EQ(bought->ShipItem(), &Get("swift_2"));
    // Two ships are the hawk owned from the start and the new one.
    EXPECT_EQ(Fleet().OwnedShips().size(), 2u);
    EXPECT_EQ(Fleet().PreviewLoadout(), bought);
    EXPECT_EQ(Balance().SecondaryCurrency(), 7);
    EXPECT_EQ(game->Stats().numShipsBought, 1);
    EXPECT_EQ(game->Stats().numSwiftsBought, 1);
}

TEST_F(ShipsMenu, WithoutTheMoneyNothingIsBoughtAndWithoutAPickNothingHappens) {
    Balance().SetPrimaryCurrency(0);
    // Nothing is picked yet. Both this click and the unaffordable one below return true, so the
    // result says that the button was recognised, not that a purchase was made.
    EXPECT_TRUE(Click("buy_primary_button"));
    menu->SetSelectedButton(Entry(0));
    EXPECT_TRUE(Click("buy_primary_button"));
    EXPECT_EQ(Fleet().OwnedShips().size(), 1u);
    EXPECT_EQ(Fleet().CurrentLoadout(), hawk);
    EXPECT_EQ(game->Stats().numItemsBought, 0);
}

TEST_F(ShipsMenu, LookingAtAShipAndLeavingShowsTheCurrentShipAgain) {
    menu->SetSelectedButton(Entry(0));
    EXPECT_TRUE(Click("preview_button"));
    EXPECT_EQ(Fleet().PreviewLoadout(), Entry(0)->Loadout());
    // Previewing also fills the ship panel's view model, which now describes a ship that can be
    // bought.
    EXPECT_TRUE(harbour->ShipPanelData()->CanBuyItem());
    // Exit has to undo the preview by itself, since looking at a ship never made it current.
    menu->Exit();
    EXPECT_EQ(Fleet().PreviewLoadout(), hawk);
    EXPECT_EQ(Fleet().CurrentLoadout(), hawk);
}

TEST_F(ShipsMenu, ACaptainWithoutAShipLeavesNoStatsOfTheShipLookedAtBehind) {
    // Without a current loadout Exit has no ship to return to, so the stats panel has to be hidden
    // instead.
    Fleet().SetCurrentLoadout(nullptr);
    auto& button = Spawn<HarborButton>("components: [DataStoreProvider: {}, ButtonHandler: {}, HarborButton: {}]");
    Step();
    Require(button.GetComponent<Kestrune::DataStoreProvider>()).SetData(BoundValue(Entry(0)));
    menu->HandleHarborButtonPressed(button);
    // Holds a reference to the controller, so the second check reads the mode as Exit left it.
    // This is the object that m_propertiesPanel points to.
    const auto& stats = Require(ui->GetTransform().Find("stats")->GetGameObject().GetComponent<FadeController>());
    EXPECT_EQ(stats.Mode(), Kestrune::ItemController::ItemMode::Show) << "the ship picked";
    menu->Exit();
    EXPECT_EQ(stats.Mode(), Kestrune::ItemController::ItemMode::Hide);
}

/// The ships menu as a state of the harbour's flow, which it leaves by its exits.
class ShipsMenuFlow : public HarbourTest {
protected:
    ShipsMenuFlow() {
        harbour = &Load<UIHarborDataStore>(
            "Data/harbour", "{asset: UIHarborDataStore, m_shipsItemGroup: Data/ItemData/ItemGroups/Groups/hulls}");
        harbour->SetShipPanelData(std::make_shared<ShipPanelViewModel>());
        harbour->SetShipPropertiesData(std::make_shared<ShipPropertiesViewModel>());
        // Only ships is under test. The other three states are mere destinations, whose names show
        // which exit was taken. The graph is added before the spawn below, which names it as the
        // root state.
        AddContent("Graphs/TestShips", R"(
            asset: StateDef
            states: {ships: {class: ShipsUI, m_disableGameObject: false}, back: TheGame+state_EndBattleListener,
                     customize: TheGame+state_EndBattleListener, upgrade: TheGame+state_EndBattleListener}
            links: [in -> ships, ships.back -> back, ships.customize -> customize, ships.upgrade -> upgrade]
        )");
        machine = &Spawn<StateMachine>(
            "{components: [HarborUI: {m_harborData: Data/harbour}, StateMachine: {m_rootState: Graphs/TestShips}], "
            "children: [{components: [ShipsUI: {m_shipPanel: ../panel, m_propertiesPanel: ../stats, m_tierButtons: "
            "../tiers}]}, {name: click, "
            "components: [ButtonHandler: {}]}, {name: panel, components: [CanvasGroup: {}, FadeController: {}]}, "
            "{name: tiers, components: [CanvasGroup: {}, FadeController: {}, TierButtonStrip: {}]}, {name: stats, "
            "components: [CanvasGroup: {}, FadeController: {}]}]}");
        menu = &Require(machine->GetComponentInChildren<ShipsUI>());
        click = &Require(machine->GetComponentInChildren<ButtonHandler>());
        // The machine enters the ships state during this step, so Enter is not called by hand
        // here.
        Step();
    }
    // Gives the name of the first active state under the root, or an empty string when none is
    // active. That is enough for this graph, where one state follows another.
    std::string Active() const {
        const auto& active = Require(machine->RootRef()).ActiveRefs();
        return active.empty() ? "" : active[0]->Name();
    }

    Ref<UIHarborDataStore> harbour;
    Ref<StateMachine> machine;
    Ref<ShipsUI> menu;
    Ref<ButtonHandler> click;
};

TEST_F(ShipsMenuFlow, WithoutAPickTheButtonsThatMakeAShipCurrentDoNothing) {
    ASSERT_EQ(Active(), "ships");
    menu->SetSelectedButton(nullptr);  // it opens on the current ship
    // The names run one after another without a reset, so each click has to leave both the state
    // and the current loadout as they were for the next one to start alike.
    for (const std::string_view name : {"equip_button", "customize_button", "upgrade_button"}) {
        EXPECT_TRUE(menu->HandleButtonClick(name, *click)) << name;
        EXPECT_EQ(Active(), "ships") << name;
        EXPECT_EQ(Fleet().CurrentLoadout(), hawk) << name;
    }
    menu->SetSelectedButton(harbour->ObservableShips()->Item(0));
    // No step follows before the check: the transition has to be complete when the click returns.
    EXPECT_TRUE(menu->HandleButtonClick("upgrade_button", *click));
    EXPECT_EQ(Active(), "upgrade") << "with a pick it leaves";
}

}  // namespace
