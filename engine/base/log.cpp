/*
 * Sends log lines to the terminal, the log file and the listeners. One Outputs object holds the
 * settings for all three, and Write consults it for each line, so a change applies from the next
 * line on. Listeners get the bare line with its level, without the prefix.
 */
#include "engine/base/log.h"

#include <cstdio>
#include <fstream>
#include <vector>

#include "engine/base/containers.h"

namespace Engine::Log {
namespace {

/// Where lines go. It belongs to the process, not to a world: the log tells of worlds beginning and ending.
struct Outputs {
    std::ofstream file;
    std::optional<Level> terminalLevel = Level::Warning;
    std::vector<Listener*> listeners;
};

Outputs& TheOutputs() {
    // Built on first use. The Listener constructor calls this, so even a static Listener is
    // destroyed before the list it must leave.
    static Outputs outputs;
    return outputs;
}

std::string_view Prefix(Level level) {
    return level == Level::Error ? "error: " : level == Level::Warning ? "warning: " : "";
}

}  // namespace

void Write(Level level, std::string_view line) {
    Outputs& outputs = TheOutputs();
    const std::string text = std::string(Prefix(level)).append(line).append("\n");
    if (outputs.terminalLevel && level >= *outputs.terminalLevel) std::fputs(text.c_str(), stderr);
    if (outputs.file.is_open()) outputs.file << text << std::flush;
    // A listener may add or remove others while it hears: the copy keeps the loop valid, and the
    // check skips those gone since.
    for (Listener* listener : std::vector(outputs.listeners)) {
        if (Contains(outputs.listeners, listener)) listener->m_hear(level, line);
    }
}

bool WriteToFile(const std::filesystem::path& file) {
    // A new stream closes the old file and starts without its failure state.
    TheOutputs().file = std::ofstream();
    if (file.empty()) return true;
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    TheOutputs().file.open(file);
    return TheOutputs().file.is_open();
}

void SetTerminalLevel(std::optional<Level> level) { TheOutputs().terminalLevel = level; }

Listener::Listener(std::function<void(Level, std::string_view)> hear) : m_hear(std::move(hear)) {
    TheOutputs().listeners.push_back(this);
}

Listener::~Listener() { RemoveFirst(TheOutputs().listeners, this); }

}  // namespace Engine::Log
