/*
 * Fills the harbour's view models from items and ship loadouts, then reads back the flags, prices,
 * ratings and gauge fills they would show. The tests share the item manager, the fleet's preview
 * loadout and the hawk, which is the current ship, and change these before a model is updated,
 * because a model takes its answers when it is filled. A model that is given the same source again
 * keeps its old answers until it is marked dirty, unbound or has its source item cleared. Several
 * tests therefore do one of these between two updates.
 */
#include "framework/ui/binding/data_store_provider.h"
#include "game/harbour/item_view_model.h"
#include "game/harbour/ship_view_models.h"
#include "game/items/base_item.h"
#include "game/items/ship_properties.h"
#include "game/views/owned_stage_view_model.h"
#include "tests/game/harbour/harbour_fixture.h"

namespace {

class ItemViewModels : public HarbourTest {
protected:
    // Builds a new model for each call, so the result reflects ownership, fitting and previews at
    // that moment. Anything a case changes has to be changed before this is called.
    ItemButtonViewModel Shown(std::string_view id) {
        ItemButtonViewModel model;
        model.UpdateData(&Get(id));
        return model;
    }
};

TEST_F(ItemViewModels, CountVariationsAsOwnedWhenAnyOfThemIs) {
    // Owning one variant is enough for the base item to count as owned and to lose its price. The
    // item itself is part of the tally: black_red alone gives 1 of 3, and adding black below gives
    // 2.
    Manager().AddOwnedItem(&Get("black_red"), false);
    ItemButtonViewModel black = Shown("black");
    EXPECT_TRUE(black.ItemOwned());
    EXPECT_TRUE(black.HasVariations());
    EXPECT_EQ(black.OwnedVariations(), 1);
    EXPECT_EQ(black.TotalVariations(), 3);
    EXPECT_FALSE(black.CurrencyData()->ShowPrimaryCurrency()) << "an owned entry shows no price";

    Manager().AddOwnedItem(&Get("black"), false);
    // No UpdateData follows, so setting the flag must be enough for the next read to count again.
    black.SetIsDirty(true);
    EXPECT_EQ(black.OwnedVariations(), 2);
}

TEST_F(ItemViewModels, TellWhatIsFittedTriedOnAndForSale) {
    // The flags stand in the order in which the loop checks them. CanGoBack has no column of its
    // own because it is expected to equal equipped.
    struct Case {
        const char* what;
        std::function<void()> setUp;
        const char* item;
        bool owned, equipped, previewed, canBuy, canEquip, canPreview;
    };
    // In the last row white is still fitted to the hawk, but another ship is being looked at. It
    // therefore counts as previewed and can be equipped, and no longer counts as equipped.
    const Case cases[] = {
        {"fitted", [] {}, "white", true, true, false, false, false, false},
        {"for sale", [] {}, "black", false, false, false, false, false, true},
        {"tried on", [this] { hawk->SetPreviewItem(Get("black"), nullptr); }, "black", false, false, true, true, false,
         false},
        {"owned while another ship is looked at",
         [this] { Fleet().SetPreviewLoadout(std::make_shared<ShipLoadout>(Get<ShipItem>("swift_2"))); }, "white", true,
         false, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.setUp();
        const ItemButtonViewModel model = Shown(c.item);
        EXPECT_EQ(model.ItemOwned(), c.owned);
        EXPECT_EQ(model.ItemEquipped(), c.equipped);
        EXPECT_EQ(model.CanGoBack(), c.equipped);
        EXPECT_EQ(model.ItemPreviewed(), c.previewed);
        EXPECT_EQ(model.CanBuyItem(), c.canBuy);
        EXPECT_EQ(model.CanEquipItem(), c.canEquip);
        EXPECT_EQ(model.CanPreviewItem(), c.canPreview);
        // Rows share the hawk and the fleet, and the first two set nothing up, so both kinds of
        // preview are taken back whichever one the row made. The checks above don't stop the test,
        // so a failing row still gets here.
        hawk->RemovePreviewItem(nullptr);
        Fleet().SetPreviewLoadout(nullptr);
    }
}

TEST_F(ItemViewModels, RefreshAnUnchangedItemOnlyOnceUnbound) {
    ItemButtonViewModel model = Shown("black");
    EXPECT_FALSE(model.ItemOwned());
    // Ownership changes after the model was filled. The stale false below shows that an update
    // with the same item pointer returns without reading the manager again.
    Manager().AddOwnedItem(&Get("black"), false);
    model.UpdateData(&Get("black"));
    EXPECT_FALSE(model.ItemOwned()) << "the same item, not dirty";
    // Unbinding makes the model forget that it has already shown this item, so the next update
    // with the same pointer is a full one.
    model.PrepareToUnBind(Spawn<Kestrune::DataStoreProvider>("components: [DataStoreProvider: {}]"));
    model.UpdateData(&Get("black"));
    EXPECT_TRUE(model.ItemOwned());
}

TEST_F(ItemViewModels, ShowPricesOnlyInTheCurrenciesTakenAndAboveZero) {
    auto& black = Get<BaseItem>("black");
    const CurrencyPair price = black.GetCurrencyCost(0);
    // A price of zero is hidden whatever the payment method, so both amounts must be above zero
    // for the flags below to depend on the method alone.
    ASSERT_GT(price.primary, 0);
    ASSERT_GT(price.secondary, 0);
    const std::pair<PremiumType, std::pair<bool, bool>> cases[] = {{PremiumType::Both, {true, true}},
                                                                   {PremiumType::Primary, {true, false}},
                                                                   {PremiumType::Secondary, {false, true}}};
    for (const auto& [method, shown] : cases) {
        // This changes the shared item itself, not a copy. The payment method decides which price
        // is shown but not the amount: in the Secondary row PrimaryCurrency still gives the full
        // price.
        black.SetPaymentMethod(method);
        ItemViewModel model;
        model.UpdateCurrencyValues(&black, 0);
        EXPECT_EQ(model.CurrencyData()->ShowPrimaryCurrency(), shown.first) << Format("{0}", method);
        EXPECT_EQ(model.CurrencyData()->ShowSecondaryCurrency(), shown.second) << Format("{0}", method);
        EXPECT_EQ(model.CurrencyData()->PrimaryCurrency(), price.primary);
    }
}

TEST_F(ItemViewModels, RateTheShipWithTheItemFromItsFirstToItsLastStage) {
    // Ratings are shown in hundreds. The plate's stages add 3000 in all, so a ship rated 10000
    // would show 100 now and at least, and 130 at most.
    const float rating = hawk->LoadoutProperties()->Rating();
    ItemButtonViewModel plate = Shown("plate");
    EXPECT_FLOAT_EQ(plate.CurrentRating(), rating / 100);
    EXPECT_FLOAT_EQ(plate.MinRating(), rating / 100);
    EXPECT_FLOAT_EQ(plate.MaxRating(), (rating + 3000) / 100);
    ItemButtonViewModel white = Shown("white");
    EXPECT_FLOAT_EQ(white.MaxRating(), white.MinRating()) << "an item without stages";
    EXPECT_EQ(white.ItemDescription(), Get("white").DescriptionId());
    EXPECT_EQ(white.ItemTierTitle(), "") << "tier Any shows no tier";
    ItemButtonViewModel teak = Shown("teak");
    EXPECT_EQ(teak.ItemDescription(), Get("teak").DescriptionId()) << "the tier stands apart from the text";
    EXPECT_TRUE(teak.ItemTierTitle().ends_with(" 3")) << teak.ItemTierTitle();
}

using ShipViewModels = HarbourTest;

TEST_F(ShipViewModels, OfferTheHullForSaleOnlyWhileItIsLookedAt) {
    auto swift = std::make_shared<ShipLoadout>(Get<ShipItem>("swift_2"));
    ShipPanelViewModel panel;
    // The swift is not the ship being looked at yet, so the panel neither marks it as previewed
    // nor offers a price.
    panel.UpdateData(swift);
    EXPECT_FALSE(panel.ItemPreviewed());
    EXPECT_FALSE(panel.CurrencyData()->Enabled());

    Fleet().SetPreviewLoadout(swift);
    // The fleet's preview has changed but the loadout handed to the panel has not. Clearing the
    // source item makes the next update rebuild the flags instead of stopping at the same loadout.
    panel.SetSourceItem(nullptr);
    panel.UpdateData(swift);
    EXPECT_FALSE(panel.ItemOwned());
    EXPECT_TRUE(panel.ItemPreviewed());
    EXPECT_TRUE(panel.CanBuyItem());
    EXPECT_TRUE(panel.CurrencyData()->Enabled());
    EXPECT_EQ(panel.CurrencyData()->PrimaryCurrency(), Get<ShipItem>("swift_2").GetCurrencyCost(0).primary);

    panel.SetSourceItem(nullptr);
    panel.UpdateData(hawk);
    EXPECT_TRUE(panel.ItemOwned());
    EXPECT_TRUE(panel.ItemPreviewed()) << "the current ship while another is looked at";
    EXPECT_TRUE(panel.CanEquipItem());

    // Once the ship looked at is also the current one, the panel goes from offering to equip it to
    // showing it as equipped, with no price.
    Fleet().SetPreviewLoadout(hawk);
    panel.SetSourceItem(nullptr);
    panel.UpdateData(hawk);
    EXPECT_TRUE(panel.ItemEquipped());
    EXPECT_TRUE(panel.CanGoBack());
    EXPECT_FALSE(panel.CurrencyData()->Enabled());
}

TEST_F(ShipViewModels, RateAShipWithoutLoadoutAtAHundred) {
    ShipButtonViewModel model;
    // A bound value of another type, here an int, leaves the loadout null instead of failing.
    model.UpdateData(BoundValue(42));
    EXPECT_EQ(model.Loadout(), nullptr);
    ShipButtonViewModel withLoadout;
    withLoadout.UpdateData(hawk);
    EXPECT_FLOAT_EQ(withLoadout.MinRating(), hawk->LoadoutProperties()->Rating() / 100);
    EXPECT_FLOAT_EQ(withLoadout.MaxRating(), (hawk->LoadoutProperties()->Rating() + 3000) / 100);
    ShipPanelViewModel none;
    none.UpdateData(std::shared_ptr<ShipLoadout>());
    EXPECT_FLOAT_EQ(none.MinRating(), 0) << "nothing refreshes without an item";
}

TEST_F(ShipViewModels, ShowDamageTenfoldAndRatingInHundredsAndResetThePreviewWithTheFittedStats) {
    ShipPropertiesViewModel bars;
    // Works on a copy because PreviewUpgrade writes into the properties it is given. The hawk's
    // own stats must stay as they are to serve as the lower end of the bars.
    ShipProperties upgraded(*hawk->LoadoutProperties());
    hawk->PreviewUpgrade(std::make_shared<Kestrune::ItemReference>(&Get("plate"), 3, 3), 3, upgraded);
    bars.SetProperties(hawk->LoadoutProperties().get());
    bars.SetUpgradedProperties(&upgraded);
    const ShipProperties& fitted = *hawk->LoadoutProperties();
    EXPECT_FLOAT_EQ(bars.DamageRating()->CurrentValue(), fitted.Damage()->Value * 10);
    EXPECT_FLOAT_EQ(bars.OverallRating()->CurrentValue(), fitted.Rating() / 100);
    EXPECT_GT(bars.HealthRating()->UpgradedValue(), bars.HealthRating()->CurrentValue());
    // Setting the fitted stats also resets the upgraded ones to them. SetUpgradedProperties
    // therefore has to come after SetProperties, or the preview is lost.
    bars.SetProperties(&fitted);
    EXPECT_FLOAT_EQ(bars.HealthRating()->UpgradedValue(), bars.HealthRating()->CurrentValue());
}

TEST(OwnedStageViewModel, FillsEachGaugeByItsCountOverSeven) {
    OwnedStageViewModel stage;
    // Each fill is the stage number over 7 plus a fixed 0.008: 7/7 gives 1.008, 0/7 gives 0.008
    // and 2/7 gives about 0.294. The frame is allowed to go past 1.
    stage.SetNumStages(7);
    stage.SetOwnedStage(0);
    stage.SetEquippedStage(2);
    EXPECT_FLOAT_EQ(stage.FrameFillAmount(), 1.008f);
    EXPECT_FLOAT_EQ(stage.FillAmountOwned(), 0.008f);
    EXPECT_FLOAT_EQ(stage.FillAmountEquipped(), 2.0f / 7 + 0.008f);
}

}  // namespace
