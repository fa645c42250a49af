/*
 * Describes the command line, checks its values and applies the result to the device. Options are
 * first bound to a `RunOptions`, parsing then fills it in, and `SetUpDevice` later opens the
 * folder and the log and picks the language. Values that need more than a plain copy go through
 * functions that throw a validation error, which parsing turns into a message and an exit status.
 */
#include "engine/host/run_options.h"

#include <charconv>
#include <iostream>
#include <limits>

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/device/application.h"
#include "engine/device/device.h"
#include "engine/device/language.h"
#include "engine/host/private/command_line.h"

namespace Engine {
namespace {

constexpr int LargestScreenSide = 16384;
// Keeps the constant in the public header equal to the library's status without making that header
// include the library.
static_assert(OptionErrorStatus == static_cast<int>(CLI::ExitCodes::ValidationError));

}  // namespace

// The functions registered here hold a reference to `options` and run during parsing, so `options`
// must outlive the parse.
void AddRunOptions(CLI::App& commandLine, RunOptions& options) {
    const auto setSize = [&options](const std::string& text) {
        const std::optional<glm::ivec2> size = ParseScreenSize(text);
        if (!size) throw CLI::ValidationError("--size", "expected a size such as 1280x720, found " + text);
        options.window.width = size->x;
        options.window.height = size->y;
    };
    commandLine.add_option("--data-dir", options.dataDir, "Where saves and the log go")->type_name("DIR");
    commandLine.add_option("--cloud", options.cloud, "The store that devices synchronise through")->type_name("FILE");
    commandLine.add_option("--scene", options.scene, "Start in this scene")->type_name("NAME");
    commandLine.add_option("--level", options.level, "Play this level on throw-away saves, and again on leaving it")
        ->type_name("SCENE");
    const auto setLanguage = [&options](const std::string& text) {
        // The text is only checked here and is stored as typed; `SetUpDevice` translates it again.
        if (LanguageFromLocale(text) == SystemLanguage::Unknown) {
            throw CLI::ValidationError("--language",
                                       Format("\"{0}\" is not a language that the game knows; it knows {1}", text,
                                              Join(LanguageCodes(), ", ")));
        }
        options.language = text;
    };
    // Read here, because the command line's own reading takes a number too large as the largest.
    const auto setSeed = [&options](const std::string& text) {
        std::uint64_t seed = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
        // Refuses more than text without digits: "12x" stops before the end, "-1" is no unsigned
        // number, and 18446744073709551616 is one too large and gives a range error.
        if (error != std::errc{} || end != text.data() + text.size()) {
            throw CLI::ValidationError("--seed", Format("expected a whole number from 0 to {0}, found {1}",
                                                        std::numeric_limits<std::uint64_t>::max(), text));
        }
        options.seed = seed;
    };
    commandLine.add_option_function<std::string>("--size", setSize, "The window's size")->type_name("WxH");
    commandLine.add_flag("--fullscreen", options.window.fullScreen, "Fill the screen; Alt+Enter switches");
    commandLine.add_option_function<std::string>("--language", setLanguage, "The device's language")->type_name("CODE");
    commandLine.add_flag("--mute", options.mute, "Play no sound");
    commandLine.add_option_function<std::string>("--seed", setSeed, "The same seed and input give the same run")
        ->type_name("N");
    commandLine.add_flag("--verbose", options.verbose, "Show the whole log in the terminal");
    commandLine.set_version_flag("--version", Format("Skerrow {0}", Application::Version()));
    // Replaces the library's default message, so a mistake prints just its own line.
    commandLine.failure_message(
        [](const CLI::App*, const CLI::Error& error) { return error.what() + std::string("\n"); });
}

std::variant<RunOptions, int> ParseRunOptions(int argc, const char* const* argv) {
    // The default is set before parsing, so it stays unless `--data-dir` replaces it.
    RunOptions options{.dataDir = Application::DefaultDataFolder()};
    CLI::App commandLine("Skerrow, a game of pirate naval battles.");
    AddRunOptions(commandLine, options);
    // This macro returns from the function itself when parsing throws, with the exit status as the
    // `int` of the variant. `--help` and `--version` leave this way too, with status 0.
    CLI11_PARSE(commandLine, argc, argv);
    // The folder is empty either because the player gave an empty text or because no default was
    // found. The count of the option tells which message fits.
    if (options.dataDir.empty()) {
        std::cerr << (commandLine.count("--data-dir") > 0
                          ? "--data-dir: expected a folder, found an empty text\n"
                          : "--data-dir: HOME is not set and the user has no home folder, so there is no folder for "
                            "the saves; give one with --data-dir DIR\n");
        return 1;
    }
    return options;
}

std::optional<glm::ivec2> ParseScreenSize(std::string_view text) {
    const std::vector<std::string> sides = Split(text, "x");
    if (sides.size() != 2) return std::nullopt;
    // A side that does not parse becomes 0, which the range check below refuses: "1280xwide" gives
    // 1280 and 0, and so none. Sides from 1 to 16384 pass.
    const glm::ivec2 size(ParseInt(sides[0]).value_or(0), ParseInt(sides[1]).value_or(0));
    if (std::min(size.x, size.y) < 1 || std::max(size.x, size.y) > LargestScreenSide) return std::nullopt;
    return size;
}

void SetUpDevice(const RunOptions& options) {
    Log::SetTerminalLevel(options.verbose ? Log::Level::Info : Log::Level::Warning);
    // The folder is held first, so that a second copy of the game does not wipe the log of the first.
    Application::OpenDataFolder(options.dataDir);
    // The last run's log is kept beside this one's: it is the one that tells what went wrong, and the player has
    // started the game again since.
    std::error_code ignored;
    // Has to come before the new log is opened under the same name. It replaces an older previous
    // log, and failing is normal on a first run, when there is nothing to rename.
    std::filesystem::rename(options.dataDir / "skerrow.log", options.dataDir / "skerrow.previous.log", ignored);
    if (!Log::WriteToFile(options.dataDir / "skerrow.log")) {
        Log::Warning("Cannot write the log in {0}", options.dataDir.string());
    }
    // An empty option means the environment decides.
    Device::Current().language =
        options.language.empty() ? EnvironmentLanguage() : LanguageFromLocale(options.language);
}

}  // namespace Engine
