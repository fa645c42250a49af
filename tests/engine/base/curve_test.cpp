/*
 * Checks curves, gradients and hex colours against values worked out by hand.
 */
#include "engine/base/curve.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(Curve, JoinsItsKeysInOrderOfTime) {
    // Keys are given out of order and sorted by time. At 0.5 the value is 2 + 8 * 0.25 = 4, and
    // outside the keys the nearest one holds.
    const Curve peak({{4, 0}, {0, 2}, {2, 10}});
    const std::pair<float, float> cases[] = {{-1, 2}, {0.5f, 4}, {2, 10}, {3, 5}, {9, 0}};
    for (const auto& [time, value] : cases) EXPECT_FLOAT_EQ(peak.Evaluate(time), value) << time;
    EXPECT_EQ(peak.Duration(), 4);
    EXPECT_EQ(Curve().Evaluate(1), 0);
    EXPECT_EQ(Curve({{1, 3}, {1, 7}}).Evaluate(1), 7);
}

TEST(Curve, FollowsSlopes) {
    EXPECT_FLOAT_EQ(Curve::EaseInOut(0, 0, 4, 32).Evaluate(1), 5);
    // Slopes 2 and 6 are those of x squared at 1 and 3, so the curve follows it: 1.5 gives 2.25.
    const Curve square({{1, 1, {}, 2.0f}, {3, 9, 6.0f}});
    EXPECT_FLOAT_EQ(square.Evaluate(1.5f), 2.25f);
}

TEST(Gradient, BlendsBetweenKeys) {
    const Gradient fade({{1, Color::Clear}, {0.5f, Color::Red}});
    EXPECT_EQ(fade.Evaluate(0), Color::Red);
    EXPECT_EQ(fade.Evaluate(0.75f), (Color{0.5f, 0, 0, 0.5f}));
    EXPECT_EQ(Gradient().Evaluate(0), Color::White);
}

TEST(Color, ConvertsToAndFromHex) {
    EXPECT_EQ(Color::FromHex("#f6B13a80").value().ToHex(), "F6B13A80");
    EXPECT_EQ(Color::FromHex("#00FF00"), Color::Green);
    EXPECT_EQ((Color{2, -1, 0}).ToHex(), "FF0000FF");
    // The last one has six characters after the sign, but a lenient number parser would accept its
    // minus.
    for (const char* bad : {"", "00FF00", "#00FF0", "#00GG00", "#-0FF00"}) EXPECT_FALSE(Color::FromHex(bad)) << bad;
}

}  // namespace
}  // namespace Engine
