#include <iostream>

#include "engine/base/files.h"
#include "engine/host/private/command_line.h"
#include "tools/drive/steps.h"

using namespace Drive;

namespace {

/// What ctest takes for a skipped test.
constexpr int SkippedStatus = 77;

struct Invocation {
    DriveOptions options;
    std::filesystem::path script;
    bool releaseOnly = false;
    bool slowBuild = false;
};

void AddOptions(CLI::App& commandLine, Invocation& invocation) {
    DriveOptions& options = invocation.options;
    // A script names its saves beside itself, wherever it is run from.
    if (invocation.script != "-" && options.saves.is_relative() && !options.saves.empty() &&
        !std::filesystem::exists(options.saves))
        options.saves = invocation.script.parent_path() / options.saves;
    commandLine.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    AddRunOptions(commandLine, options.run);
    commandLine.add_flag("--phone", options.phone, "The device asks for storage and has an expansion file");
    commandLine.add_flag("--refuse-storage", options.refuseStorage, "The player of the phone refuses storage");
    commandLine.add_option("--expansion-after", options.expansionAfter, "The phone's expansion file arrives late")
        ->type_name("SECONDS")
        ->check(CLI::Validator(
            [](const std::string& text) -> std::string {
                const std::optional<float> seconds = ParseFloat(text);
                if (seconds && *seconds >= 0 && *seconds <= MaxStepSeconds) return "";
                return Format("expected seconds from 0 to {0}, found \"{1}\"", MaxStepSeconds, text);
            },
            "SECONDS"));
    commandLine.add_option("--out", options.pictures, "Where pictures go")->type_name("DIR");
    commandLine.add_option("--saves", options.saves, "Balances, ships and quest states to start from, in YAML")
        ->type_name("FILE");
    commandLine.add_flag("--draw", options.drawEveryFrame, "Draw every frame and print frame times");
    commandLine.add_flag("--window", options.showWindow, "Play in a window");
    commandLine.add_flag("--release-only", invocation.releaseOnly, "Marks a script as too long for a slow build");
    commandLine.add_flag("--slow-build", invocation.slowBuild, "Skip a script that is marked --release-only");
    commandLine.add_option("SCRIPT", invocation.script, "The steps, or - for standard input")->required();
}

/// None when the options are taken. Otherwise they have been answered, as `--help` is, or refused in one line and the
/// status 1, as a script's mistakes are.
std::optional<int> Parse(CLI::App& commandLine, const std::vector<const char*>& arguments,
                         const SourceLocation& where) {
    try {
        commandLine.parse(CountOf(arguments), arguments.data());
        return std::nullopt;
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == 0) return commandLine.exit(error);
        std::cerr << (where.IsKnown() ? where.ToString() : std::string("skerrow-drive")) << ": " << error.what()
                  << '\n';
        return 1;
    }
}

void PrintFrameTimes(std::vector<double> times) {
    if (times.empty()) return;
    std::ranges::sort(times);
    const auto at = [&](int percent) { return times[(times.size() - 1) * percent / 100]; };
    std::cout << Format("{0} frames: median {1:0.0} ms, 90% {2:0.0} ms, 99% {3:0.0} ms, longest {4:0.0} ms\n",
                        times.size(), at(50), at(90), at(99), at(100));
}

bool Play(Driver& driver, const Script& script, const std::string& name) {
    std::string doing = "starting";
    try {
        driver.Launch();
        for (const ScriptLine& line : script.lines) {
            doing = Format("{0}: {1}", line.where, line.text);
            Log::Info("{0}", doing);
            Step::Run(driver, line.text);
        }
        doing = "quitting";
        driver.Quit();
        return true;
    } catch (const std::exception& failure) {
        std::cout << doing << "\nFAILED: " << failure.what() << '\n';
        if (!driver.IsRunning()) return false;
        ShowSection::PrintAll(std::cout);
        std::cout << "picture: " << driver.Screenshot(name + "_failure").string() << '\n';
        return false;
    }
}

}  // namespace

int main(int argc, char** argv) try {
    Invocation invocation;
    CLI::App commandLine("Plays Skerrow by a script; docs/play_tests.md lists the steps.");
    AddOptions(commandLine, invocation);
    std::vector<const char*> arguments(argv, argv + argc);
    if (const std::optional<int> status = Parse(commandLine, arguments, {})) return *status;

    // The script's own options go first, so that the command line overrides them. The command line alone was taken
    // above: what is not taken now is on the script's line of options.
    const Script script = Script::Read(invocation.script);
    // A misspelt step is refused before the game starts, not after the steps above it have played.
    for (const ScriptLine& line : script.lines) {
        try {
            Step::CheckKeyword(line.text);
        } catch (const Failure& failure) {
            throw Failure("{0}: {1}", line.where, failure.what());
        }
    }
    // Alone first, behind the script's name: a word among them that is no option is then refused as it stands, rather
    // than taken for the script.
    const std::string scriptName = invocation.script.string();
    std::vector<const char*> scriptOptions{arguments.front(), scriptName.c_str()};
    for (const std::string& option : script.options) scriptOptions.push_back(option.c_str());
    if (const std::optional<int> status = Parse(commandLine, scriptOptions, script.optionsWhere)) return *status;
    for (auto option = script.options.rbegin(); option != script.options.rend(); ++option) {
        arguments.insert(arguments.begin() + 1, option->c_str());
    }
    if (const std::optional<int> status = Parse(commandLine, arguments, script.optionsWhere)) return *status;
    if (invocation.releaseOnly && invocation.slowBuild) return SkippedStatus;

    DriveOptions& options = invocation.options;
    // A script names its saves beside itself, wherever it is run from.
    if (invocation.script != "-" && options.saves.is_relative() && !options.saves.empty() &&
        !std::filesystem::exists(options.saves))
        options.saves = invocation.script.parent_path() / options.saves;
    const TemporaryFolder temporary;
    if (options.run.dataDir.empty()) options.run.dataDir = temporary.Path();
    if (options.pictures.empty())
        options.pictures = std::filesystem::canonical("/proc/self/exe").parent_path() / "pictures";
    options.run.mute |= !options.showWindow;
    if (options.run.language.empty()) options.run.language = "en";

    Driver driver(options);
    const bool passed = Play(driver, script, invocation.script == "-" ? "script" : invocation.script.stem().string());
    PrintFrameTimes(driver.FrameTimes());
    if (passed) {
        std::cout << Format("{0} texts read on screen for a missing translation, {1} different\n",
                            driver.TextsChecked(), driver.WordingsChecked());
    }
    return passed ? 0 : 1;
} catch (const std::exception& failure) {
    std::cerr << "skerrow-drive: " << failure.what() << '\n';
    return 1;
}
