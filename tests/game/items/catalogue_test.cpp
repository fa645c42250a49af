/*
 * Checks the item catalogue from lookup to price: how the manager indexes items, owns bundles,
 * unlocks and links variants, and how items work out costs, stage values and texts. Most tests
 * share a small catalogue that is written before the manager wakes; the last one reads the game's
 * own content. Prices come from the fixture's economy: an item's step on its group's curve gives
 * purchase units, which are turned into gems and gold and rounded. Ownership feeds back into
 * prices, so the order of owning and asking matters.
 */
#include "framework/ui/localisation/localization.h"
#include "game/combat/ship_manager.h"
#include "game/items/cosmetic_items.h"
#include "game/items/equipment_items.h"
#include "game/items/ship_item.h"
#include "game/items/ship_loadout.h"
#include "game/items/weapon_item.h"
#include "tests/game/items/catalogue_fixture.h"

namespace {

using Kestrune::Item;
using testing::HasSubstr;

class Catalogue : public CatalogueTest {
protected:
    Catalogue() {
        // The group keys pick the price curves in the economy data, where ammo finds the curve
        // written as Ammo. Paint names a second curve for its variants.
        AddGroups(R"(
            ammo: {m_flags: [Upgradeable]},
            paint: {m_flags: [Customizable], m_variantPremiumGroup: paint_variants},
            turret: {m_flags: [Upgradeable]})");
        AddContent("Data/ItemData/Variants", "{asset: ColorVariant, entries: {red: {m_premium: 2}}}");
        // The bundles form a chain from shells over powder to fuse. The fuse has no group, hence
        // no price, and is the one item here that starts locked. The twin repeats the id of shells
        // to show which of two items a lookup returns.
        AddItems("Ammo", "AmmoItem", R"(
            shells: {m_shortId: shells, m_itemGroup: Data/ItemData/ItemGroups/Groups/ammo, m_premiumBand: 3,
                     m_itemStages: [{}, {health: 40, total_ammo: 2}, {health: 1000}],
                     m_bundledItems: [Data/ItemData/Items/Ammo/powder]},
            powder: {m_shortId: powder, m_itemGroup: Data/ItemData/ItemGroups/Groups/ammo,
                     m_bundledItems: [Data/ItemData/Items/Ammo/fuse]},
            fuse: {m_shortId: fuse, m_itemMode: Unlockable},
            twin: {m_shortId: shells})");
        AddItems("Paint", "SwatchItem", R"(
            white: {m_shortId: white, m_itemGroup: Data/ItemData/ItemGroups/Groups/paint},
            white_red: {m_shortId: white_red, m_itemGroup: Data/ItemData/ItemGroups/Groups/paint,
                        m_paymentMethod: None, m_premiumBand: 2,
                        m_variant: {VariantId: Data/ItemData/Variants/red, SourceItem: Data/ItemData/Items/Paint/white}})");
        AddItems("Turrets", "TurretItem", R"(
            swivel: {m_shortId: swivel, m_itemGroup: Data/ItemData/ItemGroups/Groups/turret,
                     m_itemStages: [{}, {num_cannons: 1}, {num_cannons: 1}, {num_cannons: 1}]})");
    }
};

TEST_F(Catalogue, IndexesItemsByIdAndGroupAndLinksVariants) {
    ItemManager& manager = Manager();
    // All seven records are kept, the twin with its repeated id included. Looking up shells still
    // gives the first of the two.
    EXPECT_EQ(manager.Items().size(), 7u);
    EXPECT_EQ(&Get("shells"), Resources::Load<Item>("Data/ItemData/Items/Ammo/shells"));
    // The id exists but belongs to an AmmoItem, so asking for it as a turret gives null, just like
    // an unknown id.
    EXPECT_EQ(manager.Get<TurretItem>("shells"), nullptr);
    EXPECT_EQ(manager.Get<AmmoItem>("nothing"), nullptr);
    const Kestrune::ItemGroup& paint = Require(manager.GetGroup("PAINT"));
    const std::vector<Ref<Item>> paints = manager.GetItems(paint);
    // A group lists white but not white_red, although both name the group. Variants are reached
    // through the Variations of their source.
    ASSERT_EQ(paints.size(), 1u);
    EXPECT_EQ(paints[0], &Get("white"));
    EXPECT_EQ(Get("white").Variations()->size(), 1u);
    EXPECT_TRUE(Get("white_red").IsVariant());
    EXPECT_FLOAT_EQ(manager.PercentageOwned<AmmoItem>(), 0);
    manager.AddOwnedItem(&Get("fuse"), false);
    // There are four ammunition items, counting the twin, so one owned is 25 percent. Owning
    // powder also brings its bundled fuse, which is owned already, so the share goes to 50 and not
    // 75.
    EXPECT_FLOAT_EQ(manager.PercentageOwned<AmmoItem>(), 25);
    manager.AddOwnedItem(&Get("powder"), false);
    EXPECT_FLOAT_EQ(manager.PercentageOwned<AmmoItem>(), 50);
    EXPECT_EQ(Require(manager.GetGroup("ammo")).Flags(), Kestrune::ItemFlags::Upgradeable);
}

TEST_F(Catalogue, OwningAnItemOwnsItsBundleWithOneSaveRequest) {
    ItemManager& manager = Manager();
    std::string events;
    // The string records the order of the events: + for owned, ! for unlocked and s for a save
    // request.
    manager.OnOwnedItem.Add(this, [&](Item& item) { events += "+" + item.UniqueId(); });
    manager.OnItemUnlocked.Add(this, [&](Item& item) { events += "!" + item.UniqueId(); });
    manager.OnSaveRequest.Add(this, [&](ItemManager&) { events += "s"; });
    EXPECT_TRUE(Get("fuse").Locked());
    manager.AddOwnedItem(&Get("shells"), true);
    // The bundle is walked depth first, each item being reported as owned and then unlocked before
    // the item bundled with it. The save request comes once, after the whole chain, so listeners
    // save the finished state.
    EXPECT_EQ(events,
              "+shells!shells+powder!powder+fuse!fuse"
              "s");
    EXPECT_FALSE(Get("fuse").Locked());
    // The fuse was unlocked by being owned, and that does not mark it as new. UnLockItem below
    // does.
    EXPECT_TRUE(manager.NewlyUnlocked().empty());
    events.clear();
    // Adding an owned item again reports nothing for it or its bundle, but still asks for a save.
    manager.AddOwnedItem(&Get("shells"), true);
    EXPECT_EQ(events, "s");

    manager.UnLockItem("white");
    EXPECT_TRUE(manager.IsNewlyUnlocked(Get("white")));
    EXPECT_TRUE(manager.AnyNewlyUnlocked(Require(manager.GetGroup("paint"))));
    EXPECT_EQ(events,
              "s"
              "s!white");
    // The first call clears the mark and asks for a save. The second finds nothing to change and
    // stays silent, so one s is added.
    manager.SetNewlyUnlocked("white", false);
    manager.SetNewlyUnlocked("white", false);
    EXPECT_EQ(events,
              "ss!white"
              "s");
}

TEST_F(Catalogue, UnlockingEverythingIsSilentAndListsOnlyWhatWasLocked) {
    ItemManager& manager = Manager();
    // Both listeners raise the same counter, so 0 rules out unlock events and save requests alike.
    int events = 0;
    manager.OnItemUnlocked.Add(this, [&](Item&) { ++events; });
    manager.OnSaveRequest.Add(this, [&](ItemManager&) { ++events; });
    manager.UnlockAllItems();
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(Get("fuse").Locked());
    EXPECT_TRUE(manager.NewlyUnlocked().empty());
    // Items of mode Normal were never locked, so they are not listed.
    std::vector<std::string> unlocked;
    for (const Item* item : manager.UnLockedItems()) unlocked.push_back(item->UniqueId());
    EXPECT_EQ(unlocked, std::vector<std::string>{"fuse"});
}

TEST_F(Catalogue, BundlesAndVariantsThatLeadBackAreRefused) {
    // The loops have to be in the content before the manager wakes, because that is when bundles
    // and variants are linked and checked. Items a and b bundle each other, c and d are variants
    // of each other, and e, f and g form a chain without a loop.
    AddItems("Loop", "AmmoItem", R"(
        a: {m_shortId: a, m_bundledItems: [Data/ItemData/Items/Loop/b, Data/ItemData/Items/Ammo/fuse]},
        b: {m_shortId: b, m_bundledItems: [Data/ItemData/Items/Loop/a]},
        c: {m_shortId: c, m_variant: {VariantId: Data/ItemData/Variants/red, SourceItem: Data/ItemData/Items/Loop/d}},
        d: {m_shortId: d, m_variant: {VariantId: Data/ItemData/Variants/red, SourceItem: Data/ItemData/Items/Loop/c}},
        e: {m_shortId: e},
        f: {m_shortId: f, m_variant: {VariantId: Data/ItemData/Variants/red, SourceItem: Data/ItemData/Items/Loop/e}},
        g: {m_shortId: g, m_variant: {VariantId: Data/ItemData/Variants/red, SourceItem: Data/ItemData/Items/Loop/f}})");
    ItemManager& manager = Manager();
    // Each loop is cut once, where it is first found.
    EXPECT_THAT(TakeErrors(),
                testing::ElementsAre(HasSubstr("a: the item's bundle"), HasSubstr("c: the item's variant")));
    // What is left of the bundles is owned, and the chain ends.
    manager.AddOwnedItem(&Get("a"), true);
    // The fuse hangs directly on a, so it is reached even though the loop between a and b was cut.
    EXPECT_TRUE(manager.CheckIfOwned(Get("fuse")));
    // A loop made at run time stops where it closes.
    Get<AmmoItem>("b").AddToBundle(&Get("a"), false);
    // Together with the line above this closes the loop again after the check at waking.
    // AddOwnedItem must therefore stop by itself, or it would go round for ever.
    Get<AmmoItem>("a").AddToBundle(&Get("b"), false);
    manager.AddOwnedItem(&Get("b"), true);
    EXPECT_TRUE(manager.CheckIfOwned(Get("b")));
    // The cut falls on c, where the loop was found, which makes c a plain item. Its partner d
    // keeps its link and stays a variant.
    EXPECT_FALSE(Get("c").IsVariant());
    EXPECT_TRUE(Get("d").IsVariant());
    // A source outside every group, or itself a variant, is still given its variants.
    ASSERT_TRUE(Get("e").Variations());
    ASSERT_EQ(Get("e").Variations()->size(), 1u);
    EXPECT_EQ(Get("e").Variations()->front(), &Get("f"));
    ASSERT_TRUE(Get("f").Variations());
    ASSERT_EQ(Get("f").Variations()->size(), 1u);
    EXPECT_EQ(Get("f").Variations()->front(), &Get("g"));
    EXPECT_TRUE(BaseItem::TiersMatch(Get<AmmoItem>("d").Tier(), ItemTier::Tier1));
}

TEST_F(Catalogue, PurchasesAreStepsOnTheGroupCurveAndStagesAreRatings) {
    // The ammo curve has five steps from 1 to 9 units, which are 1, 3, 5, 7 and 9, so
    // m_premiumBand 3 picks 5. In gold, 3^1.1 is about 3.348, and 5.348 * 500 = 2674.2 is rounded
    // up to 2675.
    auto& shells = Get<AmmoItem>("shells");
    // Step 3 of 1 to 9 units is 5: 5 gems, and (3^1.1 + 2) * 500 gold rounded up.
    EXPECT_EQ(shells.GetCurrencyCost(0), (CurrencyPair{5, 2675}));
    EXPECT_EQ(shells.PrimaryCurrency(), 5);
    // Stage 1 adds 40 rating (the ammunition does not count): 0.4 units, one gem step and 200 gold.
    EXPECT_FLOAT_EQ(shells.GetStageRating(1), 40);
    // Stage 0 stands for the stages taken together: 40 from stage 1 plus 1000 from stage 2.
    EXPECT_FLOAT_EQ(shells.GetStageRating(0), 1040);
    EXPECT_EQ(shells.GetCurrencyCost(1), (CurrencyPair{1, 200}));
    // Stage 2 adds 1000: 10 gems, and (8^1.1 + 2) * 500 = 5924.6 gold rounded up. Beyond the last is the last.
    EXPECT_EQ(shells.GetCurrencyCost(2), (CurrencyPair{10, 5925}));
    EXPECT_EQ(shells.GetCurrencyCost(7), (CurrencyPair{10, 5925}));
    // A group without a curve has no price, which is never kept.
    EXPECT_EQ(Get<AmmoItem>("fuse").GetCurrencyCost(0), (CurrencyPair{-1, -1}));
}

TEST_F(Catalogue, AVariantCostsItsSourceToo_UnlessTheSourceIsOwned) {
    // The source has no premium band and costs the first step of its own curve, 1 gem and 500
    // gold. That is added to the variant's own 4 and 2072, giving 5 and 2572.
    auto& red = Get<SwatchItem>("white_red");
    // Step 2 of the variant curve is 4 units: 4 gems and (2^1.1 + 2) * 500 = 2071.8 gold; the source is 1 and 500.
    EXPECT_EQ(red.GetCurrencyCost(0), (CurrencyPair{5, 2572}));
    Manager().AddOwnedItem(&Get("white"), false);
    EXPECT_EQ(red.GetCurrencyCost(0), (CurrencyPair{4, 2072}));
    // The record stores None, yet the method reads as Both, and Purchasable is false.
    // PaymentMethod alone does not tell whether the item can be bought.
    EXPECT_EQ(red.PaymentMethod(), PremiumType::Both);
    EXPECT_FALSE(red.Purchasable());

    // With a current loadout, it is asked: a held variant of the source counts as owning it.
    Manager().SetOwnedItems({});
    // The manager is already awake and indexed its items without this hull, so the sloop is loaded
    // by its path below and not through Get.
    AddHulls("sloop: {m_shortId: sloop}");
    auto loadout = std::make_shared<ShipLoadout>(Require(Resources::Load<ShipItem>("Data/ItemData/Items/Hulls/sloop")));
    ShipManager::Instance().SetCurrentLoadout(loadout);
    EXPECT_EQ(red.GetCurrencyCost(0), (CurrencyPair{5, 2572}));
    // Nothing is owned in the manager at this point. Holding the red variant is enough to drop the
    // price of white from its cost.
    loadout->EquipItem(red);
    EXPECT_EQ(red.GetCurrencyCost(0), (CurrencyPair{4, 2072}));
}

TEST_F(Catalogue, TurretStagesShareOutOneAndAHalfPurchaseUnits) {
    // Stage i of n gets the total times (i/(n-1))^1.5 less the same term for the stage before. For
    // 3 stages that is 0.5^1.5 = 0.35355 and then 1 - 0.35355 = 0.64645, so the values add up to
    // 100 and later stages cost more.
    const std::vector<float> values = BaseItem::CalculateStageValues(100, 3, 1.5f);
    ASSERT_EQ(values.size(), 3u);
    EXPECT_FLOAT_EQ(values[0], 0);
    EXPECT_NEAR(values[1], 35.3553f, 1e-3);
    EXPECT_NEAR(values[2], 64.6447f, 1e-3);

    // 100 units over 4 stages: 28.868, 52.782 and 68.350 units, to steps of 5 gems.
    auto& swivel = Get<TurretItem>("swivel");
    EXPECT_EQ(swivel.GetCurrencyCost(1).primary, 30);
    EXPECT_EQ(swivel.GetCurrencyCost(2).primary, 55);
    EXPECT_EQ(swivel.GetCurrencyCost(3).primary, 70);
    // The purchase: 100 units, which no band covers.
    EXPECT_EQ(swivel.GetCurrencyCost(0).primary, 100);
}

TEST_F(Catalogue, MatchingTiersAndClasses) {
    EXPECT_TRUE(BaseItem::TiersMatch(ItemTier::Tier3, ItemTier::Any));
    EXPECT_FALSE(BaseItem::TiersMatch(ItemTier::Tier3, ItemTier::Tier4));
    EXPECT_TRUE(BaseItem::ClassMatch(ShipClass::Any, ShipClass::Hawk));
    EXPECT_FALSE(BaseItem::ClassMatch(ShipClass::Swift, ShipClass::Hawk));
    // The shells name no ship class, so they fit any ship. The armour below is tied to the Swift
    // and is refused for another class.
    EXPECT_TRUE(BaseItem::ClassMatch(Get("shells"), ShipClass::Condor));
    auto& armour = CreateAsset<ArmourItem>();
    armour.SetShipClass(ShipClass::Swift);
    EXPECT_FALSE(BaseItem::ClassMatch(armour, ShipClass::Condor));
}

TEST_F(Catalogue, ARecordDefaultsItsTextsToItsName) {
    Item& fuse = Get("fuse");
    // The qualified call skips the override and gives the id held by the record. NameId called
    // without it on a catalogue item gives the text to show, as a later test checks.
    EXPECT_EQ(fuse.Item::NameId(), "fuse");
    EXPECT_EQ(fuse.Item::DescriptionId(), "fuse_desc");
    EXPECT_EQ(fuse.Item::DescriptionId2(), "fuse_desc2");
    // The stage is kept as given, although the fuse has no stages. A reference does not check it
    // against the item.
    auto reference = Kestrune::ItemReference(&fuse, 2, 5);
    EXPECT_EQ(reference.EquippedStage(), 2);
    auto& variant = CreateAsset<ColorVariant>();
    variant.SetLocked(false);
    EXPECT_FALSE(variant.Locked());
    EXPECT_EQ(CreateAsset<Kestrune::ItemGroup>().Flags(), Kestrune::ItemFlags::None);
    Item& normal = CreateAsset<AmmoItem>();
    // Locking has no effect on an item of mode Normal, which goes on answering that it is not
    // locked.
    normal.SetLocked(true);
    EXPECT_FALSE(normal.Locked());
}

TEST_F(Catalogue, AGroupIsNamedFromTheItemGroupsSheetAndAnUntitledOneShowsAsMissing) {
    MountGameContent();
    auto& group = CreateAsset<Kestrune::ItemGroup>();
    group.SetTitle("id_ammo");
    EXPECT_EQ(GameExtensionMethods::LocalizedName(group), "Ammunition");
    // An empty title does not give an empty name but a marker with the sheet's name, which makes
    // the gap visible on screen.
    group.SetTitle("");
    EXPECT_EQ(GameExtensionMethods::LocalizedName(group), "##ItemGroups##");
}

TEST_F(Catalogue, AVariantTakesFromItsSourceOnlyTheTextsItStoresNoIdFor) {
    AddContent("Localization/settings", "{asset: LocalizationSettings, SupportedLanguages: [EN]}");
    AddContent("Localization/translations_EN",
               "{asset: Localization, m_sheets: [m_sheetName: paint], m_sheetFolder: Sheets}");
    // The sheet does have a text for sea_gold, under the id its name would give. Since that item
    // stores no name id, it must still show the name of its source.
    AddContent("Sheets/paint", R"(
        asset: TextSheet
        white: {EN: White}
        sea: {EN: Sea}
        sea_desc: {EN: A deep blue}
        sea_desc2: {EN: It fades in the sun}
        sea_red: {EN: Sea and Red}
        sea_red_desc: {EN: A deep blue with a red trim}
        sea_red_desc2: {EN: The red holds}
        sea_gold: {EN: Sea and Gold})");
    // The red's ids as stored are the very ones its name would give; the gold stores none.
    AddItems("Tints", "SwatchItem", R"(
        sea: {m_shortId: sea, m_itemGroup: Data/ItemData/ItemGroups/Groups/paint, m_descriptionId: sea_desc,
              m_descriptionId2: sea_desc2},
        sea_red: {m_shortId: sea_red, m_itemGroup: Data/ItemData/ItemGroups/Groups/paint, m_nameId: sea_red,
                  m_descriptionId: sea_red_desc, m_descriptionId2: sea_red_desc2,
                  m_variant: {VariantId: Data/ItemData/Variants/red, SourceItem: Data/ItemData/Items/Tints/sea}},
        sea_gold: {m_shortId: sea_gold, m_itemGroup: Data/ItemData/ItemGroups/Groups/paint,
                   m_variant: {VariantId: Data/ItemData/Variants/red, SourceItem: Data/ItemData/Items/Tints/sea}})");
    // White has no description on the sheet and no source to take one from, so it shows empty text
    // and not a missing marker. The gold takes all three texts from sea, while the red keeps its
    // own.
    const struct {
        std::string_view item, name, description, description2;
    } cases[] = {
        {"Paint/white", "White", "", ""},
        {"Tints/sea", "Sea", "A deep blue", "It fades in the sun"},
        {"Tints/sea_gold", "Sea", "A deep blue", "It fades in the sun"},
        {"Tints/sea_red", "Sea and Red", "A deep blue with a red trim", "The red holds"},
    };
    for (const auto& each : cases) {
        const auto& item = Require(Resources::Load<BaseItem>(Format("Data/ItemData/Items/{0}", each.item)));
        EXPECT_EQ(item.NameId(), each.name) << each.item;
        EXPECT_EQ(item.DescriptionId(), each.description) << each.item;
        EXPECT_EQ(item.DescriptionId2(), each.description2) << each.item;
    }
}

/// The shop as it ships.
class ShippedCatalogue : public WorldTest {
protected:
    ShippedCatalogue() {
        MountGameContent();
        // The last test compares an English text word for word, so the language is fixed here and
        // does not depend on the surroundings.
        Kestrune::Localization::SetLanguage(Kestrune::Language::Code::EN);
    }
};

TEST_F(ShippedCatalogue, AnAuthoredDescriptionCountsEvenWhenItIsTheNamesDefault) {
    for (const char* name : {"chain_shot", "grape_shot", "fire_bomb", "cannister_shot", "bar_shot", "bar_angel",
                             "chain_angel", "rocket", "rocket_volley"}) {
        const auto& weapon = Require(Resources::Load<WeaponItem>(Format("Data/ItemData/Items/Weapons/{0}", name)));
        // The stored id equals the one the name would give by default, so comparing the two can't
        // show whether a description was authored. The next line checks that the text is found all
        // the same.
        EXPECT_EQ(weapon.Item::DescriptionId(), Format("{0}_desc", name)) << "as authored";
        // A # would come from the marker shown for a missing text, so both an empty description
        // and an unresolved one fail here.
        EXPECT_THAT(weapon.DescriptionId(), testing::Not(testing::AnyOf(testing::IsEmpty(), HasSubstr("#")))) << name;
    }
    EXPECT_EQ(
        Require(Resources::Load<WeaponItem>("Data/ItemData/Items/Weapons/fire_bomb")).DescriptionId(),
        "A burning shell with a wide blast, aimed through the spyglass: keep your finger down and steer the glass "
        "onto the target until it closes in, then let go.");
}

}  // namespace
