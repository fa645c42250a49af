#include "engine/host/run_options.h"

#include <fstream>
#include <sstream>

#include "engine/base/files.h"
#include "tests/support/world_test.h"

namespace {

std::variant<RunOptions, int> Parse(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "skerrow");
    return ParseRunOptions(CountOf(arguments), arguments.data());
}

std::string Contents(const std::filesystem::path& file) {
    std::ostringstream text;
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

TEST(RunOptionsTest, AMistakeIsOneLineAndAFailingStatus) {
    for (const auto& arguments : std::vector<std::vector<const char*>>{
             {"--size", "0x3"}, {"--size", "wide"}, {"--size", "99999x2"}, {"--seed", "abc"}, {"--bogus"}}) {
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        const auto parsed = Parse(arguments);
        const std::string said = testing::internal::GetCapturedStderr() + testing::internal::GetCapturedStdout();
        ASSERT_TRUE(std::holds_alternative<int>(parsed)) << arguments.front();
        EXPECT_NE(std::get<int>(parsed), 0) << arguments.front();
        EXPECT_EQ(std::ranges::count(said, '\n'), 1) << said;
    }
    for (const char* question : {"--help", "--version"}) {
        testing::internal::CaptureStdout();
        const auto parsed = Parse({question});
        EXPECT_THAT(testing::internal::GetCapturedStdout(), testing::HasSubstr("Skerrow"));
        EXPECT_EQ(std::get<int>(parsed), 0);
    }
}

using DeviceSetUpTest = WorldTest;

TEST_F(DeviceSetUpTest, TheWholeLogGoesToTheDataFolderAndOnlyTroubleToTheTerminal) {
    const TemporaryFolder data;
    for (const bool verbose : {false, true}) {
        SetUpDevice({.dataDir = data.Path() / "skerrow", .verbose = verbose});
        testing::internal::CaptureStderr();
        Log::Info("Hoisting the colours");
        Log::Warning("A squall ahead");
        const std::string terminal = testing::internal::GetCapturedStderr();
        Log::WriteToFile({});
        Log::SetTerminalLevel(std::nullopt);

        EXPECT_EQ(terminal.find("Hoisting") != std::string::npos, verbose);
        EXPECT_THAT(terminal, testing::HasSubstr("A squall ahead"));
        const std::string file = Contents(data.Path() / "skerrow" / "skerrow.log");
        EXPECT_THAT(file, testing::AllOf(testing::HasSubstr("Hoisting the colours"), testing::HasSubstr("A squall")));
        Restart();
    }
}

}  // namespace
