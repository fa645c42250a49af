/*
 * Keeps a list of named commands and runs one from a line of text. The line is split into words,
 * the first is matched against the names, and the rest are parsed into the kinds the command
 * declares; the command is called only once every word has parsed. Refusals go through one helper,
 * so the log and the reply carry the same text. The list lives in a world-local console and goes
 * when that is reset.
 */
#include "engine/debug/console.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/base/log.h"
#include "engine/base/world_local.h"

namespace Engine {
namespace {

WorldLocal<DeveloperConsole> current;

// The views point into `line` and last no longer than its characters. A run of blanks is one
// separator, so "  screen   720 " gives "screen" and "720".
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    constexpr std::string_view spaces = " \t\r\n";
    for (std::size_t start = line.find_first_not_of(spaces); start != line.npos;
         start = line.find_first_not_of(spaces, start)) {
        const std::size_t end = std::min(line.find_first_of(spaces, start), line.size());
        words.push_back(line.substr(start, end - start));
        start = end;
    }
    return words;
}

std::string_view NameOf(ArgumentKind kind) {
    switch (kind) {
        case ArgumentKind::Bool: return "bool";
        case ArgumentKind::Int: return "int";
        case ArgumentKind::Float: return "float";
    }
    return "?";
}

template <class T>
std::optional<T> ParseNumber(std::string_view word) {
    T value{};
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be used up: "12x" stops at the x and gives nothing, as does an int out
    // of range.
    if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars reads "inf" and "nan" as floats.
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}

// The alternative held must match the kind, since `Call` takes it out with std::get, which throws
// on any other: "1" becomes true, 1 or 1.0f.
std::optional<std::variant<bool, int, float>> Parse(ArgumentKind kind, std::string_view word) {
    switch (kind) {
        case ArgumentKind::Bool:
            if (word == "true" || word == "1") return true;
            if (word == "false" || word == "0") return false;
            return std::nullopt;
        case ArgumentKind::Int:
            if (auto value = ParseNumber<int>(word)) return *value;
            return std::nullopt;
        case ArgumentKind::Float:
            if (auto value = ParseNumber<float>(word)) return *value;
            return std::nullopt;
    }
    return std::nullopt;
}

std::string Usage(const ConsoleCommand& command) {
    std::string usage = command.name;
    for (ArgumentKind kind : command.arguments) (usage += ' ') += NameOf(kind);
    return usage;
}

ConsoleReply Refuse(std::string message) {
    Log::Write(Log::Level::Warning, message);
    return {.ran = false, .message = std::move(message)};
}

}  // namespace

DeveloperConsole& DeveloperConsole::Current() { return *current; }

bool DeveloperConsole::Add(const void* owner, ConsoleCommand command,
                           std::function<void(const std::vector<Value>&)> run) {
    // Comparing the single word with the name also refuses blanks at either end: " fly" splits
    // into "fly", which differs, and `Run` could never match it.
    if (command.name.empty() || Words(command.name).size() != 1 || Words(command.name)[0] != command.name) return false;
    if (std::ranges::any_of(m_entries, [&](const Entry& entry) { return entry.command.name == command.name; })) {
        return false;
    }
    m_entries.push_back({owner, std::move(command), std::move(run)});
    return true;
}

void DeveloperConsole::Unregister(const void* owner) {
    std::erase_if(m_entries, [owner](const Entry& entry) { return entry.owner == owner; });
}

ConsoleReply DeveloperConsole::Run(std::string_view line) {
    const std::vector<std::string_view> words = Words(line);
    if (words.empty()) return Refuse("No command given");
    const auto found =
        std::ranges::find_if(m_entries, [&](const Entry& entry) { return entry.command.name == words[0]; });
    if (found == m_entries.end()) return Refuse(Format("Unknown command \"{0}\"", words[0]));

    const ConsoleCommand& command = found->command;
    // The first word is the name, so two arguments need three words. This equality also keeps
    // `words[index + 1]` in range below.
    if (words.size() - 1 != command.arguments.size()) return Refuse(Format("Usage: {0}", Usage(command)));
    std::vector<Value> values;
    for (std::size_t index = 0; index < command.arguments.size(); ++index) {
        const std::optional<Value> value = Parse(command.arguments[index], words[index + 1]);
        if (!value) {
            return Refuse(Format("Argument {0} takes {1}, not \"{2}\". Usage: {3}", index + 1,
                                 NameOf(command.arguments[index]), words[index + 1], Usage(command)));
        }
        values.push_back(*value);
    }
    // A copy, since the command may register or unregister commands.
    const auto run = found->run;
    // From here on `found` and `command` may dangle, so neither is used again.
    run(values);
    return {.ran = true};
}

std::vector<ConsoleCommand> DeveloperConsole::Commands() const {
    std::vector<ConsoleCommand> commands;
    for (const Entry& entry : m_entries) commands.push_back(entry.command);
    return commands;
}

}  // namespace Engine
