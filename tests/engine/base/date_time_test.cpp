/*
 * Checks how time spans and dates are written, read and added, above all at the calendar's odd
 * days and at the ends of the range.
 */
#include "engine/base/date_time.h"

#include <cmath>

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(TimeSpan, ShowsItsParts) {
    // Fractions are cut off, not rounded: 3725.9 shows 5 seconds. 90061 is one day, hour, minute
    // and second, and NaN counts as zero.
    const std::pair<double, const char*> cases[] = {
        {0, "00:00:00"}, {3725.9, "01:02:05"}, {90061, "1.01:01:01"}, {-90061, "-1.01:01:01"}, {NAN, "00:00:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(TimeSpan::FromSeconds(seconds).ToString(), text);
    EXPECT_EQ(TimeSpan::FromSeconds(-61.25).Milliseconds(), -250);
}

TEST(DateTime, ArithmeticFollowsTheCalendarAndStopsAtTheLimits) {
    EXPECT_EQ(DateTime::UnixEpoch().Ticks(), 719162 * 86400LL * TimeSpan::TicksPerSecond);
    EXPECT_EQ((DateTime(2024, 2, 28, 23) + TimeSpan::FromHours(2)).Date(), DateTime(2024, 2, 29));
    // 2100 is no leap year, so one day separates these dates.
    EXPECT_EQ((DateTime(2100, 3, 1) - DateTime(2100, 2, 28)).TotalDays(), 1);

    // Far more ticks than 64 bits hold. Spans stop at the limit instead of wrapping round, and so
    // do dates.
    const TimeSpan forever = TimeSpan::FromDays(1e30);
    EXPECT_EQ(forever + forever, forever);
    EXPECT_EQ(forever - TimeSpan::FromDays(-1e30), forever);
    EXPECT_EQ((DateTime::UnixEpoch() + forever).ToString(), "12/31/9999 23:59:59");
    EXPECT_EQ(DateTime::UnixEpoch() - forever, DateTime());
}

TEST(DateTime, ReadsWhatItWritesAndNothingElse) {
    // Month and day differ, so swapping them would show.
    const DateTime time(2031, 3, 4, 15, 6, 7);
    EXPECT_EQ(time.ToString(), "03/04/2031 15:06:07");
    EXPECT_EQ(time.ToIsoString(), "2031-03-04T15:06:07");
    EXPECT_EQ(DateTime::Parse(time.ToString()), time);
    EXPECT_EQ(DateTime::Parse(time.ToIsoString()), time);
    EXPECT_EQ(DateTime::Parse(DateTime().ToString()), DateTime());
    for (const char* bad : {"", "02/30/2031 00:00:00", "13/01/2031 00:00:00", "01/01/0000 00:00:00",
                            "01/01/2031 24:00:00", "01/01/2031 0x:00:00", "2031-03-04T15:06:07 or so"}) {
        EXPECT_FALSE(DateTime::Parse(bad)) << bad;
    }
}

}  // namespace
}  // namespace Engine
