#pragma once

#include <string>
#include <vector>

#include "engine/core.h"
#include "game/reporting/analytic_manager.h"

/// Writes down every event it hears, in order: one with a table as "flags name key=value ...", one without as its
/// name alone. Add it to `AnalyticManager::Loggers()` to hear the game's events.
class EventLines : public IEventLogger {
public:
    void LogEvent(std::string_view eventName) override { lines.emplace_back(eventName); }
    void LogEvent(int flags, std::string_view eventName, EventTable& table) override {
        std::string line = Format("{0} {1}", flags, eventName);
        for (const auto& [key, value] : table) line += Format(" {0}={1}", key, value.ToString());
        lines.push_back(line);
    }

    std::vector<std::string> lines;
};
