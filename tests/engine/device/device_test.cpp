/*
 * Checks the platform side of the engine: language, browser, permissions, saved preferences, the
 * expansion file and quitting. Device::Current() holds settable state and a replaceable browser
 * function, so the tests need no real device. Preferences are tested through real files in a
 * temporary folder that survives a relaunch.
 */
#include "engine/device/device.h"

#include <csignal>

#include "engine/base/files.h"
#include "engine/device/application.h"
#include "engine/device/preferences.h"
#include "engine/device/saving.h"
#include "tests/support/world_test.h"

namespace {

class DeviceTest : public WorldTest {
protected:
    // Stands for closing and reopening the game: the world is new but the folder is the same, so
    // what remains must have come from disk.
    void Relaunch() {
        Restart();
        Application::OpenDataFolder(folder.Path());
    }

    TemporaryFolder folder;
};

TEST_F(DeviceTest, LocalesGiveTheirLanguage) {
    using enum SystemLanguage;
    // Case is ignored, and the region matters only for Chinese. In a list such as "de:en" the
    // first entry wins. The language code must match as a whole, so "fry" is not taken for French.
    const std::pair<const char*, SystemLanguage> cases[] = {
        {"FR", French},  {"fr_CA.UTF-8", French}, {"pt-BR", Portuguese}, {"zh_TW", ChineseTraditional},
        {"zh", Chinese}, {"C.UTF-8", English},    {"de:en", German},     {"fry", Unknown},
        {"", Unknown}};
    for (const auto& [locale, language] : cases) EXPECT_EQ(LanguageFromLocale(locale), language) << locale;
    // What the game lists when it refuses a code is what it takes.
    const std::vector<std::string> codes = LanguageCodes();
    EXPECT_THAT(codes, testing::IsSupersetOf({"en", "fr", "zh-TW", "zh"}));
    for (const std::string& code : codes) EXPECT_NE(LanguageFromLocale(code), Unknown) << code;
}

TEST_F(DeviceTest, OnlyWebAddressesReachTheBrowser) {
    std::vector<std::string> opened;
    // Recording the address replaces opening it, so the test starts no browser.
    Device::Current().browser = [&](const std::string& address) { opened.push_back(address); };
    for (const char* address : {"", "file:///etc/passwd", "--help", "javascript:x", "http://a b", "https://a\nb",
                                "HTTPS://example.org/?q=$(x)"}) {
        Device::Current().OpenAddress(address);
    }
    // The scheme may be in capitals, a blank or line break rules an address out, and what passes
    // arrives unchanged.
    EXPECT_THAT(opened, testing::ElementsAre("HTTPS://example.org/?q=$(x)"));
}

TEST_F(DeviceTest, APermissionIsAnsweredOnALaterFrame) {
    Device& device = Device::Current();
    device.hasStoragePermission = false;
    std::vector<bool> answers;
    device.OnPermissionAnswered.Add(this, [&](bool granted) { answers.push_back(granted); });
    for (const bool grants : {false, true}) {
        device.grantsStoragePermission = grants;
        device.RequestStoragePermission();
        // The request alone changes nothing; the handler runs in the Step that follows. In the
        // second round the permission is still missing because the first was refused.
        EXPECT_FALSE(device.hasStoragePermission);
        Step();
    }
    EXPECT_THAT(answers, testing::ElementsAre(false, true));
}

TEST_F(DeviceTest, PreferencesLastAndADamagedFileOnlyLosesThem) {
    Relaunch();
    Preferences::SetInt("hint", 3);
    Relaunch();
    EXPECT_EQ(Preferences::GetInt("hint", 9), 3);

    // JSON cut off in the middle. The relaunch must report it with one warning and fall back to
    // the default of 9.
    ASSERT_TRUE(WriteFile(folder.Path() / "preferences.json", "{\"hint\":"));
    Relaunch();
    EXPECT_EQ(Preferences::GetInt("hint", 9), 9);
    EXPECT_EQ(TakeWarnings().size(), 1u);
}

TEST_F(DeviceTest, PreferencesThatCannotBeWrittenAreReportedAndTriedAgainUntilTheyLand) {
    Relaunch();
    const std::filesystem::path file = folder.Path() / "preferences.json";
    // A folder with something inside it stands where the file belongs, so the file cannot be put
    // in place.
    std::filesystem::create_directories(file / "in the way");
    Preferences::SetInt("hint", 3);
    StepSeconds(3);
    EXPECT_TRUE(Saving::Failing());
    // Three seconds of failing yield a single error, so repeated attempts do not flood the log.
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Could not write")));

    std::filesystem::remove_all(file);
    // Nothing is set again here: the pending change must be retried by itself within this time.
    StepSeconds(1.1f);
    EXPECT_FALSE(Saving::Failing());
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        left.push_back(entry.path().filename().string());
    // Failed attempts must leave no temporary files beside the real one.
    EXPECT_THAT(left, testing::ElementsAre("preferences.json"));
    Relaunch();
    EXPECT_EQ(Preferences::GetInt("hint", 9), 3);
}

TEST_F(DeviceTest, TheExpansionFileIsFoundOnlyOnceSomethingHasPutItInItsFolder) {
    Device& device = Device::Current();
    device.expansionFolder = folder.Path() / "store";
    EXPECT_EQ(Device::FindExpansionFile(device.expansionFolder), "");
    device.FetchExpansionFile();
    EXPECT_TRUE(device.expansionRequested);
    // Creates a folder under the name of the expected file, with the store folder above it, which
    // did not exist until now.
    std::filesystem::create_directories(device.expansionFolder / Device::ExpansionFileName);
    EXPECT_EQ(Device::FindExpansionFile(device.expansionFolder), "") << "a folder of that name is no file";
    std::filesystem::remove(device.expansionFolder / Device::ExpansionFileName);
    ASSERT_TRUE(WriteFile(device.expansionFolder / Device::ExpansionFileName, "content"));
    EXPECT_EQ(Device::FindExpansionFile(device.expansionFolder), device.expansionFolder / "main.obb");
    EXPECT_EQ(Device::FindExpansionFile({}), "");
}

TEST_F(DeviceTest, ASignalQuitsAfterOneMoreFrameAndWhatTheLastHandlersChangeIsWritten) {
    Relaunch();
    Application::QuitOnSignals();
    // The change is made during the quit itself, so preferences must be written after these
    // handlers have run or it would be lost.
    Application::OnQuit().Add(this, [] { Preferences::SetInt("farewells", Preferences::GetInt("farewells") + 1); });
    std::raise(SIGTERM);
    Step();
    // The first frame after the signal still runs in full, and the quit takes effect in the
    // second.
    EXPECT_FALSE(Application::HasQuit());
    Step();
    EXPECT_TRUE(Application::HasQuit());
    EXPECT_EQ(ReadFile(folder.Path() / "preferences.json"), R"({"farewells":"1"})");
    // Signal handlers belong to the whole process, so the default ones are put back for the tests
    // that follow.
    for (int signal : {SIGINT, SIGTERM}) std::signal(signal, SIG_DFL);
}

}  // namespace
