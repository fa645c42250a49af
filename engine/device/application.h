#pragma once

#include <filesystem>
#include <string_view>

#include "engine/base/event.h"

namespace Engine::Application {

std::string_view Version();
inline constexpr std::string_view Identifier = "games.kestrune.skerrow";

/// Where everything that lasts is kept. Empty when there is none, as in most tests: nothing is written then.
const std::filesystem::path& DataFolder();
/// Makes the folder if need be, and holds it against other copies of the game until the world ends. Throws a
/// `std::runtime_error` that a player can understand when it cannot be made, or another copy holds it.
void OpenDataFolder(const std::filesystem::path& folder);
/// "skerrow" in the user's XDG data folder; empty when the user has no home folder.
std::filesystem::path DefaultDataFolder();

/// Asks to end the game. The frame runs to its end, and one more after it, so that what it changed is saved.
void Quit();
/// Makes SIGINT and SIGTERM ask the same.
void QuitOnSignals();
/// Raised once, late in that last frame but before its saves are committed.
Event<>& OnQuit();
/// Whether the last frame has run.
bool HasQuit();

}  // namespace Engine::Application
