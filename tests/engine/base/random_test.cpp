/*
 * Checks that seeded draws repeat, that ranges keep their bounds and that draws spread evenly.
 * Random() belongs to the world and starts again on ResetAll, whereas identifiers must stay unique
 * even after reseeding.
 */
#include "engine/base/random.h"

#include <climits>
#include <set>

#include <gmock/gmock.h>

#include "engine/base/identifiers.h"
#include "engine/base/world_local.h"

namespace Engine {
namespace {

TEST(Random, OneSeedGivesOneRunAndANewWorldStartsAfresh) {
    EXPECT_EQ(RandomGenerator(7).Next(), RandomGenerator(7).Next());
    EXPECT_NE(RandomGenerator(7).Next(), RandomGenerator(8).Next());
    WorldLocalBase::ResetAll();
    const std::uint32_t first = Random().Next();
    EXPECT_NE(Random().Next(), first);
    WorldLocalBase::ResetAll();
    EXPECT_EQ(Random().Next(), first);
}

TEST(Random, IntegerRangesExcludeTheirEnd) {
    const struct {
        int min, max;
        // The start is included and the end is not, in either direction: from 3 to 1 the draws are
        // 3 and 2. An empty range returns its start.
        std::set<int> drawn;
    } cases[] = {{-1, 2, {-1, 0, 1}}, {4, 4, {4}}, {3, 1, {2, 3}}, {INT_MAX - 1, INT_MAX, {INT_MAX - 1}}};
    RandomGenerator random;
    for (const auto& c : cases) {
        std::set<int> drawn;
        for (int i = 0; i < 200; ++i) drawn.insert(random.Range(c.min, c.max));
        EXPECT_EQ(drawn, c.drawn);
    }
}

TEST(Random, DrawsAreEvenAndInBounds) {
    RandomGenerator random;
    constexpr int draws = 10000;
    float sum = 0, inner = 0, negative = 0;
    for (int i = 0; i < draws; ++i) {
        const float value = random.Range(2.0f, 4.0f);
        ASSERT_TRUE(value >= 2 && value <= 4);
        ASSERT_LE(Length(random.InsideUnitSphere()), 1);
        sum += value;
        // A circle of half the radius covers a quarter of the area, so even spreading puts 0.25 of
        // the points inside.
        inner += Length(random.InsideUnitCircle()) < 0.5f;
        // The width of this range does not fit in an int, so a signed subtraction would overflow.
        negative += random.Range(INT_MIN, INT_MAX) < 0;
    }
    EXPECT_NEAR(sum / draws, 3, 0.02);
    EXPECT_NEAR(inner / draws, 0.25, 0.02);
    EXPECT_NEAR(negative / draws, 0.5, 0.02);
}

TEST(Random, GuidsDiffer) {
    EXPECT_THAT(NewGuid(), testing::MatchesRegex("[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}"));
    EXPECT_NE(NewGuid(), NewGuid());
    // A world begun again with the same seed must not give a second device the first one's identity.
    SeedIdentifiers(7);
    const std::string first = NewGuid();
    SeedIdentifiers(7);
    EXPECT_NE(NewGuid(), first);
}

}  // namespace
}  // namespace Engine
