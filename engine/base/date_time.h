#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// A length of time in ticks of 100 ns. Making one and adding to one stop at the limits instead of overflowing.
class TimeSpan {
public:
    static constexpr std::int64_t TicksPerSecond = 10'000'000;

    constexpr TimeSpan() = default;
    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMinutes(double minutes) { return FromSeconds(minutes * 60); }
    static TimeSpan FromHours(double hours) { return FromSeconds(hours * 3600); }
    static TimeSpan FromDays(double days) { return FromSeconds(days * 86400); }

    std::int64_t Ticks() const { return m_ticks; }
    double TotalSeconds() const { return static_cast<double>(m_ticks) / TicksPerSecond; }
    double TotalMinutes() const { return TotalSeconds() / 60; }
    double TotalHours() const { return TotalSeconds() / 3600; }
    double TotalDays() const { return TotalSeconds() / 86400; }

    /// The parts of "d.hh:mm:ss.fff", each with the sign of the whole.
    int Days() const;
    int Hours() const;
    int Minutes() const;
    int Seconds() const;
    int Milliseconds() const;

    /// "[-][d.]hh:mm:ss"
    std::string ToString() const;

    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const;
    auto operator<=>(const TimeSpan&) const = default;

private:
    constexpr explicit TimeSpan(std::int64_t ticks) : m_ticks(ticks) {}

    std::int64_t m_ticks = 0;
};

/// A date and time of day without a zone, kept within the years 1 to 9999. It starts as the earliest there is.
class DateTime {
public:
    constexpr DateTime() = default;
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    static DateTime FromTicks(std::int64_t ticks);
    static DateTime UnixEpoch() { return {1970, 1, 1}; }
    /// Reads what `ToString` and `ToIsoString` write.
    static std::optional<DateTime> Parse(std::string_view text);

    /// Since the start of the year 1.
    std::int64_t Ticks() const { return m_ticks; }
    int Year() const;
    int Month() const;
    int Day() const;
    DateTime Date() const;
    TimeSpan TimeOfDay() const;

    /// "MM/dd/yyyy HH:mm:ss" in every language; saves hold dates in this form.
    std::string ToString() const;
    /// "yyyy-MM-ddTHH:mm:ss"
    std::string ToIsoString() const;

    DateTime operator+(TimeSpan span) const;
    DateTime operator-(TimeSpan span) const;
    TimeSpan operator-(DateTime earlier) const { return TimeSpan::FromTicks(m_ticks - earlier.m_ticks); }
    auto operator<=>(const DateTime&) const = default;  // NOLINT(modernize-use-nullptr): it misreads a defaulted <=>

private:
    std::int64_t m_ticks = 0;
};

}  // namespace Engine
