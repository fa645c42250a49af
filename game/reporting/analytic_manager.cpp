/*
 * Gathers an event's keys and values into one table and passes it to the registered loggers. The
 * overloads without flags add AllProviders, the ones with a flat list build the table first, and
 * all of them end in the last overload. The list of loggers is held per world and shared by the
 * whole class.
 */
#include "game/reporting/analytic_manager.h"

#include <algorithm>

#include "engine/base/world_local.h"

namespace {

Engine::WorldLocal<std::vector<IEventLogger*>> s_loggers;

}  // namespace

void SetEventValue(EventTable& table, std::string key, Engine::Value value) {
    const auto same = std::ranges::find(table, key, &EventTable::value_type::first);
    if (same != table.end()) {
        same->second = std::move(value);
    } else {
        table.emplace_back(std::move(key), std::move(value));
    }
}

std::vector<IEventLogger*>& AnalyticManager::Loggers() { return *s_loggers; }

void AnalyticManager::RemoveLogger(IEventLogger* logger) { std::erase(*s_loggers, logger); }

void AnalyticManager::logEvent(std::string_view name, const std::vector<Engine::Value>& values) {
    logEvent(AllProviders, name, values);
}

void AnalyticManager::logEvent(int flags, std::string_view name, const std::vector<Engine::Value>& values) {
    EventTable table;
    // Steps over whole pairs, so a last key without a value is dropped: five values give two
    // pairs.
    for (std::size_t i = 0; i + 1 < values.size(); i += 2) {
        const Engine::Value& key = values[i];
        const Engine::Value& value = values[i + 1];
        if (key.IsNone() || value.IsNone()) continue;
        SetEventValue(table, key.ToString(), value);
    }
    logEvent(flags, name, std::move(table));
}

void AnalyticManager::logEvent(std::string_view eventName, EventTable eventData) {
    logEvent(AllProviders, eventName, std::move(eventData));
}

void AnalyticManager::logEvent(int flags, std::string_view eventName, EventTable eventData) {
    // A copy, so that a logger that adds or removes one while it hears the event changes nothing here.
    const std::vector<IEventLogger*> loggers = *s_loggers;
    // The loggers share this one table, so what one of them sets in it is seen by those after it.
    for (IEventLogger* logger : loggers) logger->LogEvent(flags, eventName, eventData);
}
