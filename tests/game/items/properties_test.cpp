/*
 * Checks how ship stats are named, stored, upgraded and summed from item stages. Ids come from a
 * hash of the name; values with a base and a current number sit in sets that are searched by id,
 * and a manager answers from a lookup it builds over such a set. A ship's rating is its health
 * times its damage per second, and the upgrade tests are worked out backwards from that product.
 * The last tests follow equipped item stages into rating sums and then through `Apply` into the
 * ship's current values.
 */
#include "game/items/equipment_items.h"
#include "game/items/property_names.h"
#include "game/items/ship_properties.h"
#include "tests/game/items/catalogue_fixture.h"

namespace {

using Kestrune::ItemReference;
using Kestrune::PropertyValue;
using Kestrune::PropertyValueSet;

using Properties = CatalogueTest;

// Makes a new object on each call, which lets the tests tell a kept object from a replaced one by
// comparing pointers.
std::shared_ptr<PropertyValue> Value(std::string_view name, float value) {
    return std::make_shared<PropertyValue>(PropertyNames::Id(name), value);
}

/// Health 100, damage 10 and reload time 2: 5 a second, rated 500; with the stats that `Apply` adds to.
ShipProperties Ship(float health = 100, float damage = 10, float reload = 2) {
    ShipProperties ship;
    for (const auto& [name, value] : std::vector<std::pair<std::string_view, float>>{{"health", health},
                                                                                     {"damage", damage},
                                                                                     {"reload_time", reload},
                                                                                     {"round_size", 1},
                                                                                     {"num_cannons", 1},
                                                                                     {"blast_radius", 1},
                                                                                     {"shot_distance", 100},
                                                                                     {"shot_elevation", 10},
                                                                                     {"turret_speed", 10}}) {
        ship.AddValue(Value(name, value));
    }
    return ship;
}

// The hash runs h = h * 31 + unit from zero. For abc that is 97 * 961 + 98 * 31 + 99 = 96354, and
// a name with no units leaves 0.
TEST_F(Properties, NamesHashAsTheirUtf16Units) {
    EXPECT_EQ(Kestrune::NameHash("abc"), 96354);
    EXPECT_EQ(Kestrune::NameHash(""), 0);
    // Wraps at 32 bits, and a character beyond the first plane counts as two units.
    EXPECT_EQ(PropertyNames::c_health, -1221262756);
    EXPECT_EQ(PropertyNames::c_secondary_currency, 1629688444);
    // Four UTF-8 bytes become two units here, the first times 31 plus the second; the two bytes on
    // the next line become a single unit, which is then its own hash. Hashing the raw bytes would
    // give other ids.
    EXPECT_EQ(Kestrune::NameHash("\xF0\x9F\x98\x80"), 0xD83D * 31 + 0xDE00);
    EXPECT_EQ(Kestrune::NameHash("\xC3\xA9"), 0xE9);
    EXPECT_TRUE(*PropertyNames::Id("health") == PropertyNames::c_health);
    EXPECT_FALSE(*PropertyNames::Id("health") == PropertyNames::c_damage);
}

TEST_F(Properties, ASetFindsTheSameValuesBeforeAndAfterItsTableIsBuilt) {
    PropertyValueSet set;
    set.AddValue(Value("health", 40));
    set.AddValue(Value("damage", 3));
    PropertyValue* health = set[PropertyNames::c_health];
    ASSERT_TRUE(health);
    set.Initialise();
    EXPECT_EQ(set[PropertyNames::c_health], health);
    EXPECT_EQ(set[PropertyNames::c_turret_speed], nullptr);

    // A held id keeps its object and takes the new base value as both values.
    health->Value = 99;
    // The set takes the number out of `again` and not the object: 99 gives way to 7 in the value
    // already held, and the count stays at two instead of gaining a duplicate.
    const auto again = Value("health", 7);
    set.AddValue(again);
    EXPECT_EQ(set[PropertyNames::c_health], health);
    EXPECT_EQ(health->BaseValue, 7);
    EXPECT_EQ(health->Value, 7);
    EXPECT_EQ(set.Values().size(), 2u);
    // A new id is found at once through the built table.
    set.AddValue(Value("turret_speed", 90));
    EXPECT_EQ(Require(set[PropertyNames::c_turret_speed]).Value, 90);

    // `Clone` copies the values themselves and not just the pointers, so a base of 1 written to
    // the copy leaves the original damage at 3.
    const std::shared_ptr<PropertyValueSet> copy = set.Clone();
    (*copy)[PropertyNames::c_damage]->Value = 50;
    copy->Reset();
    (*copy)[PropertyNames::c_damage]->BaseValue = 1;
    EXPECT_EQ(set[PropertyNames::c_damage]->BaseValue, 3);
    EXPECT_NE((*copy)[PropertyNames::c_damage], set[PropertyNames::c_damage]);
}

// An absolute upgrade counts from the base, so 10 plus 5 is still 15 when repeated; a relative one
// counts from the current value, so 15 goes to 20 and then 25. `Reset` drops both and returns to
// the base of 10.
TEST_F(Properties, UpgradesOnAValueAreAbsoluteOrRelative) {
    PropertyValue value(PropertyNames::healthId(), 10);
    value.AbsoluteUpgrade(5);
    EXPECT_EQ(value.AbsoluteUpgrade(5), 15);
    value.RelativeUpgrade(5);
    EXPECT_EQ(value.RelativeUpgrade(5), 25);
    value.Reset();
    EXPECT_EQ(value.Value, 10);
}

// The manager's lookup is built when a set is handed over. Damage added to the set afterwards
// stays unknown to the manager until the same set is handed over again.
TEST_F(Properties, AManagerAnswersFromTheTableItBuilt) {
    auto& manager = Spawn<Kestrune::PropertyValueManager>("components: [PropertyValueManager]");
    int changes = 0;
    manager.OnPropertyValueSetChanged.Add(this, [&](Kestrune::PropertyValueManager&) { ++changes; });
    auto set = std::make_shared<PropertyValueSet>();
    set->AddValue(Value("health", 40));
    manager.SetPropertySet(set);
    set->AddValue(Value("damage", 3));
    EXPECT_EQ(Require(manager[PropertyNames::c_health]).Value, 40);
    EXPECT_EQ(manager[PropertyNames::c_damage], nullptr);
    // The lookup fixes which ids are known, but the value objects are shared with the set, so a
    // write through the manager shows up in both.
    manager[PropertyNames::c_health]->Value = 41;
    EXPECT_EQ((*set)[PropertyNames::c_health]->Value, 41);
    manager.SetPropertySet(set);
    EXPECT_EQ(Require(manager[PropertyNames::c_damage]).Value, 3);
    // Handing over the same set a second time still raises the event, because the known ids may
    // have changed even though the pointer has not.
    EXPECT_EQ(changes, 2);
}

// Rating is health times damage over reload time: 100 * 10 / 2 = 500. To gain 100 with the other
// two unchanged, health must reach 600 / 5 = 120, which is 20 percent more.
TEST_F(Properties, EachUpgradeRaisesTheRatingByExactlyItsAmount) {
    ShipProperties ship = Ship();
    EXPECT_FLOAT_EQ(ship.Dps(), 5);
    EXPECT_FLOAT_EQ(ship.Rating(), 500);
    EXPECT_FLOAT_EQ(ship.CalculateHealthIncreasePercentage(100), 20);
    EXPECT_FLOAT_EQ(ship.CalculateDamageIncreasePercentage(100), 20);
    // Reload time divides, so a higher rating needs a shorter time: 100 * 10 / 600 = 1.6667
    // seconds, a sixth less. That is why the result is negative.
    EXPECT_NEAR(ship.CalculateReloadTimeIncreasePercentage(100), -16.6667f, 1e-4);
    // Working out the percentages must leave the ship as it was.
    EXPECT_FLOAT_EQ(ship.Rating(), 500);

    // Each upgrade gets a ship of its own, since a second one on the same ship would start from
    // 600 and need other numbers.
    ShipProperties health = Ship();
    health.UpgradeHealth(100);
    EXPECT_FLOAT_EQ(health.Health()->Value, 120);
    ShipProperties damage = Ship();
    damage.UpgradeDamage(100);
    EXPECT_FLOAT_EQ(damage.Damage()->Value, 12);
    ShipProperties reload = Ship();
    reload.UpgradeReloadTime(100);
    EXPECT_FLOAT_EQ(reload.ReloadTime()->Value, 1000.0f / 600);
    for (const ShipProperties* upgraded : {&health, &damage, &reload}) EXPECT_FLOAT_EQ(upgraded->Rating(), 600);
    // The base rating comes from the base values, which an upgrade leaves alone.
    EXPECT_FLOAT_EQ(reload.BaseRating(), 500);
}

// The shown number is the rating over 100, rounded up: 34001 gives 341, and so does 34100, which
// is already a whole number of hundreds. Rounding to the nearest would give 340 for 34001.
TEST_F(Properties, TheShownRatingIsInHundredsRoundedUpSoThatAnyPartOfAHundredCounts) {
    const struct {
        float rating;
        int shown;
    } cases[] = {{0, 0}, {250.5f, 3}, {34001, 341}, {34049, 341}, {34050, 341}, {34100, 341}, {18000, 180}};
    for (const auto& c : cases) EXPECT_EQ(ShipProperties::ShownRating(c.rating), c.shown) << c.rating;
    ShipProperties ship = Ship();
    ship.UpgradeHealth(0.5f);
    EXPECT_EQ(ship.ShownRating(), 6) << "500.5 shows as 6, as the bar and the panel both show it";
}

class StageSums : public CatalogueTest {
protected:
    StageSums() {
        AddItems("Ammo", "AmmoItem", R"(
            shells: {m_shortId: shells, m_itemStages: [{round_size: 4}, {round_size: 2, damage: 100}, {health: 50},
                                                       {num_cannons: 3}, {turret_speed: 5}]},
            grape: {m_shortId: grape, m_itemStages: [{round_size: 2}, {reload_time: 30}, {blast_radius: 2}]})");
    }
    std::shared_ptr<ItemReference> Reference(std::string_view id, int equipped) {
        auto reference = std::make_shared<ItemReference>(&Get(id), 9, equipped);
        return reference;
    }
};

// Stages from 0 up to and including the equipped one count. At 2 and 1 the rounds are 4 + 2 from
// the shells and 2 from the grape, which makes 8 from 3 stages. An equipped stage of 9 takes in
// the whole list, and -1 takes nothing, leaving just the grape's 2.
TEST_F(StageSums, CountStagesUpToTheEquippedOneAndNeverBeyondTheLast) {
    struct Case {
        int shells, grape;
        UpgradeValues sums;
    };
    auto sums = [](float health, float damage, float rounds, float reload, int quantity, int cannons, float blast,
                   float turret) {
        UpgradeValues values;
        values.HealthRating = health;
        values.DamageRating = damage;
        values.RoundSizeRating = rounds;
        values.ReloadTimeRating = reload;
        values.RoundSizeQuantity = quantity;
        values.NumCannons = cannons;
        values.BlastRadius = blast;
        values.TurretSpeed = turret;
        return values;
    };
    // The third case expects 1 cannon although the stage says `num_cannons: 3`: this sum counts
    // the stages that carry the stat, while blast radius and turret speed go in by amount, 2 and
    // 5.
    for (const Case& c : {Case{0, 0, sums(0, 0, 6, 0, 2, 0, 0, 0)}, Case{2, 1, sums(50, 100, 8, 30, 3, 0, 0, 0)},
                          Case{9, 9, sums(50, 100, 8, 30, 3, 1, 2, 5)}, Case{-1, 0, sums(0, 0, 2, 0, 1, 0, 0, 0)}}) {
        // The null entry in the list must be skipped and add nothing.
        const UpgradeValues values({Reference("shells", c.shells), Reference("grape", c.grape), nullptr});
        EXPECT_EQ(values.HealthRating, c.sums.HealthRating) << c.shells;
        EXPECT_EQ(values.DamageRating, c.sums.DamageRating) << c.shells;
        EXPECT_EQ(values.RoundSizeRating, c.sums.RoundSizeRating) << c.shells;
        EXPECT_EQ(values.ReloadTimeRating, c.sums.ReloadTimeRating) << c.shells;
        EXPECT_EQ(values.RoundSizeQuantity, c.sums.RoundSizeQuantity) << c.shells;
        EXPECT_EQ(values.NumCannons, c.sums.NumCannons) << c.shells;
        EXPECT_EQ(values.BlastRadius, c.sums.BlastRadius) << c.shells;
        EXPECT_EQ(values.TurretSpeed, c.sums.TurretSpeed) << c.shells;
    }
}

TEST_F(StageSums, ApplyStartsFromTheBaseValuesEveryTime) {
    ShipProperties ship = Ship();
    int updates = 0;
    ship.OnPropertiesUpdated.Add(this, [&](ShipProperties&) { ++updates; });
    // With no items the ship comes out at its base rating, and the update event is still raised:
    // this is the first of the three counted at the end.
    ship.Apply({});
    EXPECT_FLOAT_EQ(ship.Rating(), 500);
    // Stages 0 and 1 of the shells: two and four rounds, 106 rating through damage.
    const std::vector<std::shared_ptr<ItemReference>> items{Reference("shells", 1)};
    // Runs twice with the same items: if the second pass built on the first, the rating would
    // climb to 712 instead of staying at 606.
    for (int i = 0; i < 2; ++i) {
        ship.Apply(items);
        EXPECT_FLOAT_EQ(ship.Rating(), 606);
        // Round size grows by one for each stage with rounds, from 1 to 3. Damage carries the
        // whole gain of 106, its own 100 and 6 from the rounds: 606 * 2 / 100 = 12.12 at health
        // 100 and reload 2.
        EXPECT_FLOAT_EQ(ship.RoundSize()->Value, 3);
        EXPECT_FLOAT_EQ(ship.Damage()->Value, 606.0f * 2 / 100);
        EXPECT_FLOAT_EQ(ship.Ratings().RoundSizeRating, 6);
    }
    EXPECT_EQ(updates, 3);
}

}  // namespace
