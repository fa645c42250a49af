/*
 * Checks how a battle's tallies are built and added together. One test fills ValuesData from
 * objects that carry named stats, the other totals the fields of BonusData. Both then add two
 * tallies, and the expected numbers show which fields add up, which are merged and which are
 * dropped.
 */
#include "game/battle/objectives/bonus_data.h"
#include "game/battle/objectives/values_data.h"
#include "game/items/economy_data.h"
#include "game/items/property_names.h"
#include "tests/support/world_test.h"

namespace {

class ObjectiveValuesTest : public WorldTest {
protected:
    ObjectiveValuesTest() { MountGameContent(); }

    // Spawns an object with just the listed stats, so one left out, such as health on the buoy, is
    // missing rather than zero; the buoy is then not counted as a destructable.
    Kestrune::PropertyValueManager& Holder(std::initializer_list<std::pair<const char*, float>> stats) {
        auto& holder = Spawn<Kestrune::PropertyValueManager>("components: [PropertyValueManager]");
        auto set = std::make_shared<Kestrune::PropertyValueSet>();
        for (auto [name, value] : stats)
            set->AddValue(std::make_shared<Kestrune::PropertyValue>(PropertyNames::Id(name), value));
        holder.SetPropertySet(set);
        return holder;
    }
};

TEST_F(ObjectiveValuesTest, ATallyCountsEachObjectsStatsAndASumMergesTheObjectsOnce) {
    auto& fort = Holder({{"health", 120.5f}, {"award_gems", 2.9f}, {"award_coins", 3}, {"award_ammo", 10.7f}});
    auto& boat = Holder({{"health", 30}, {"award_crew", 4}});
    auto& buoy = Holder({{"award_ammo", 5}});

    ValuesData left;
    left.Update(fort);
    left.Update(buoy);
    EXPECT_FLOAT_EQ(left.Health, 120.5f);
    EXPECT_EQ(left.NumDestructables, 1);
    // Fractions are dropped: 2.9 gems give 2, and ammo of 10.7 and 5 gives 15.
    EXPECT_EQ(left.AvailablePrimaryCurrency, 2);
    EXPECT_EQ(left.AvailableSecondaryCurrency, EconomyData::AwardCoins(*fort[PropertyNames::c_award_coins]));
    EXPECT_EQ(left.AvailableAmmo, 15);

    ValuesData right;
    right.Update(boat);
    right.Update(fort);
    // The fort is in both tallies. Its numbers are added twice, 120.5 + 150.5 = 271 health and 1 +
    // 2 = 3 destructables, but Objects holds it once.
    left += right;
    EXPECT_FLOAT_EQ(left.Health, 271);
    EXPECT_EQ(left.NumDestructables, 3);
    EXPECT_EQ(left.AvailableCrew, 4);
    EXPECT_EQ(CountOf(left.Objects), 3);
    EXPECT_TRUE(left.Counted(boat.GetGameObject()));
}

TEST(BonusDataTest, EveryBonusPointIsOneGoldAndASumIsNeverDoubled) {
    BonusData a{.PiligedPrimary = 3,
                .PiligedSecondary = 40,
                .Shots = 67,
                .Throws = 0,
                .Damage = 100,
                .Destruction = 50,
                .Time = 12,
                .AwardPrimary = 2,
                .AwardSecondary = 300,
                .DoubleRewards = true};
    EXPECT_EQ(a.TotalPrimary(), 5);
    // The flag for double rewards is set, yet this is the plain sum, 569.
    EXPECT_EQ(a.TotalSecondary(), 40 + 67 + 100 + 50 + 12 + 300);
    const BonusData sum = a + a;
    EXPECT_EQ(sum.TotalSecondary(), 2 * a.TotalSecondary());
    EXPECT_EQ(sum.AwardPrimary, 4);
    EXPECT_FALSE(sum.DoubleRewards);
}

}  // namespace
