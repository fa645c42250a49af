/*
 * Checks how command-line words become options, where saves go when no folder is named, and how
 * the log is set up from those options. Parse() calls the parser in this process and gives back
 * either the options or an exit status, so no test has to start the program. Environment swaps a
 * variable for one scope, since the default folder is derived from HOME and XDG_DATA_HOME. The
 * device tests log into a temporary folder, let the log go of its file, and only then read it back
 * through Contents().
 */
#include "engine/host/run_options.h"

#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/base/files.h"
#include "tests/support/world_test.h"

namespace {

std::variant<RunOptions, int> Parse(std::vector<const char*> arguments) {
    // The parser gets its words as main() would, with the program's own name first.
    arguments.insert(arguments.begin(), "skerrow");
    return ParseRunOptions(CountOf(arguments), arguments.data());
}

std::string Contents(const std::filesystem::path& file) {
    std::ostringstream text;
    // A file that can't be opened yields empty text rather than an error, so a missing log shows
    // up as a failed search for its message.
    text << std::ifstream(file).rdbuf();
    return text.str();
}

TEST(RunOptionsTest, ReadsEveryOptionOfTheGame) {
    const auto parsed = Parse({"--data-dir", "/saves", "--cloud", "/shared/cloud.db", "--level", "Level_2_1", "--size",
                               "800x600", "--fullscreen", "--language", "fr", "--mute", "--seed", "7", "--verbose"});
    const RunOptions& options = std::get<RunOptions>(parsed);
    EXPECT_EQ(options.dataDir, "/saves");
    EXPECT_EQ(options.cloud, "/shared/cloud.db");
    EXPECT_EQ(options.level, "Level_2_1");
    EXPECT_EQ(glm::ivec2(options.window.width, options.window.height), glm::ivec2(800, 600));
    EXPECT_TRUE(options.window.fullScreen && options.mute && options.verbose);
    EXPECT_EQ(options.language, "fr");
    EXPECT_EQ(options.seed, 7u);

    const RunOptions defaults = std::get<RunOptions>(Parse({}));
    EXPECT_EQ(defaults.dataDir.filename(), "skerrow");
    EXPECT_TRUE(defaults.level.empty() && !defaults.seed && !defaults.mute && !defaults.window.fullScreen);
}

TEST(RunOptionsTest, TakesTheEdgesOfWhatItKnows) {
    const auto parsed = Parse({"--seed", "18446744073709551615", "--language", "pt-BR"});
    // The largest seed is 2 to the power of 64, minus 1; one more than that is among the mistakes
    // in the next test.
    EXPECT_EQ(std::get<RunOptions>(parsed).seed, std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(std::get<RunOptions>(Parse({"--seed", "0"})).seed, 0u);
    EXPECT_EQ(std::get<RunOptions>(Parse({"--language", "zh_TW.UTF-8"})).language, "zh_TW.UTF-8");
}

TEST(RunOptionsTest, AMistakeIsOneLineThatNamesTheOptionAndAFailingStatus) {
    struct Case {
        std::vector<const char*> arguments;
        std::string said;  ///< Besides the option's name.
    };
    // The seeds probe both ends: 18446744073709551616 is one past the largest, and -1 must not
    // wrap round to a huge number, as strtoull() would let it.
    for (const auto& [arguments, wanted] :
         std::vector<Case>{{{"--size", "0x3"}, "1280x720"},
                           {{"--size", "wide"}, "wide"},
                           {{"--size", "99999x2"}, "99999x2"},
                           {{"--seed", "abc"}, "abc"},
                           {{"--seed", "99999999999999999999999"}, "from 0 to 18446744073709551615"},
                           {{"--seed", "18446744073709551616"}, "18446744073709551616"},
                           {{"--seed", "-1"}, "-1"},
                           {{"--seed", "7x"}, "7x"},
                           {{"--language", "XX"}, "\"XX\" is not a language that the game knows; it knows af, ar,"},
                           {{"--language", ""}, "it knows af, ar,"},
                           {{"--language", "klingon"}, "de, el, en, es"},
                           {{"--data-dir", ""}, "expected a folder"},
                           {{"--bogus"}, "not expected"}}) {
        // Both streams are captured and joined, since it doesn't matter here which one carries the
        // message. The captures end before the first ASSERT, which may leave the function.
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        const auto parsed = Parse(arguments);
        const std::string said = testing::internal::GetCapturedStderr() + testing::internal::GetCapturedStdout();
        const std::string option = arguments.front();
        ASSERT_TRUE(std::holds_alternative<int>(parsed)) << option << ' ' << arguments.back();
        EXPECT_NE(std::get<int>(parsed), 0) << option;
        EXPECT_EQ(std::ranges::count(said, '\n'), 1) << said;
        EXPECT_THAT(said, testing::AllOf(testing::HasSubstr(option), testing::HasSubstr(wanted)));
    }
    // A question is also answered with a status instead of options, but with 0: there is nothing
    // to run, and nothing has failed.
    for (const char* question : {"--help", "--version"}) {
        testing::internal::CaptureStdout();
        const auto parsed = Parse({question});
        EXPECT_THAT(testing::internal::GetCapturedStdout(), testing::HasSubstr("Skerrow"));
        EXPECT_EQ(std::get<int>(parsed), 0);
    }
}

/// Sets an environment variable, or unsets it for none, until it goes.
class Environment {
public:
    Environment(const char* name, const char* value) : m_name(name) {
        // The old value is copied, because the text that getenv() points to may change with the
        // next setenv().
        if (const char* was = std::getenv(name)) m_was = was;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~Environment() { m_was ? setenv(m_name, m_was->c_str(), 1) : unsetenv(m_name); }

private:
    // Only the pointer is kept, so the name has to outlive the object; the tests pass literals.
    const char* m_name;
    // Holds nothing if the variable wasn't set, which is restored differently from a variable that
    // was set to empty text.
    std::optional<std::string> m_was;
};

TEST(RunOptionsTest, TheSavesGoWhereTheUserKeepsDataAndNeverUnderTheCurrentFolder) {
    {
        // A relative XDG_DATA_HOME is passed over, and the folder is built from HOME instead.
        const Environment home("HOME", "/home/captain"), data("XDG_DATA_HOME", "relative/share");
        EXPECT_EQ(std::get<RunOptions>(Parse({})).dataDir, "/home/captain/.local/share/skerrow");
    }
    {
        const Environment home("HOME", "/home/captain"), data("XDG_DATA_HOME", "/data");
        EXPECT_EQ(std::get<RunOptions>(Parse({})).dataDir, "/data/skerrow");
    }
    // The cast gives the list a single element type, which a bare nullptr beside literals would
    // not.
    for (const char* unknown : {static_cast<const char*>(nullptr), "", "."}) {
        const Environment home("HOME", unknown), data("XDG_DATA_HOME", nullptr);
        testing::internal::CaptureStderr();
        const auto parsed = Parse({});
        const std::string said = testing::internal::GetCapturedStderr();
        // The home folder of the system's user database, if it has one; or a plain refusal.
        if (const RunOptions* options = std::get_if<RunOptions>(&parsed)) {
            EXPECT_TRUE(options->dataDir.is_absolute()) << options->dataDir;
        } else {
            EXPECT_EQ(std::get<int>(parsed), 1);
            EXPECT_THAT(said, testing::HasSubstr("give one with --data-dir DIR"));
        }
        // A folder that is named outright needs no home, so this has to work in each of the three
        // cases.
        EXPECT_EQ(std::get<RunOptions>(Parse({"--data-dir", "/saves"})).dataDir, "/saves");
    }
}

using DeviceSetUpTest = WorldTest;

TEST_F(DeviceSetUpTest, TheWholeLogGoesToTheDataFolderAndOnlyTroubleToTheTerminal) {
    const TemporaryFolder data;
    for (const bool verbose : {false, true}) {
        // Done before the capture starts, so that anything printed while setting up stays out of
        // the text that is checked.
        SetUpDevice({.dataDir = data.Path() / "skerrow", .verbose = verbose});
        testing::internal::CaptureStderr();
        Log::Info("Hoisting the colours");
        Log::Warning("A squall ahead");
        const std::string terminal = testing::internal::GetCapturedStderr();
        Log::WriteToFile({});
        Log::SetTerminalLevel(std::nullopt);

        // The option changes what the terminal shows; the file takes both messages in either pass.
        EXPECT_EQ(terminal.find("Hoisting") != std::string::npos, verbose);
        EXPECT_THAT(terminal, testing::HasSubstr("A squall ahead"));
        const std::string file = Contents(data.Path() / "skerrow" / "skerrow.log");
        EXPECT_THAT(file, testing::AllOf(testing::HasSubstr("Hoisting the colours"), testing::HasSubstr("A squall")));
        Restart();
    }
}

TEST_F(DeviceSetUpTest, EachStartKeepsTheRunBeforesLogBesideItsOwn) {
    const TemporaryFolder data;
    const std::filesystem::path folder = data.Path() / "skerrow";
    // Three runs are the fewest that show a log being dropped: the second sets the first one's
    // aside, and the third puts the second one's in its place.
    for (const std::string_view run : {"first run", "second run", "third run"}) {
        SetUpDevice({.dataDir = folder});
        Log::Warning("{0}", run);
        Log::WriteToFile({});
        Log::SetTerminalLevel(std::nullopt);
        Restart();
    }
    const std::string current = Contents(folder / "skerrow.log");
    const std::string previous = Contents(folder / "skerrow.previous.log");
    EXPECT_THAT(current, testing::HasSubstr("third run"));
    EXPECT_THAT(current, testing::Not(testing::HasSubstr("second run")));
    EXPECT_THAT(previous, testing::HasSubstr("second run"));
    EXPECT_THAT(previous, testing::Not(testing::HasSubstr("first run")));
}

}  // namespace
