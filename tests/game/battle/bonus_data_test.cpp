/*
 * Checks how BonusData splits its points into a primary and a secondary total, and that adding two
 * of them works field by field.
 */
#include "game/battle/objectives/bonus_data.h"

#include "tests/support/world_test.h"

namespace {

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
    // Only PiligedPrimary and AwardPrimary count here, 3 + 2, and DoubleRewards being on doubles
    // neither total.
    EXPECT_EQ(a.TotalPrimary(), 5);
    EXPECT_EQ(a.TotalSecondary(), 40 + 67 + 100 + 50 + 12 + 300);
    const BonusData sum = a + a;
    EXPECT_EQ(sum.TotalSecondary(), 2 * a.TotalSecondary());
    EXPECT_EQ(sum.AwardPrimary, 4);
    EXPECT_FALSE(sum.DoubleRewards);
}

}  // namespace
