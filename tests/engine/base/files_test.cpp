/*
 * Checks file reading, file writing and the log against real files. The tests work inside a
 * TemporaryFolder, whose destructor removes the folder with everything written there.
 */
#include "engine/base/files.h"

#include <gmock/gmock.h>

#include "engine/base/log.h"

namespace Engine {
namespace {

TEST(Files, WritesWholeFilesInATemporaryFolder) {
    std::filesystem::path file;
    {
        const TemporaryFolder folder;
        file = folder.Path() / "a/b/save";
        // Running from longest to empty shows that a write replaces the old content, since a
        // leftover tail would make ReadFile differ.
        for (const std::string& bytes : {std::string(100'000, '\0'), std::string("short"), std::string()}) {
            ASSERT_TRUE(WriteFile(file, bytes));
            EXPECT_EQ(ReadFile(file), bytes);
        }
    }
    EXPECT_FALSE(ReadFile(file));
}

TEST(Files, ReportsFailureAndLeavesNothingBehind) {
    const TemporaryFolder folder;
    ASSERT_TRUE(WriteFile(folder.Path() / "a/file", "kept"));
    EXPECT_FALSE(WriteFile(folder.Path() / "a", "over a folder"));
    EXPECT_FALSE(WriteFile(folder.Path() / "a/file/b", "under a file"));
    EXPECT_FALSE(ReadFile(folder.Path() / "a"));
    // The two entries are the folder a and a/file, so a stray partial file from a failed write
    // would raise the count.
    EXPECT_EQ(std::distance(std::filesystem::recursive_directory_iterator(folder.Path()), {}), 2);
}

TEST(Log, ReachesTheFileAndLivingListeners) {
    const TemporaryFolder folder;
    const auto file = folder.Path() / "logs/debug.log";
    ASSERT_TRUE(Log::WriteToFile(file));
    std::vector<std::string> heard;
    {
        const Log::Listener listener([&](Log::Level, std::string_view line) { heard.emplace_back(line); });
        Log::Info("{0} sails", 3);
    }
    Log::Warning("reef");
    // An empty path stops the writing, which keeps "closed" out of the file.
    Log::WriteToFile({});
    Log::Info("closed");
    EXPECT_THAT(heard, testing::ElementsAre("3 sails"));
    EXPECT_EQ(ReadFile(file), "3 sails\nwarning: reef\n");
    EXPECT_FALSE(Log::WriteToFile(folder.Path()));
}

}  // namespace
}  // namespace Engine
