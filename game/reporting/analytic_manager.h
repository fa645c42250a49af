#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "services/analytics/analytics.h"

/// The keys and values of an event, in the order they were first set.
using EventTable = Services::EventParameters;

/// Sets `key` in the table, replacing an earlier value of the same key in its place.
void SetEventValue(EventTable& table, std::string key, Engine::Value value);

/// The role of something that hears the game's analytics events.
class IEventLogger {
public:
    virtual ~IEventLogger() = default;

    virtual void LogEvent(std::string_view eventName) = 0;
    /// `flags` select the back ends, one bit each. The table is the one that every logger is given.
    virtual void LogEvent(int flags, std::string_view eventName, EventTable& eventTable) = 0;
};

/// Hands every event to every logger, in the order they were added.
class AnalyticManager final {
public:
    /// Every back end.
    static constexpr int AllProviders = 255;

    static std::vector<IEventLogger*>& Loggers();
    /// A logger that goes away must take itself out.
    static void RemoveLogger(IEventLogger* logger);

    /// `values` alternate keys and values. A pair with no key or no value is left out, and a later pair with the same
    /// key replaces the earlier one.
    static void logEvent(std::string_view name, const std::vector<Engine::Value>& values);
    static void logEvent(int flags, std::string_view name, const std::vector<Engine::Value>& values);
    static void logEvent(std::string_view eventName, EventTable eventData);
    static void logEvent(int flags, std::string_view eventName, EventTable eventData);
};
