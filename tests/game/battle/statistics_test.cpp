/*
 * Checks the numbers behind a battle's results: how a percentage is rounded, where the maxima come
 * from, how each objective's counters are replaced on a reset, and what a row of the results
 * screen announces. LevelStatistics is given a factory and calls it on a reset, so the test can
 * count the calls and choose the maxima.
 */
#include "game/battle/statistics.h"

#include <gtest/gtest.h>

#include "engine/core.h"

namespace {

// Shares no base class with the game's objectives: Statistics reads these fields by name from
// whatever type it is given.
struct Offer {
    // Chosen so that truncation and rounding differ: truncated it is 99, rounded it would be 100.
    float Health = 99.9f;
    int NumDestructables = 4;
    int AvailablePrimaryCurrency = 3;
    int AvailableSecondaryCurrency = 250;
};

TEST(StatisticsTest, APercentageRoundsHalvesToTheEvenAndIsZeroWithNothingOnOffer) {
    const struct {
        int value, maximum, percentage;
    } cases[] = {{1, 3, 33}, {2, 3, 67}, {1, 8, 12}, {3, 8, 38}, {5, 0, 0}, {5, 4, 125}, {0, 1, 0}, {-1, 0, 0}};
    for (const auto& each : cases) {
        EXPECT_EQ((Statistics::StatisticValue{each.value, each.maximum}.percentage()), each.percentage)
            << each.value << " of " << each.maximum;
    }
}

TEST(StatisticsTest, TheMaximaComeFromWhatTheObjectiveOffersAndTheHealthIsTruncated) {
    const Offer offer;
    const Statistics stats(&offer);
    EXPECT_EQ(stats.Damage.maximum, 99);
    EXPECT_EQ(stats.Destruction.maximum, 4);
    EXPECT_EQ(stats.PrimaryPiliged.maximum, 3);
    EXPECT_EQ(stats.SecondaryPiliged.maximum, 250);
    EXPECT_EQ(stats.Shots.maximum, 0);
    EXPECT_EQ(stats.Thrown.maximum, 0);
    // The cast gives the null pointer a type, which a bare nullptr lacks. No offer means maxima of
    // 0.
    EXPECT_EQ(Statistics(static_cast<const Offer*>(nullptr)).Damage.maximum, 0);
}

TEST(StatisticsTest, AResetGivesTheCurrentSlotFreshCountersWithTheSameMaxima) {
    int calls = 0;
    // Receives the objective's index, here 1, so the maximum of that slot becomes 1 + 1 = 2.
    LevelStatistics level(3, [&](int objective, int difficulty) {
        ++calls;
        EXPECT_EQ(difficulty, 0);
        Offer offer;
        offer.NumDestructables = objective + 1;
        return std::make_shared<Statistics>(&offer);
    });
    EXPECT_EQ(level.ObjectiveStats().size(), 3u);
    // The three slots exist from the start, but hold null until a reset fills the current one.
    EXPECT_EQ(level.CurrentObjectiveStats(), nullptr);
    level.SetCurrentObjectiveIndex(1);
    level.ResetCurrentObjectiveStats();
    Statistics* first = level.CurrentObjectiveStats();
    ASSERT_NE(first, nullptr);
    first->Destruction.value = 2;
    level.ResetCurrentObjectiveStats();
    EXPECT_NE(level.CurrentObjectiveStats(), first);
    EXPECT_EQ(level.CurrentObjectiveStats()->Destruction.value, 0);
    EXPECT_EQ(level.CurrentObjectiveStats()->Destruction.maximum, 2);
    EXPECT_EQ(level.ObjectiveStats()[0], nullptr);
    // One call for each of the two resets: neither the constructor nor a change of index builds
    // any statistics.
    EXPECT_EQ(calls, 2);
    // Valid indices are 0 to 2. With an index past the end a reset must do no harm, and the
    // current statistics read as null.
    level.SetCurrentObjectiveIndex(3);
    level.ResetCurrentObjectiveStats();
    EXPECT_EQ(level.CurrentObjectiveStats(), nullptr);
}

TEST(StatisticsTest, AStatisticsRowNotifiesEachWriteInOrderEvenWhenNothingChanged) {
    StatValueViewModel row;
    Tracked listener;
    std::vector<std::string> heard;
    row.PropertyChanged.Add(&listener, [&](Kestrune::IDataStore&, std::string_view name) { heard.emplace_back(name); });
    const Statistics::StatisticValue hits{2, 3};
    row.Set(hits.value, hits.maximum, hits.percentage(), 10);
    EXPECT_EQ(row.Percentage(), 67);
    EXPECT_EQ(row.Bonus(), 10);
    // Writes the value that is already there, and is still announced: the fifth name in the list
    // below.
    row.SetValue(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"Value", "Maximum", "Percentage", "Bonus", "Value"}));
}

}  // namespace
