#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "engine/host/window.h"

namespace Engine {

/// What the command line says about a run, for the game and for the programs that play it.
struct RunOptions {
    std::filesystem::path dataDir;
    std::filesystem::path cloud;  ///< The store that devices synchronise through; empty for one in `dataDir`.
    std::string scene;            ///< Empty for the first of the project settings.
    std::string level;            ///< A scene to open directly, on throw-away saves, and again whenever it is left.
    WindowOptions window;
    std::string language;  ///< What the device reports; empty for the system's own.
    bool mute = false;
    std::optional<std::uint64_t> seed;
    bool verbose = false;
};

/// The exit status after a mistake on the command line.
inline constexpr int OptionErrorStatus = 105;

/// The game's own command line. After `--help`, `--version` or a mistake it has printed what there is to say, and gives
/// the exit status instead.
std::variant<RunOptions, int> ParseRunOptions(int argc, const char* const* argv);

/// Reads "1280x720"; none for anything else, and for a size that no screen has.
std::optional<glm::ivec2> ParseScreenSize(std::string_view text);

/// Opens the world's data folder, sends the log there, and sets the device's language. Throws `std::runtime_error` when
/// the folder cannot be had.
void SetUpDevice(const RunOptions& options);

}  // namespace Engine
