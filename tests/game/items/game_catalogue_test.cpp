/*
 * Holds the game's own catalogue to its balance and builds ships from it. Each fixture mounts the
 * real content in its constructor, and the tests walk through the hulls, shop items, factions and
 * captains found there. Several tests count what they visit and compare the total, as a loop over
 * an empty or half loaded catalogue would otherwise pass. Adding a hull, a faction or a captain
 * therefore means changing these totals. The last fixture reads the pixels of a baked paint.
 */
#include "engine/render/material.h"
#include "framework/core/game_object_groups.h"
#include "game/combat/captain.h"
#include "game/combat/damage/explosions.h"
#include "game/combat/ship.h"
#include "game/combat/ships/ship_model_info.h"
#include "game/combat/ships/ship_zones.h"
#include "game/items/cosmetic_items.h"
#include "game/items/faction.h"
#include "game/items/item_manager.h"
#include "game/items/ship_item.h"
#include "game/items/ship_loadout.h"
#include "tests/support/picture_test.h"
#include "tests/support/world_test.h"

namespace {

class GameCatalogueBalance : public WorldTest {
protected:
    GameCatalogueBalance() { MountGameContent(); }
    static ItemManager& Manager() { return ItemManager::Instance(); }
};

TEST_F(GameCatalogueBalance, EachTiersHullIsRatedForItsTierAndUpgradesAdd6000) {
    int hulls = 0;
    for (Kestrune::Item* item : Manager().Items()) {
        auto* hull = Cast<ShipItem>(item);
        if (!hull) continue;
        ++hulls;
        // Tiers count from 1, and each adds 4000: Tier1 is 10000 and Tier3 is 18000.
        const float tierRating = 10000.0f + 4000.0f * (static_cast<int>(hull->Tier()) - 1);
        ShipLoadout loadout(*hull);
        EXPECT_NEAR(loadout.LoadoutProperties()->Rating(), tierRating, 20) << hull->Name();
        // A copy, because the preview writes into the properties it is given and the loadout's own
        // must stay as they are.
        ShipProperties preview(*loadout.LoadoutProperties());
        // The best stages of the fitted items together are worth 6000, which is the width of a
        // tier's band.
        EXPECT_NEAR(loadout.PreviewMaxProperties(preview), tierRating + 6000, 20) << hull->Name();
        // A hull has to bring a full set of eight fitted items, or a new ship would start with an
        // empty place.
        EXPECT_EQ(loadout.EquippedItems().size(), 8u) << hull->Name();
    }
    EXPECT_EQ(hulls, 8);
    EXPECT_NEAR(ShipLoadout(Require(Manager().Get<ShipItem>("DefaultShip"))).LoadoutProperties()->Health()->Value, 469,
                1);
}

TEST_F(GameCatalogueBalance, EverythingForSaleHasAPriceAtEveryStage) {
    for (Kestrune::Item* item : Manager().Items()) {
        auto* shopItem = Cast<BaseItem>(item);
        if (!shopItem || !shopItem->Purchasable()) continue;
        // An item without stages still has a price, so stage 0 is asked for at least once.
        for (int stage = 0; stage < std::max(shopItem->StageCount(), 1); ++stage) {
            const CurrencyPair price = shopItem->GetCurrencyCost(stage);
            // A group without a curve is priced at -1, so this finds missing curves as well as
            // prices of nothing.
            EXPECT_GT(price.primary, 0) << item->Name() << " " << stage;
            EXPECT_GT(price.secondary, 0) << item->Name() << " " << stage;
        }
    }
}

TEST_F(GameCatalogueBalance, EveryFactionMakesTheSameShipFromTheSameSeedWithinItsBand) {
    int factions = 0;
    for (const Faction* faction : Resources::LoadAll<Faction>("Data/Factions")) {
        ++factions;
        Random().Seed(99);
        const ShipItem& first = Require(faction->CreateShip());
        Random().Seed(99);
        const ShipItem& second = Require(faction->CreateShip());
        EXPECT_EQ(first.ShipClass(), second.ShipClass());
        // Compared exactly, without a tolerance: the same seed leads through the same arithmetic.
        EXPECT_EQ(first.Properties()->Health()->Value, second.Properties()->Health()->Value);
        EXPECT_EQ(first.Properties()->ReloadTime()->Value, second.Properties()->ReloadTime()->Value);
        // Stops the test when the sizes differ, since the loop indexes both bundles by one count.
        ASSERT_EQ(first.BundledItems().size(), second.BundledItems().size());
        for (std::size_t i = 0; i < first.BundledItems().size(); ++i) {
            // Compares addresses: both ships must refer to the same catalogue item.
            EXPECT_EQ(first.BundledItems()[i]->GetItem(), second.BundledItems()[i]->GetItem());
        }
        const float base = 10000.0f + 4000.0f * (static_cast<int>(faction->Tier) - 1);
        // The band runs from the tier's base to 6000 above it, with one unit of slack for float
        // rounding.
        EXPECT_THAT(first.Properties()->Rating(), testing::AllOf(testing::Ge(base - 1), testing::Le(base + 6001)));
        EXPECT_FALSE(first.BundledItems().empty());
    }
    EXPECT_EQ(factions, 9);
}

}  // namespace

namespace {

TEST_F(GameCatalogueBalance, EveryHullBuildsAWholeShipThatSinksComesBackWholeAndBakesItsPaint) {
    for (Kestrune::Item* item : Manager().Items()) {
        auto* hull = Cast<ShipItem>(item);
        if (!hull) continue;
        ShipLoadout loadout(*hull);
        Ship& ship = Require(loadout.BuildShip(false));
        Step();
        ShipModelInfo& model = Require(ship.ShipModel());
        EXPECT_EQ(CountOf(model.ExplosionSets()), 7) << hull->Name();
        EXPECT_EQ(Require(model.Armour()).SelectedIndex(), 0) << hull->Name();
        EXPECT_FALSE(Require(ship.Zones()).GetGameObject().ActiveSelf()) << hull->Name();
        // Taken once and kept through sinking, reset and baking. The checks after BakeMaterial
        // read this same object, so the baking has to change the ship's material in place.
        Material& paint = Require(ship.MaterialInstance());
        EXPECT_EQ(paint.GetColor("_ShipColor0"), Require(loadout.GetEquipped<SwatchItem>()).Color0) << hull->Name();

        ship.SinkShip();
        // Gives the sinking time to set off the first explosion set. Later sets may still be
        // waiting, so only the first is asked.
        Step(30);
        EXPECT_TRUE(model.ExplosionSets()[0]->Exploded());
        ship.Reset();
        Step();
        // After the reset each set must be ready to go off again, not just the first.
        for (const Ref<ExplosionTriggerSet>& set : model.ExplosionSets()) EXPECT_FALSE(set->Exploded()) << hull->Name();
        EXPECT_FALSE(ship.Destroyed());

        ship.BakeMaterial();
        EXPECT_EQ(paint.GetShader(), Resources::Load<Shader>("Shaders/HullBaked")) << hull->Name();
        EXPECT_EQ(Require(paint.MainTexture()).Width(), 256);
        EXPECT_EQ(Require(paint.GetTexture("_PatternTex")).Height(), 64);
        // Removes the ship, and the step after it lets that take effect before the next hull is
        // built.
        Destroy(&ship.GetGameObject());
        Step();
    }
}

}  // namespace

namespace {

TEST_F(GameCatalogueBalance, EveryFactionsCaptainsSailAShipOfItsClasses) {
    int captains = 0;
    for (const Faction* faction : Resources::LoadAll<Faction>("Data/Factions")) {
        // Two captains for each of the nine factions make the 18 expected at the end.
        EXPECT_EQ(faction->Captains().size(), 2u) << faction->Name();
        for (Captain* captain : faction->Captains()) {
            ++captains;
            Ship& ship = Require(captain->BuildShip(12000.0f));
            EXPECT_EQ(ship.GetGameObject().Name(), captain->nameId);
            EXPECT_TRUE(Contains(faction->classes, ship.ShipClass())) << captain->Name();
            // Builds the captain's ship a second time without any seeding here: the class belongs
            // to the captain and does not change from one build to the next.
            EXPECT_EQ(Require(captain->BuildShip(12000.0f)).ShipClass(), ship.ShipClass()) << captain->Name();
        }
    }
    EXPECT_EQ(captains, 18);
}

}  // namespace

namespace {

class BakedPaint : public PictureTest {
protected:
    BakedPaint() { MountGameContent(); }
};

TEST_F(BakedPaint, TheBakedSheetHoldsEachColumnOfThePaint) {
    ShipLoadout loadout(Require(ItemManager::Instance().Get<ShipItem>("DefaultShip")));
    Ship& ship = Require(loadout.BuildShip(true));
    ship.BakeMaterial();
    const Texture& paint = Require(Require(ship.MaterialInstance()).MainTexture());
    const SwatchItem& oak = Require(loadout.GetEquipped<SwatchItem>());
    // Twelve sixteenths of topsides, then a sixteenth each of bulwarks, waterline, wales and carving.
    const std::pair<float, Color> columns[] = {
        {6, oak.Color0}, {12.5f, oak.Color1}, {13.5f, oak.Color2}, {14.5f, oak.Trim0}, {15.5f, oak.Trim1}};
    for (const auto& [column, color] : columns) {
        // The columns are given in sixteenths of the width, and the halves aim at the middle of a
        // narrow one, away from its neighbours. On a sheet of 256 pixels, 12.5 is pixel 200, in
        // the middle of the sixteenth that starts at 192.
        const int x = static_cast<int>(column / 16 * static_cast<float>(paint.Width()));
        EXPECT_THAT(paint.Pixels().At(x, paint.Height() / 2).ToColor(), LooksLike(color)) << column;
    }
}

}  // namespace
