/*
 * Checks how a faction draws an enemy ship from its pools of classes, paints, sails and cabins,
 * and how the ship's stats follow from a rating. The draws come from the shared random generator,
 * so a test seeds it right before each CreateShip that it wants to repeat. Describe turns a ship
 * into one line of text, which lets two separate objects be compared by content. The last tests
 * cover the item that stands for a faction and the naming of cabins.
 */
#include "game/items/faction.h"

#include "game/items/property_names.h"
#include "game/items/ship_item.h"
#include "tests/game/items/catalogue_fixture.h"

namespace {

using Kestrune::Item;

class Factions : public CatalogueTest {
protected:
    // Some entries are meant not to fit: gold is of Tier5 while the faction gilded is of Tier3,
    // and the two cabins serve Condor and Swift but not Hawk. In the bundle of kraken the pattern
    // stands before the sail, so taking the first entry would give the wrong answer below.
    Factions() {
        AddItems("Paint", "SwatchItem",
                 "red: {m_shortId: red}, blue: {m_shortId: blue}, gold: {m_shortId: gold, m_tier: Tier5}");
        AddItems("Sails", "SailItem", "skull: {m_shortId: skull}, moon: {m_shortId: moon}");
        AddItems("Patterns", "PatternItem", "stripes: {m_shortId: stripes}");
        AddItems("Cabins", "CabinItem", R"(
            cabin01: {m_shortId: cabin01, m_shipClass: Condor}, cabin12: {m_shortId: cabin12, m_shipClass: Swift})");
        AddItems("Factions", "FactionItem", R"(
            kraken: {m_shortId: kraken, m_bundledItems: [Data/ItemData/Items/Patterns/stripes,
                                                         Data/ItemData/Items/Sails/moon]})");
        AddContent("Data/Factions", R"(
            asset: Faction
            entries:
              kraken:
                Tier: Tier3
                Item: Data/ItemData/Items/Factions/kraken
                classes: [Hawk, Swift, Condor]
                swatches: [Data/ItemData/Items/Paint/red, Data/ItemData/Items/Paint/blue]
                sails: [Data/ItemData/Items/Sails/skull, Data/ItemData/Items/Sails/moon]
                cabins: [Data/ItemData/Items/Cabins/cabin01, Data/ItemData/Items/Cabins/cabin12]
              gilded:
                Tier: Tier3
                classes: [Hawk]
                swatches: [Data/ItemData/Items/Paint/gold]
                sails: [Data/ItemData/Items/Sails/skull, Data/ItemData/Items/Sails/moon]
              plain:
                Tier: Tier3
                classes: [Hawk]
                sails: [Data/ItemData/Items/Sails/skull, Data/ItemData/Items/Sails/moon]
              none: {Tier: Tier3}
        )");
    }
    static Faction& Of(std::string_view name) {
        return Require(Resources::Load<Faction>(Format("Data/Factions/{0}", name)));
    }

    /// Class, stats and dress, as one line.
    static std::string Describe(const ShipItem& ship) {
        const ShipProperties& stats = *ship.Properties();
        std::string dress;
        // Follows the order of the bundle, so two ships with the same items in another order do
        // not compare equal.
        for (const auto& reference : ship.BundledItems()) dress += " " + reference->GetItem()->UniqueId();
        return Format("{0} {1} {2} {3} {4} {5} {6} {7} {8}:{9}", EnumName(ship.ShipClass()), stats.Health()->Value,
                      stats.Damage()->Value, stats.ReloadTime()->Value, stats.RoundSize()->Value,
                      stats.TotalAmmo()->Value, stats.MaxShotDistance()->Value, stats.MaxShotElevation()->Value,
                      ship.ShipModel.ResourcePath(), dress);
    }
};

TEST_F(Factions, ASeededCaptainGetsTheSameShipEveryTime) {
    Random().Seed(1234);
    const ShipItem& first = Require(Of("kraken").CreateShip());
    // Seeded again because the first ship moved the generator on.
    Random().Seed(1234);
    const ShipItem& second = Require(Of("kraken").CreateShip());
    // Each call makes a new ship, even when the draws are the same.
    EXPECT_NE(&first, &second);
    EXPECT_EQ(Describe(first), Describe(second));
    EXPECT_TRUE(first.EnemyShip());
    EXPECT_FALSE(first.Purchasable());
    EXPECT_EQ(first.Tier(), ItemTier::Tier3);
    // Tier 3 rates 18000 to 24000; its ships fire 5 rounds, 100 in all, up to 250 at 45 degrees.
    const float rating = first.Properties()->Rating();
    // One unit of slack at either end, since the rating is worked out again from stats held as
    // floats.
    EXPECT_THAT(rating, testing::AllOf(testing::Ge(17999.0f), testing::Le(24001.0f)));
    EXPECT_THAT(Describe(first), testing::HasSubstr(" 5 100 250 45 Prefabs/Items/Ships/MW_"));
}

TEST_F(Factions, APoolWithNothingThatFitsDrawsNothing) {
    // The gilded paint is of another tier: the sail is drawn as if the faction had no paints.
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        // Both factions have the same tier, class and sails. If the paints that do not fit still
        // used up a draw, the generator would be one number ahead at the sail. With two sails the
        // results could agree by chance, hence several seeds.
        Random().Seed(seed);
        const std::string gilded = Describe(Require(Of("gilded").CreateShip()));
        Random().Seed(seed);
        EXPECT_EQ(gilded, Describe(Require(Of("plain").CreateShip())));
    }
    // This faction has a tier and no classes, so there is no ship to make, and the result is null.
    EXPECT_EQ(Of("none").CreateShip(), nullptr);
}

TEST_F(Factions, StatsFollowTheRatingOverAFightOf25Seconds) {
    ShipProperties stats;
    // The rating is health times damage per second, and the health lasts 25 seconds against that
    // damage. For 10000 this gives 500 health and 20 damage a second, and with a reload of 1
    // second, 20 a shot.
    PropertyUtils::Calculate(stats, 10000, 25, 1);
    EXPECT_FLOAT_EQ(stats.Health()->Value, 500);
    EXPECT_FLOAT_EQ(stats.Damage()->Value, 20);
    EXPECT_FLOAT_EQ(stats.Rating(), 10000);
    PropertyUtils::Calculate(stats, 22000, 25, 0.6f);
    EXPECT_FLOAT_EQ(stats.Rating(), 22000);
    // Still three after two calculations: the second one overwrites the values and does not add to
    // them.
    EXPECT_EQ(stats.Values().size(), 3u);
}

TEST_F(Factions, TheFactionItemShowsASailBeforeAPattern) {
    auto& item = Get<FactionItem>("kraken");
    EXPECT_EQ(item.SelectRepresentitiveItem(), &Get("moon"));
    // Takes the sail out of the live bundle, which leaves the pattern as the best choice.
    item.BundledItems().erase(item.BundledItems().begin() + 1);
    EXPECT_EQ(item.SelectRepresentitiveItem(), &Get("stripes"));

    Faction& faction = Of("plain");
    // AddItem sorts by the kind of the item and ignores one that is already there. The faction
    // began without paints or patterns, and its two sails stay as they were.
    faction.AddItem(Get("red"));
    faction.AddItem(Get("red"));
    faction.AddItem(Get("stripes"));
    EXPECT_EQ(faction.swatches.size(), 1u);
    EXPECT_EQ(faction.patterns.size(), 1u);
    EXPECT_EQ(faction.sails.size(), 2u);
}

TEST_F(Factions, ACabinNamesItsNumber) {
    // The space in the expected ending matters: it makes sure that cabin01 reads as 1 and not as
    // 01.
    EXPECT_THAT(Get<CabinItem>("cabin12").NameId(), testing::EndsWith(" 12"));
    EXPECT_THAT(Get<CabinItem>("cabin01").NameId(), testing::EndsWith(" 1"));
}

}  // namespace
