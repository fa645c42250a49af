#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "engine/base/format.h"

/// The debug log. Warnings and errors go to the terminal, everything to the log file. An error fails a test.
namespace Engine::Log {

enum class Level { Info, Warning, Error };

void Write(Level level, std::string_view line);

template <class... Arguments>
void Info(std::string_view format, const Arguments&... arguments) {
    Write(Level::Info, Format(format, arguments...));
}
template <class... Arguments>
void Warning(std::string_view format, const Arguments&... arguments) {
    Write(Level::Warning, Format(format, arguments...));
}
template <class... Arguments>
void Error(std::string_view format, const Arguments&... arguments) {
    Write(Level::Error, Format(format, arguments...));
}

/// Starts the file afresh; false when it cannot be written. An empty path closes it.
bool WriteToFile(const std::filesystem::path& file);
/// The least level that the terminal shows; none silences it.
void SetTerminalLevel(std::optional<Level> level);

/// Hears every line for as long as it exists.
class Listener {
public:
    explicit Listener(std::function<void(Level, std::string_view)> hear);
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

private:
    friend void Write(Level, std::string_view);

    std::function<void(Level, std::string_view)> m_hear;
};

}  // namespace Engine::Log
