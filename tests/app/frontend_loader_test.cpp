/*
 * Plays the loader scene from the storage-permission dialog to the core scene, with the simulated
 * device deciding language, permission, expansion file and screen. A case sets the device first,
 * then opens the loader, steps the world and reads the visible objects, the log and the loader's
 * permission mode. The later cases cover the screen size and density worked out on the way and the
 * resolution formula by itself. Cases that need several devices call Restart between them and then
 * set up content and device again.
 */
#include "app/frontend_loader.h"

#include <fstream>
#include <set>

#include "engine/assets/scene_loading.h"
#include "engine/base/files.h"
#include "engine/device/application.h"
#include "engine/device/device.h"
#include "engine/device/screen.h"
#include "engine/scene/scene.h"
#include "framework/ui/game_settings.h"
#include "game/battle/render_screen.h"
#include "tests/support/world_test.h"

namespace {

using Kestrune::Language::Code;
using Mode = FrontendLoader::PermissionMode;
using testing::Contains;
using testing::Not;

class FrontendLoaderTest : public WorldTest {
protected:
    FrontendLoaderTest() {
        MountGameContent();
        // The core scene is another's; this one only shows that it took the loader scene's place.
        AddContent("Scenes/01-Core", "objects: [{name: core}]");
        Screen::SetSize(1280, 720);
        // Zero stands for a screen that reports no density.
        Screen::SetDpi(0);
    }

    /// Opens the game's own loader scene; it starts on the next step.
    FrontendLoader& OpenLoader() {
        Require(Scenes::LoadNow("00-Loader"));
        return Require(FindObjectOfType<FrontendLoader>());
    }

    // An object that does not exist counts as not shown, just like one that is inactive or has an
    // inactive parent. A false result alone therefore does not prove that the object is there.
    static bool Shown(std::string_view name) {
        const GameObject* object = FindObjectNamed(name);
        return object && object->ActiveInHierarchy();
    }
    // Unlike Shown, this insists that both the object and its Text component exist.
    static std::string TextOf(std::string_view name) {
        return Require(Require(FindObjectNamed(name)).GetComponent<Text>()).GetText();
    }
    static std::string Explanation() { return TextOf("explanation"); }
    static std::string ButtonLabel() { return TextOf("caption"); }
    static bool CoreLoaded() { return Scenes::Find("01-Core") != nullptr; }

    static int Count(const std::vector<std::string>& lines, const std::string& line) {
        return static_cast<int>(std::ranges::count(lines, line));
    }
};

TEST_F(FrontendLoaderTest, TheDialogSpeaksTheDevicesLanguageWithPortugueseReadingSpanish) {
    struct Case {
        SystemLanguage language;
        Code row;
    };
    // Dutch and Japanese have no row of their own and get English; Portuguese is sent to the
    // Spanish row.
    const Case cases[] = {
        {SystemLanguage::English, Code::EN}, {SystemLanguage::French, Code::FR},
        {SystemLanguage::German, Code::DE},  {SystemLanguage::Italian, Code::IT},
        {SystemLanguage::Spanish, Code::ES}, {SystemLanguage::Portuguese, Code::ES},
        {SystemLanguage::Dutch, Code::EN},   {SystemLanguage::Japanese, Code::EN},
    };
    std::set<std::string> explanations;
    std::set<std::string> labels;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.language));
        Restart();
        MountGameContent();
        Device::Current().language = c.language;
        // Without this the loader would skip the dialog and show the splash at once, and there
        // would be no text to compare.
        Device::Current().hasStoragePermission = false;
        FrontendLoader& loader = OpenLoader();
        // The row is a copy, taken before the loader's first step, so the texts on screen are
        // compared with the data and not with themselves.
        const FrontendLoader::PermisionsLocale row = loader.ChosenRow();
        EXPECT_EQ(row.m_code, c.row);
        Step();
        ASSERT_TRUE(Shown("permissions"));
        EXPECT_FALSE(Shown("splash"));
        // On a desktop the expansion file counts as present.
        EXPECT_EQ(Explanation(), row.m_permissions_info_v1);
        EXPECT_EQ(ButtonLabel(), row.m_permissions_next);
        for (const std::string* text :
             {&row.m_permissions_info_v1, &row.m_permissions_info_v2, &row.m_permissions_info_denied,
              &row.m_permissions_next, &row.m_permissions_close}) {
            EXPECT_FALSE(text->empty());
        }
        EXPECT_NE(row.m_permissions_info_v1, row.m_permissions_info_v2);
        // Eight cases feed each set, but Portuguese repeats the Spanish row, and Dutch and
        // Japanese repeat the English one. Five entries are left only if no two languages share a
        // text.
        explanations.insert(row.m_permissions_info_denied);
        labels.insert(row.m_permissions_close);
    }
    // Five languages of their own, each in its own words.
    EXPECT_EQ(explanations.size(), 5u);
    EXPECT_EQ(labels.size(), 5u);
}

TEST_F(FrontendLoaderTest, ALanguageWithoutARowFallsBackToEnglishThenToTheFirstRowThenToNothing) {
    struct Case {
        const char* rows;
        Code expected;
        const char* next;
    };
    // The device speaks German, which none of the lists has. The first list has English in second
    // place, so English wins over the order; the second has no English, so its first row, Italian,
    // is taken; the empty list gives a row with the code EN and no text.
    const Case cases[] = {
        {"[{m_code: FR, m_permissions_next: Suivant}, {m_code: EN, m_permissions_next: Next}]", Code::EN, "Next"},
        {"[{m_code: IT, m_permissions_next: Avanti}, {m_code: FR, m_permissions_next: Suivant}]", Code::IT, "Avanti"},
        {"[]", Code::EN, ""},
    };
    Device::Current().language = SystemLanguage::German;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        FrontendLoader& loader = Spawn<FrontendLoader>(
            std::string("components: [FrontendLoader: {m_permisionsLocalisation: ") + c.rows + "}]");
        EXPECT_EQ(loader.ChosenRow().m_code, c.expected);
        EXPECT_EQ(loader.ChosenRow().m_permissions_next, c.next);
        // Removed before the next round, so that there is one loader at a time.
        Destroy(&loader.GetGameObject());
    }
}

TEST_F(FrontendLoaderTest, AHeldPermissionShowsTheSplashAtOnceAndTheCoreSceneReplacesTheLoaderWhichSurvives) {
    FrontendLoader& loader = OpenLoader();
    // The scene that the loader came from is about to go, so the loader is watched through a Ref,
    // which tests false once its object is gone.
    const Ref<FrontendLoader> kept(&loader);
    Step();
    EXPECT_TRUE(Shown("splash"));
    EXPECT_FALSE(Shown("permissions"));
    EXPECT_EQ(loader.Permissions(), Mode::Granted);
    EXPECT_THAT(TakeInfos(), Not(Contains("Waiting for permission responce.")));

    ASSERT_TRUE(StepUntil([&] { return kept && kept->HasFinished(); }, 2));
    EXPECT_TRUE(CoreLoaded());
    // The scene and its LoaderScreen object must be gone while the loader itself lives on.
    EXPECT_EQ(Scenes::Find("00-Loader"), nullptr);
    EXPECT_EQ(FindObjectNamed("LoaderScreen"), nullptr);
    EXPECT_NE(FindObjectNamed("core"), nullptr);
    EXPECT_THAT(TakeInfos(), Contains("FrontendLoad - Load 01-Core"));
    // Further steps, so that a loader destroyed with some delay would be noticed too.
    Step(10);
    EXPECT_TRUE(kept);
}

TEST_F(FrontendLoaderTest, AGrantedPermissionGoesOnToTheCoreScene) {
    Device::Current().hasStoragePermission = false;
    // This is the answer the simulated platform will give once it is asked.
    Device::Current().grantsStoragePermission = true;
    FrontendLoader& loader = OpenLoader();
    Step();
    // Throws away the lines of the first step, so that the three steps below must give exactly
    // three waiting lines, one for each.
    TakeInfos();
    Step(3);
    EXPECT_EQ(Count(TakeInfos(), "Waiting for permission responce."), 3);
    EXPECT_TRUE(Shown("permissions"));

    // The press takes effect within the call: the dialog is gone and the mode is Ask before any
    // step is made. The answer comes in the steps after.
    loader.ButtonPressed();
    // Until the platform answers, neither the dialog nor the splash.
    EXPECT_FALSE(Shown("permissions"));
    EXPECT_FALSE(Shown("splash"));
    EXPECT_EQ(loader.Permissions(), Mode::Ask);
    Step(2);
    EXPECT_EQ(loader.Permissions(), Mode::Granted);
    EXPECT_TRUE(Shown("splash"));
    const std::vector<std::string> infos = TakeInfos();
    EXPECT_THAT(infos, Contains("HandlePermissions"));
    EXPECT_THAT(infos, Contains("WriteAccessGranted"));

    const Ref<FrontendLoader> kept(&loader);
    EXPECT_TRUE(StepUntil([&] { return kept && kept->HasFinished(); }, 2));
    EXPECT_TRUE(CoreLoaded());
    // The callback was let go: a late answer changes nothing.
    Device::Current().OnPermissionAnswered(false);
    EXPECT_EQ(kept->Permissions(), Mode::Granted);
}

TEST_F(FrontendLoaderTest, ARefusalExplainsItselfAndTheNextPressQuits) {
    Device::Current().language = SystemLanguage::French;
    Device::Current().hasStoragePermission = false;
    Device::Current().grantsStoragePermission = false;
    FrontendLoader& loader = OpenLoader();
    // Copied now, because the dialog will switch from the first explanation to the text for a
    // refusal, and both the text and the button label are compared with this row.
    const FrontendLoader::PermisionsLocale row = loader.ChosenRow();
    Step();
    loader.ButtonPressed();
    Step(2);
    EXPECT_EQ(loader.Permissions(), Mode::Denied);
    ASSERT_TRUE(Shown("permissions"));
    EXPECT_EQ(Explanation(), row.m_permissions_info_denied);
    EXPECT_EQ(ButtonLabel(), row.m_permissions_close);
    EXPECT_THAT(TakeInfos(), Contains("WriteAccessDenied"));

    // It never asks a second time: it waits for the press.
    Step(30);
    EXPECT_FALSE(Application::HasQuit());
    loader.ButtonPressed();
    // The mode changes at once, while the application itself quits in the steps that follow.
    EXPECT_EQ(loader.Permissions(), Mode::Quit);
    EXPECT_FALSE(Shown("permissions"));
    Step(2);
    EXPECT_TRUE(Application::HasQuit());
    EXPECT_FALSE(CoreLoaded());
    // Quit is final: a further press must not bring the dialog or another request back.
    loader.ButtonPressed();
    EXPECT_EQ(loader.Permissions(), Mode::Quit);
}

TEST_F(FrontendLoaderTest, AMissingExpansionFileIsFetchedAndAwaitedUntilItArrives) {
    const TemporaryFolder store;
    // A phone looks for the expansion file in expansionFolder, which is still empty here. On a
    // desktop the file counts as present and this path is not taken.
    Device::Current().isPhone = true;
    Device::Current().expansionFolder = store.Path();
    OpenLoader();
    Step();
    EXPECT_TRUE(Shown("splash"));
    Step(2);
    EXPECT_TRUE(Device::Current().expansionRequested);
    EXPECT_THAT(TakeInfos(), Contains("checkIfObbExists - missing"));

    // The wait has no limit within these five seconds: the loader neither goes on without the file
    // nor leaves the splash.
    StepSeconds(5);
    EXPECT_FALSE(CoreLoaded());
    EXPECT_TRUE(Shown("splash"));

    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the next step looks for it. The ten frames added to the limit below leave room for
    // opening the core scene after the find.
    std::ofstream(store.Path() / Device::ExpansionFileName) << "charts";
    // Found at the next poll, which is at most half a second away.
    EXPECT_TRUE(StepUntil(&CoreLoaded, 0.5f + 10 * FrameTime));
}

TEST_F(FrontendLoaderTest, APhoneWithTheExpansionFileGoesStraightOnAndOneWithoutAStoreQuits) {
    {
        const TemporaryFolder store;
        std::ofstream(store.Path() / Device::ExpansionFileName) << "charts";
        Device::Current().isPhone = true;
        Device::Current().expansionFolder = store.Path();
        OpenLoader();
        // The file is there from the start, so nothing is requested and no waiting is needed.
        EXPECT_TRUE(StepUntil(&CoreLoaded, 0.5f));
        EXPECT_FALSE(Device::Current().expansionRequested);
        const std::vector<std::string> infos = TakeInfos();
        EXPECT_THAT(infos, Contains("checkIfObbExists - exists"));
        EXPECT_THAT(infos, Contains("LoadExpansionFile - everything fine"));
    }
    Restart();
    MountGameContent();
    // After the restart the phone is given no expansionFolder. That is the phone without a store,
    // and it ends in an error line and a quit, not in a wait.
    Device::Current().isPhone = true;
    OpenLoader();
    Step(3);
    EXPECT_THAT(TakeInfos(), Contains("checkIfObbExists - error"));
    EXPECT_TRUE(Application::HasQuit());
}

TEST_F(FrontendLoaderTest, TheResolutionAndDensityComeFromTheScreensPhysicalSize) {
    struct Case {
        int width, height;
        float dpi;
        float inches;
        Screen::Resolution resolution;
    };
    // The inches are the diagonal in pixels divided by the density: 1920 by 1080 has a diagonal of
    // about 2202.9 pixels, and 2202.9 / 160 gives 13.768. The first resolution is 800 rows, and
    // 800 * 16 / 9 gives 1422 columns.
    const Case cases[] = {
        // 768 rows' worth of pixels at 16:9, raised to whole steps of 40 rows.
        {1920, 1080, 160, 13.7682f, {1422, 800, true, 30}},
        // No density reported: a six-inch screen.
        {1920, 1080, 0, 6, {1422, 800, true, 30}},
        // Never above the screen itself.
        {1280, 720, 96, 15.2980f, {1280, 720, true, 30}},
        // A screen more than 1200 pixels high is capped at half its size.
        {2560, 1600, 320, 9.4340f, {1280, 800, true, 30}},
        // Steps of 48 rows from an aspect of 0.65.
        {1024, 768, 132, 9.6970f, {1024, 768, true, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        Restart();
        MountGameContent();
        // The core scene from the constructor is added again after each restart, since the loader
        // has to find it to finish.
        AddContent("Scenes/01-Core", "objects: [{name: core}]");
        Screen::SetSize(c.width, c.height);
        Screen::SetDpi(c.dpi);
        OpenLoader();
        ASSERT_TRUE(StepUntil(&CoreLoaded, 1));
        EXPECT_NEAR(GameSettings::inches(), c.inches, 1e-3f);
        EXPECT_EQ(Screen::RequestedResolution(), c.resolution);
        // The density is that of the requested resolution and not of the screen: 1422 by 800 has a
        // diagonal of about 1631.6 pixels, which over 13.768 inches gives about 118.5 and not 160.
        const float diagonal = std::hypot(float(c.resolution.width), float(c.resolution.height));
        EXPECT_NEAR(GameSettings::DPI(), diagonal / c.inches, 1e-2f);
    }
}

TEST_F(FrontendLoaderTest, ABudgetGivesEvenSidesWithTheScreensAspect) {
    Screen::SetSize(1920, 1080);
    // 921600 is 1280 * 720, and 720 is already 18 steps of 40 rows, so nothing is raised. The
    // aspect is rows over columns, here 0.5625, which is below 0.65 and so keeps the steps at 40.
    EXPECT_EQ(RenderScreen::CalculateResolution(921600), std::make_pair(1280.0f, 720.0f));
    // 1280 rows raised to 1296, above the cap of half the screen.
    Screen::SetSize(1080, 1920);
    EXPECT_EQ(RenderScreen::CalculateResolution(921600), std::make_pair(540.0f, 960.0f));
    // 850 rows raised to 18 steps of 48, as the aspect is above 0.65.
    Screen::SetSize(1000, 900);
    // The budget gives sqrt(802777 * 0.9), about 850 rows. 18 * 48 makes 864 rows, and 864 / 0.9
    // makes 960 columns. With 900 rows the screen stays under the 1200 above which the cap of half
    // its size applies.
    EXPECT_EQ(RenderScreen::CalculateResolution(802777), std::make_pair(960.0f, 864.0f));
}

}  // namespace
