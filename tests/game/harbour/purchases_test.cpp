/*
 * Checks how items are tried on, fitted, bought and upgraded in the harbour, and what this does to
 * the ship, the balance and the statistics. In Purchases, Pick chooses an item for the buy panel,
 * and calls on the panel or on ItemsUI then act on the hawk that was given to HarborUI.
 * UpgradePanel builds on that fixture with a plate at stage 1. ItemsMenu and UpgradesMenu set up
 * screens of their own and go through Enter, a choice and Exit. The fixtures put their view models
 * on the data store before the UI is spawned, and hand over the ship after a first Step.
 */
#include <gmock/gmock.h>

#include "framework/core/game_object_groups.h"
#include "framework/motion/cameras/camera_controller.h"
#include "framework/ui/localisation/localization.h"
#include "game/harbour/harbor_button.h"
#include "game/harbour/harbor_scene.h"
#include "game/harbour/harbor_ui.h"
#include "game/harbour/items_ui.h"
#include "game/harbour/ship_view_models.h"
#include "game/harbour/upgrades_ui.h"
#include "game/items/base_item.h"
#include "game/items/equipment_items.h"
#include "game/views/buy_panel_view_model.h"
#include "game/views/ui_harbor_data_store.h"
#include "tests/game/harbour/harbour_fixture.h"
#include "tests/game/reporting/event_lines.h"

namespace {

/// The harbour screen over the hawk, with an items menu below it.
class Purchases : public HarbourTest {
protected:
    Purchases() {
        harbour = &Load<UIHarborDataStore>("Data/harbour", "{asset: UIHarborDataStore}");
        harbour->SetBuyPanelData(std::make_shared<BuyPanelViewModel>());
        harbour->SetUpgradePanelData(std::make_shared<UpgradePanelViewModel>());
        harbour->SetShipPropertiesData(std::make_shared<ShipPropertiesViewModel>());
        ui = &Spawn<HarborUI>(
            "{components: [HarborUI: {m_harborData: Data/harbour}], children: [{components: [ItemsUI: {}]}]}");
        items = &Require(ui->GetComponentInChildren<ItemsUI>());
        Step();
        ui->SetLoadout(hawk);
        // A plain pointer is enough, as the data store keeps the shared model alive.
        panel = harbour->BuyPanelData().get();
        // Notes the ids in the order they are told, so a test can see both a wrong order and an
        // item that is told twice.
        panel->OnItemUpdated.Add(ui.Get(), [this](Kestrune::Item& item) { updated.push_back(item.UniqueId()); });
        // The balances cover the purchases made below; a test that wants one refused sets the
        // primary currency to 0 itself.
        Balance().SetPrimaryCurrency(1000);
        Balance().SetSecondaryCurrency(100000);
    }
    // Lists what is on the ship, an item that is tried on included. The ids are sorted, so the
    // result does not depend on the order of fitting.
    std::string Equipped() const {
        std::vector<std::string> ids;
        for (const auto& reference : hawk->EquippedItems()) ids.push_back(reference->GetItem()->UniqueId());
        std::ranges::sort(ids);
        return Join(ids, " ");
    }
    // Only makes the item the panel's current one. The ship stays as it is until the panel is told
    // to fit, preview, equip or buy.
    void Pick(std::string_view id) { panel->UpdateData(&Get(id)); }

    Ref<UIHarborDataStore> harbour;
    Ref<HarborUI> ui;
    Ref<ItemsUI> items;
    BuyPanelViewModel* panel = nullptr;
    std::vector<std::string> updated;
};

TEST_F(Purchases, FittingEquipsWhatIsOwnedAndTriesOnWhatIsNot) {
    Pick("black");
    // black is not owned, so FitItem turns into a try-on: the item takes its place on the ship and
    // is also kept as the preview item.
    panel->FitItem(*ui);
    EXPECT_EQ(hawk->PreviewItem()->GetItem(), &Get("black"));
    EXPECT_EQ(Equipped(), "black plate") << "the try-on shows in place of white";
    EXPECT_TRUE(panel->CanBuyItem());

    // Ownership is what changes the outcome of the same call: black_red is equipped for good, and
    // the try-on of black ends with it.
    Manager().AddOwnedItem(&Get("black_red"), false);
    Pick("black_red");
    panel->FitItem(*ui);
    EXPECT_EQ(hawk->PreviewItem(), nullptr);
    EXPECT_EQ(Equipped(), "black_red plate");
    // The try-on's displaced white, then the new variation; white is not told twice.
    EXPECT_EQ(Join(updated, " "), "white black_red");
}

TEST_F(Purchases, EquippingReportsTheItemWithWhatItReplacedOrNone) {
    Manager().AddOwnedItem(&Get("teak"), false);  // reported as unlocked, before the listening starts
    EventLines heard;
    // The list of loggers holds the address of a local object, so it has to be removed again
    // before the test ends.
    AnalyticManager::Loggers().push_back(&heard);
    Pick("teak");
    panel->FitItem(*ui);
    // Nothing from the crew group is on the hawk, so this event has no replaced item and must say
    // none for both its name and its tier.
    Pick("hands");
    panel->EquipItem(*ui);
    AnalyticManager::RemoveLogger(&heard);
    // Matching the ending leaves the start of the line open, while the names, their order and the
    // number of events are fixed.
    EXPECT_THAT(heard.lines,
                testing::ElementsAre(testing::EndsWith(" itemEquipped itemName=teak itemType=paint itemTier=Tier3 "
                                                       "replacedItemName=white replacedItemTier=Any"),
                                     testing::EndsWith(" itemEquipped itemName=hands itemType=crew itemTier=Any "
                                                       "replacedItemName=none replacedItemTier=none")));
}

TEST_F(Purchases, ThePriceShowsForSaleFaintWhenOwnedAndOffWhenNeitherCanBeDone) {
    // enabled tells whether the price shows at all and owned whether it is faint, so an owned item
    // expects both to be true.
    struct Case {
        std::string_view item;
        bool tryOn;
        bool enabled, owned;
    };
    for (const Case& c :
         {Case{"black", false, true, false}, Case{"white", false, true, true}, Case{"gold", true, false, false}}) {
        Pick(c.item);
        // The locked gold can't be bought, and once it is on the ship there is nothing left to try
        // on either, which turns the price off.
        if (c.tryOn) panel->PreviewItem(*ui);
        EXPECT_EQ(panel->CurrencyData()->Enabled(), c.enabled) << c.item;
        EXPECT_EQ(panel->CurrencyData()->Owned(), c.owned) << c.item;
    }
}

TEST_F(Purchases, BuyingFitsATriedOnItemButLeavesAnOccupiedGroupAlone) {
    Pick("black");
    // The try-on decides what the purchase does: BuyItem keeps the item on the ship, while for the
    // second item, bought without one, it adds to what is owned and leaves the paint as it is.
    panel->PreviewItem(*ui);
    EXPECT_TRUE(panel->BuyItem(*ui));
    EXPECT_TRUE(Manager().CheckIfOwned(Get("black")));
    EXPECT_EQ(Equipped(), "black plate");

    Manager().AddOwnedItem(&Get("white"), false);
    Pick("black_red");
    EXPECT_TRUE(panel->BuyItem(*ui));
    EXPECT_EQ(Equipped(), "black plate") << "bought without a try-on, into a group that has its paint";
    EXPECT_TRUE(Manager().CheckIfOwned(Get("black_red")));
}

TEST_F(Purchases, TakeExactlyThePriceShownAndChangeNothingWhenItIsNotCovered) {
    // The owned count belongs to the group listed, so the list has to be filled before the count
    // is read.
    harbour->UpdateItemsList(Require(Manager().GetGroup("paint")), ShipClass::Hawk, ItemTier::Tier1);
    const int ownedBefore = harbour->NumOwnedItems();
    Pick("black");
    panel->PreviewItem(*ui);
    // The price is read from the panel before buying, so the amount taken is held against what the
    // player saw. A price of 0 would let the balance check pass without proof, which the next line
    // rules out.
    const int price = panel->CurrencyData()->SecondaryCurrency();
    ASSERT_GT(price, 0);
    EXPECT_TRUE(items->Purchase(Get("black"), PremiumType::Secondary));
    EXPECT_EQ(Balance().SecondaryCurrency(), 100000 - price);
    EXPECT_EQ(harbour->NumOwnedItems(), ownedBefore + 1);

    // A variation is no entry of the list, so the owned count stays.
    Pick("black_red");
    EXPECT_TRUE(items->Purchase(Get("black_red"), PremiumType::Secondary));
    EXPECT_EQ(harbour->NumOwnedItems(), ownedBefore + 1);

    // With no primary currency left the purchase must return false and leave everything alone. The
    // secondary balance is checked after it as well: it has lost the prices of black and black_red
    // and nothing more.
    Balance().SetPrimaryCurrency(0);
    Pick("black_blue");
    EXPECT_FALSE(items->Purchase(Get("black_blue"), PremiumType::Primary));
    EXPECT_FALSE(Manager().CheckIfOwned(Get("black_blue")));
    EXPECT_EQ(Balance().SecondaryCurrency(), 100000 - price - Get<BaseItem>("black_red").GetCurrencyCost(0).secondary);
    EXPECT_EQ(game->Stats().numItemsBought, 2) << "the item and its variation, not the refused one";
}

TEST_F(Purchases, LeavingTheItemsMenuTakesOffWhatWasTriedOn) {
    Pick("black");
    panel->PreviewItem(*ui);
    items->ClearPreviewItem();
    EXPECT_EQ(hawk->PreviewItem(), nullptr);
    EXPECT_EQ(Equipped(), "plate white");
    // The preview figures have to fall back too, or the screen would go on showing the rating of
    // the ship with black on it.
    EXPECT_FLOAT_EQ(ui->PreviewProperties()->Rating(), hawk->LoadoutProperties()->Rating());
}

// The purchases screen with the hawk's plate owned and fitted at stage 1 of 3, and the stage
// titles in English and French.
class UpgradePanel : public Purchases {
protected:
    UpgradePanel() {
        AddContent("Localization/settings", "{asset: LocalizationSettings, SupportedLanguages: [EN, FR]}");
        // The sheet named frontend is looked up in the folder Sheets, which is where it is added
        // below.
        AddContent("Localization/translations_EN",
                   "{asset: Localization, m_sheets: [m_sheetName: frontend], m_sheetFolder: Sheets}");
        AddContent("Localization/translations_FR", "{template: Localization/translations_EN, m_code: FR}");
        AddContent("Sheets/frontend", R"(
            asset: TextSheet
            id_stage_standard: {EN: Standard, FR: D'origine}
            id_stage: {EN: "Stage {0}/{1}", FR: "Étape {0}/{1}"}
        )");
        upgrade = harbour->UpgradePanelData().get();
        // Stages are kept in the ship's own reference to the plate and not in the plate item.
        plate = hawk->GetItemReference(Get("plate"));
        plate->SetOwnedStage(1);
        plate->SetEquippedStage(1);
        // The rating does not follow the stage by itself, so it is worked out again here; the
        // purchase test compares ratings from this point on.
        hawk->UpdateProperties();
        // Comes last because the panel picks its opening stage from the one owned: owned 1 opens
        // at 2.
        upgrade->UpdateData(Require(Manager().GetGroup("armour")));
    }
    // Puts the title and seven flags into one string, each flag at a fixed place, so a failed
    // comparison shows the whole state of the panel at once.
    std::string Flags() const {
        return Format("{0} {1}{2}{3}{4}{5}{6}{7}", upgrade->StageTitle(), upgrade->CanUpgradeItem() ? "U" : "-",
                      upgrade->ItemEquipped() ? "E" : "-", upgrade->CanGoBack() ? "B" : "-",
                      upgrade->CanEquipItem() ? "Q" : "-", upgrade->ItemOwned() ? "O" : "-",
                      upgrade->ItemPreviewed() ? "P" : "-", upgrade->NextAvailable() ? ">" : "|");
    }

    UpgradePanelViewModel* upgrade = nullptr;
    Kestrune::ItemReference* plate = nullptr;
};

TEST_F(UpgradePanel, OpensAtTheNextStageAndStepsWithinTheStagesThereAre) {
    ASSERT_TRUE(upgrade->Valid());
    // U can upgrade, E equipped, B back, Q can equip, O owned, P only looked at, > a next stage.
    EXPECT_EQ(Flags(), "Stage 2/3 U----->");
    upgrade->SelectPrevStage();
    // Stage 1 is the one fitted, so it shows as equipped and not as merely owned. Stage 0 below it
    // is owned but not fitted, which gives Q and O in the next check.
    EXPECT_EQ(Flags(), "Stage 1/3 -EB--->");
    upgrade->SelectPrevStage();
    EXPECT_EQ(Flags(), "Standard ---QO->");
    upgrade->SelectPrevStage();
    EXPECT_EQ(upgrade->SelectedStage(), 0) << "no stage below the first";
    upgrade->SetSelectedStage(3);
    // Stage 3 lies two above the owned stage 1, so it can't be bought yet and is only looked at;
    // with no stage 4 the last mark changes as well.
    EXPECT_EQ(Flags(), "Stage 3/3 -----P|");
    upgrade->SelectNextStage();
    EXPECT_EQ(upgrade->SelectedStage(), 3) << "no stage beyond the last";

    // The stage is told in the player's language.
    Kestrune::Localization::SetLanguage(Kestrune::Language::Code::FR);
    // The stage is chosen anew after the change of language, and the title is then read for that
    // choice.
    upgrade->SetSelectedStage(1);
    EXPECT_EQ(upgrade->StageTitle(), "Étape 1/3");
    // Stage 0 has a text of its own without numbers; the other stages fill in the stage chosen and
    // the highest one, 3.
    upgrade->SetSelectedStage(0);
    EXPECT_EQ(upgrade->StageTitle(), "D'origine");
}

TEST_F(UpgradePanel, BuyingAStagePaysItsPriceAndFitsIt) {
    int upgrades = 0;
    upgrade->OnItemUpgraded.Add(ui.Get(), [&](Kestrune::Item&) { ++upgrades; });
    // The panel opened at stage 2, so this is the price of that stage. It is read before other
    // stages are chosen.
    const int price = upgrade->CurrencyData()->PrimaryCurrency();
    ASSERT_EQ(price, Get<BaseItem>("plate").GetCurrencyCost(2).primary);
    const float rating = hawk->LoadoutProperties()->Rating();
    // Stage 1 is owned, so 3 would skip a stage: the call must neither charge nor raise anything.
    upgrade->SetSelectedStage(3);
    upgrade->BuyUpgradeStage(*hawk, PremiumType::Primary);
    EXPECT_EQ(plate->OwnedStage(), 1) << "a stage beyond the next is only to look at";
    EXPECT_EQ(Balance().PrimaryCurrency(), 1000);
    upgrade->SetSelectedStage(2);
    upgrade->BuyUpgradeStage(*hawk, PremiumType::Primary);
    EXPECT_EQ(Balance().PrimaryCurrency(), 1000 - price);
    EXPECT_EQ(plate->OwnedStage(), 2);
    EXPECT_EQ(plate->EquippedStage(), 2);
    // Going from stage 1 to 2 adds 1000 to the plate's rating, and the ship's figures must already
    // include it without a further update.
    EXPECT_FLOAT_EQ(hawk->LoadoutProperties()->Rating(), rating + 1000);
    EXPECT_EQ(upgrades, 1);
    EXPECT_EQ(Flags(), "Stage 2/3 -EB--->");

    // An owned stage is not for sale again, and buying it would lower the stage owned.
    for (const int stage : {1, 2, 0}) {
        // With stage 2 owned these are the stage itself and the two below it. Each must leave the
        // stage, the balance and the count of upgrades alone.
        upgrade->SetSelectedStage(stage);
        upgrade->BuyUpgradeStage(*hawk, PremiumType::Primary);
        EXPECT_EQ(plate->OwnedStage(), 2) << stage;
        EXPECT_EQ(Balance().PrimaryCurrency(), 1000 - price) << stage;
    }
    EXPECT_EQ(upgrades, 1);

    Balance().SetPrimaryCurrency(0);
    upgrade->SetSelectedStage(2);
    // Goes from 2 to 3, which is now the next stage and for sale, so the empty balance is the one
    // thing left to stop the purchase.
    upgrade->SelectNextStage();
    upgrade->BuyUpgradeStage(*hawk, PremiumType::Primary);
    EXPECT_EQ(plate->OwnedStage(), 2) << "not covered: nothing changes";
    EXPECT_EQ(upgrades, 1);
}

TEST_F(UpgradePanel, AFittedLowerStageStaysFittedWhenTheHarbourIsEnteredAgain) {
    upgrade->SetSelectedStage(0);
    upgrade->EquipUpgradeStage(*hawk);
    EXPECT_EQ(plate->EquippedStage(), 0);
    // Handing over the ship must take the fitted stage as it stands. Raising it to the owned stage
    // 1 would undo the player's choice.
    ui->SetLoadout(hawk);  // as on every harbour entry
    EXPECT_EQ(plate->EquippedStage(), 0);
    EXPECT_EQ(hawk->GetEquipped<ArmourItem>(), &Get("plate"));
}

TEST_F(UpgradePanel, AGroupWithNothingFittedIsInvalid) {
    hawk->EquippedItems().clear();
    // The panel looks up the group's fitted item in this call, so it has to run again once the
    // list is empty.
    upgrade->UpdateData(Require(Manager().GetGroup("armour")));
    EXPECT_FALSE(upgrade->Valid());
    // There is enough currency at hand, so the answer comes from the panel being invalid and not
    // from the balance.
    EXPECT_FALSE(upgrade->CanWeAffordUpgrade(PremiumType::Primary));
}

}  // namespace

namespace {

/// The items menu with a colour picker of three buttons: the source item's own, red and blue.
class ItemsMenu : public HarbourTest {
protected:
    ItemsMenu() {
        harbour = &Load<UIHarborDataStore>("Data/harbour", "{asset: UIHarborDataStore}");
        harbour->SetBuyPanelData(std::make_shared<BuyPanelViewModel>());
        // The first swatch has no variantId, which is how it stands for the source item; the other
        // two name the variation they pick.
        ui = &Spawn<HarborUI>(R"({components: [HarborUI: {m_harborData: Data/harbour, m_itemsMenu: ./items,
            m_colorVariants: ./colors}],
            children: [{name: items, components: [CanvasGroup: {}, FadeController: {}]},
                       {name: panel, components: [CanvasGroup: {}, FadeController: {}]},
                       {name: colors, components: [CanvasGroup: {}, FadeController: {}], children: [
                          {name: own, components: [VariantButton: {}]},
                          {name: red, components: [VariantButton: {variantId: Data/ItemData/Variants/red}]},
                          {name: blue, components: [VariantButton: {variantId: Data/ItemData/Variants/blue}]}]},
                       {components: [ItemsUI: {m_itemPanel: ../panel}]}]})");
        menu = &Require(ui->GetComponentInChildren<ItemsUI>());
        Step();
        ui->SetLoadout(hawk);
        auto paints =
            std::make_shared<HarborButtonViewModel>("id_paint", HarborButtonViewModel::MenuGroupDefinition::Customize,
                                                    Manager().GetGroup("paint"), std::vector<std::string>{});
        // The menu takes the group it lists from the selected option, so this has to be set before
        // Enter.
        ui->SetSelectedMenuOption(paints);
    }
    // Looks the button up by its path below the screen; name is own, red or blue.
    VariantButton& Swatch(std::string_view name) const {
        return Require(Require(ui->GetTransform().Find(Format("colors/{0}", name))).GetComponent<VariantButton>());
    }

    Ref<UIHarborDataStore> harbour;
    Ref<HarborUI> ui;
    Ref<ItemsUI> menu;
};

TEST_F(ItemsMenu, OpensOnTheSourceOfTheFittedVariationWithItsSwatchPicked) {
    hawk->AddOwnedItem(Get("black_red"));
    hawk->EquipItem(Get("black_red"));
    // Enter has to go from the fitted black_red back to black, since the list holds source items
    // and not their variations, and then pick the swatch by the variation's id.
    menu->Enter();
    ASSERT_NE(menu->SelectedButton(), nullptr);
    EXPECT_EQ(menu->SelectedButton()->SourceItem(), &Get("black"));
    EXPECT_TRUE(menu->SelectedButton()->Selected());
    EXPECT_EQ(ui->ActiveVariants(), Require(ui->GetTransform().Find("colors")).GetComponent<FadeController>());
    EXPECT_EQ(menu->CurrentVariant(), Resources::Load<Kestrune::VariantId>("Data/ItemData/Variants/red"));
    EXPECT_TRUE(Swatch("red").Selected());
    EXPECT_FALSE(Swatch("own").Selected());
    EXPECT_TRUE(Swatch("blue").Locked()) << "its variant id is locked";
    EXPECT_FALSE(Swatch("own").Locked());
    // The list points at the source, but the panel must describe the variation that is on the
    // ship.
    EXPECT_EQ(harbour->BuyPanelData()->SourceItem(), &Get("black_red"));
    menu->Exit();
    EXPECT_EQ(menu->SelectedButton(), nullptr);
}

TEST_F(ItemsMenu, WithoutAShipListsNothingAndPicksNothing) {
    // The paint group stays selected, so the missing ship is the one thing that keeps the menu
    // empty.
    ui->SetLoadout(nullptr);
    menu->Enter();
    EXPECT_EQ(menu->SelectedButton(), nullptr);
    menu->Exit();
    // The hawk is no longer the screen's ship, and neither Enter nor Exit may put anything on it.
    EXPECT_EQ(hawk->PreviewItem(), nullptr);
}

TEST_F(ItemsMenu, OpensWithNothingPickedForAGroupWithNothingFitted) {
    hawk->EquippedItems().clear();
    menu->Enter();
    EXPECT_EQ(menu->SelectedButton(), nullptr);
    // The missing pick comes from the bare ship and not from an empty list.
    EXPECT_GT(harbour->ObservableItems()->Count(), 0);
    menu->Exit();
}

}  // namespace

namespace {

/// The upgrades menu below the harbour screen, with its panel.
class UpgradesMenu : public HarbourTest {
protected:
    UpgradesMenu() {
        harbour = &Load<UIHarborDataStore>("Data/harbour", "{asset: UIHarborDataStore}");
        harbour->SetUpgradePanelData(std::make_shared<UpgradePanelViewModel>());
        harbour->SetShipPropertiesData(std::make_shared<ShipPropertiesViewModel>());
        ui = &Spawn<HarborUI>(R"({components: [HarborUI: {m_harborData: Data/harbour}],
            children: [{name: panel, components: [CanvasGroup: {}, FadeController: {}]},
                       {components: [UpgradesUI: {m_shopPanel: ../panel}]}]})");
        menu = &Require(ui->GetComponentInChildren<UpgradesUI>());
        Step();
        ui->SetLoadout(hawk);
        // The menu is entered once the ship is set, so a test starts inside it with no group
        // picked yet.
        menu->Enter();
    }
    // Makes a fresh model on each call, so a test that checks its selected mark later has to keep
    // the pointer.
    std::shared_ptr<HarborButtonViewModel> Button(std::string_view group) const {
        return std::make_shared<HarborButtonViewModel>(std::string(group),
                                                       HarborButtonViewModel::MenuGroupDefinition::Upgrade,
                                                       Manager().GetGroup(group), std::vector<std::string>{});
    }
    bool PanelShown() const { return menu->ShopPanel()->Mode() == Kestrune::ItemController::ItemMode::Show; }
    // This figure is a hundredth of the ship's rating: 1000 rating counts as 10 here.
    float Upgraded() const { return harbour->ShipPropertiesData()->OverallRating()->UpgradedValue(); }

    Ref<UIHarborDataStore> harbour;
    Ref<HarborUI> ui;
    Ref<UpgradesUI> menu;
};

TEST_F(UpgradesMenu, ShowsTheCrewOfTheStageLookedAtOnTheQuay) {
    Spawn<CameraController>("{tag: MainCamera, components: [Camera: {fieldOfView: 45}, CameraController]}");
    // The crew has three groups, one for each stage from 0 to 2, so the selected index can be read
    // as the stage on show. Tools, ammunition and the ship locator share one object without
    // groups, as they play no part here.
    auto& scene = Spawn<HarborScene>(
        "{components: [HarborScene: {m_crew: ./crew, m_tools: ./rest, m_ammo: ./rest, m_shipLocator: ./rest, "
        "m_cameraLocator: ./view}], children: [{name: crew, components: [GameObjectGroups: "
        "{m_groups: [{Name: g0, Objects: [./s0]}, {Name: g1, Objects: [./s1]}, {Name: g2, Objects: [./s2]}]}], "
        "children: [{name: s0}, {name: s1}, {name: s2}]}, {name: rest, components: [GameObjectGroups: {}]}, "
        "{name: view, components: [CameraPos]}]}");
    hawk->AddOwnedItem(Get("hands"));
    hawk->EquipItem(Get("hands"));
    // Fitted after the crew, so that the crew is not the last of the fitted items.
    hawk->AddOwnedItem(Get("black"));
    hawk->EquipItem(Get("black"));
    // Gives the scene a frame to take over the crew that was just fitted, at stage 0.
    Step();
    auto& crew = Require(Require(scene.GetTransform().Find("crew")).GetComponent<GameObjectGroups>());
    EXPECT_EQ(crew.SelectedIndex(), 0);
    menu->SetSelectedButton(Button("crew"));
    ASSERT_NE(harbour->UpgradePanelData()->ItemRef(), nullptr);
    EXPECT_EQ(harbour->UpgradePanelData()->ItemRef()->GetItem(), &Get("hands")) << "the crew's own reference is shown";
    // The crew is owned at stage 0, so the panel opens at the next one.
    EXPECT_EQ(harbour->UpgradePanelData()->SelectedStage(), 1);
    EXPECT_EQ(crew.SelectedIndex(), 1) << "the stage looked at stands on the quay";
    // A further frame must not set the quay back to the fitted stage while the group is still
    // picked.
    Step();
    EXPECT_EQ(crew.SelectedIndex(), 1);
    // Picking nothing ends the look at stage 1, and the quay has to follow at once, without
    // another Step.
    menu->SetSelectedButton(nullptr);
    EXPECT_EQ(crew.SelectedIndex(), 0) << "back to the stage fitted";
}

TEST_F(UpgradesMenu, WithoutAShipAGroupPickedShowsNoStagesAndTouchesNoStats) {
    const float rating = hawk->LoadoutProperties()->Rating();
    ui->SetLoadout(nullptr);
    menu->SetSelectedButton(Button("armour"));
    // The second pick also has to leave the first group, where the fitted stats would be restored,
    // so that path runs without a ship too.
    menu->SetSelectedButton(Button("crew"));
    menu->Exit();
    EXPECT_FLOAT_EQ(hawk->LoadoutProperties()->Rating(), rating);
    EXPECT_EQ(menu->SelectedButton(), nullptr);
}

TEST_F(UpgradesMenu, PreviewsTheNextStageOfTheGroupPickedAndRestoresTheFittedStatsOnTheNext) {
    // Divided by 100 to match the scale of the panel's overall rating.
    const float fitted = hawk->LoadoutProperties()->Rating() / 100;
    EXPECT_EQ(harbour->MenuName(), "Upgrade");
    // Kept in a variable because its selected mark is checked again after another group is picked.
    const auto armour = Button("armour");
    menu->SetSelectedButton(armour);
    EXPECT_TRUE(armour->Selected());
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(harbour->UpgradePanelData()->SelectedStage(), 1);
    EXPECT_FLOAT_EQ(Upgraded(), fitted + 10) << "stage 1 adds 1000 rating";

    // Makes sure that the group exists, so that the hidden panel below is due to nothing being
    // fitted and not to an unknown name.
    ASSERT_NE(Manager().GetGroup("crew"), nullptr);
    menu->SetSelectedButton(Button("crew"));
    EXPECT_FALSE(armour->Selected());
    EXPECT_FALSE(PanelShown()) << "nothing fitted in that group";
    // The 10 previewed for the armour must be gone again, although the crew has no stage to put in
    // its place.
    EXPECT_FLOAT_EQ(Upgraded(), fitted);
    menu->Exit();
    EXPECT_EQ(menu->SelectedButton(), nullptr);
}

}  // namespace
