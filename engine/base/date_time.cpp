/*
 * Does calendar and duration arithmetic on 64-bit tick counts. A DateTime counts from the first
 * day of year 1 and is clamped to 0 through LastTick, and its calendar parts are worked out from
 * that count when asked for. Text is parsed by matching it against a layout, and the constructor
 * then turns the checked parts into ticks.
 */
#include "engine/base/date_time.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include <fmt/core.h>

#include "engine/base/text.h"

namespace Engine {
namespace {

namespace chrono = std::chrono;

constexpr std::int64_t TicksPerMinute = 60 * TimeSpan::TicksPerSecond;
constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;
constexpr std::int64_t MostTicks = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t LeastTicks = std::numeric_limits<std::int64_t>::min();

constexpr chrono::sys_days FirstDay = chrono::year(1) / 1 / 1;
// One tick before the year 10000 begins.
constexpr std::int64_t LastTick = (chrono::sys_days(chrono::year(10000) / 1 / 1) - FirstDay).count() * TicksPerDay - 1;

chrono::year_month_day Calendar(std::int64_t ticks) { return FirstDay + chrono::days(ticks / TicksPerDay); }

/// Reads text of exactly the form of `layout`, in which y, M, d, H, m and s each stand for one digit.
std::optional<DateTime> ParseAs(std::string_view text, std::string_view layout) {
    if (text.size() != layout.size()) return std::nullopt;
    int fields[6] = {};
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The letter's position in "yMdHms" is also its index in `fields`; any other layout
        // character must match the text exactly.
        const std::size_t field = std::string_view("yMdHms").find(layout[i]);
        const bool wantsDigit = field != text.npos;
        if (wantsDigit ? text[i] < '0' || text[i] > '9' : text[i] != layout[i]) return std::nullopt;
        if (wantsDigit) fields[field] = fields[field] * 10 + (text[i] - '0');
    }
    const auto [year, month, day, hour, minute, second] = fields;
    // Checked here because the constructor would carry or clamp instead of refusing: 02/30/2023
    // would become 2 March.
    if (year < 1 || !(chrono::year(year) / month / day).ok() || hour > 23 || minute > 59 || second > 59) {
        return std::nullopt;
    }
    return DateTime(year, month, day, hour, minute, second);
}

}  // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) {
    const double ticks = seconds * TicksPerSecond;
    if (std::isnan(ticks)) return {};
    // Compared as a double before rounding, because a value of 2^63 or more does not fit the
    // integer. NaN has already become zero.
    if (std::abs(ticks) >= 0x1p63) return TimeSpan(ticks > 0 ? MostTicks : LeastTicks);
    return TimeSpan(std::llround(ticks));
}

int TimeSpan::Days() const { return static_cast<int>(m_ticks / TicksPerDay); }
// Division and remainder both keep the sign, so -90 minutes has Hours -1 and Minutes -30.
int TimeSpan::Hours() const { return static_cast<int>(m_ticks / TicksPerHour % 24); }
int TimeSpan::Minutes() const { return static_cast<int>(m_ticks / TicksPerMinute % 60); }
int TimeSpan::Seconds() const { return static_cast<int>(m_ticks / TicksPerSecond % 60); }
int TimeSpan::Milliseconds() const { return static_cast<int>(m_ticks / (TicksPerSecond / 1000) % 1000); }

std::string TimeSpan::ToString() const {
    // The sign is written once in front, so each part is made positive by itself; negating the
    // whole count would overflow at LeastTicks. Fractions of a second are dropped.
    const std::string days = Days() == 0 ? "" : fmt::format("{}.", std::abs(Days()));
    return fmt::format("{}{}{:02}:{:02}:{:02}", m_ticks < 0 ? "-" : "", days, std::abs(Hours()), std::abs(Minutes()),
                       std::abs(Seconds()));
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    std::int64_t sum;
    // A sum overflows only when both operands have the same sign, so the sign of `other` tells
    // which limit was passed.
    if (__builtin_add_overflow(m_ticks, other.m_ticks, &sum)) sum = other.m_ticks > 0 ? MostTicks : LeastTicks;
    return TimeSpan(sum);
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    std::int64_t rest;
    // Taking away a negative span can only overflow upwards, hence the reversed test.
    if (__builtin_sub_overflow(m_ticks, other.m_ticks, &rest)) rest = other.m_ticks < 0 ? MostTicks : LeastTicks;
    return TimeSpan(rest);
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
    // Year and month are clamped, but day and the smaller parts carry over: day 0 of March is the
    // last day of February. Doubles keep extreme arguments from overflowing on the way.
    const auto firstOfMonth = chrono::year(std::clamp(year, 0, 10000)) / std::clamp(month, 1, 12) / 1;
    const double days = static_cast<double>((chrono::sys_days(firstOfMonth) - FirstDay).count()) + day - 1;
    const double seconds = ((days * 24 + hour) * 60 + minute) * 60 + second;
    // 4e11 seconds lies beyond the year 9999, yet its 4e18 ticks still fit in 64 bits, so the
    // multiplication is sound and LastTick makes the final cut.
    const auto wholeSeconds = static_cast<std::int64_t>(std::clamp(seconds, 0.0, 4e11));
    m_ticks = std::min(wholeSeconds * TimeSpan::TicksPerSecond, LastTick);
}

DateTime DateTime::FromTicks(std::int64_t ticks) {
    DateTime time;
    time.m_ticks = std::clamp<std::int64_t>(ticks, 0, LastTick);
    return time;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    const auto time = ParseAs(Trim(text), "MM/dd/yyyy HH:mm:ss");
    return time ? time : ParseAs(Trim(text), "yyyy-MM-ddTHH:mm:ss");
}

int DateTime::Year() const { return static_cast<int>(Calendar(m_ticks).year()); }
int DateTime::Month() const { return static_cast<int>(unsigned{Calendar(m_ticks).month()}); }
int DateTime::Day() const { return static_cast<int>(unsigned{Calendar(m_ticks).day()}); }
DateTime DateTime::Date() const { return *this - TimeOfDay(); }
TimeSpan DateTime::TimeOfDay() const { return TimeSpan::FromTicks(m_ticks % TicksPerDay); }

std::string DateTime::ToString() const {
    // The time of day is never negative and stays below one day, so its text has no sign or day
    // part and Parse can read it back.
    return fmt::format("{:02}/{:02}/{:04} {}", Month(), Day(), Year(), TimeOfDay().ToString());
}

std::string DateTime::ToIsoString() const {
    return fmt::format("{:04}-{:02}-{:02}T{}", Year(), Month(), Day(), TimeOfDay().ToString());
}

// The span sum stops at the 64-bit limits, then FromTicks brings it into the calendar's range.
DateTime DateTime::operator+(TimeSpan span) const { return FromTicks((TimeSpan::FromTicks(m_ticks) + span).Ticks()); }
DateTime DateTime::operator-(TimeSpan span) const { return FromTicks((TimeSpan::FromTicks(m_ticks) - span).Ticks()); }

}  // namespace Engine
