/*
 * Starts whole game runs on a level chosen by option, in a small offscreen window. One case
 * follows a run through leaving and reopening its level and checks that its saves vanish with it;
 * the other checks that scenes which are not levels are refused.
 */
#include "app/game_run.h"

#include "engine/assets/scene_loading.h"
#include "engine/device/application.h"
#include "engine/scene/scene.h"

namespace {

using namespace Engine;

TEST(GameRunTest, ALevelOfItsOwnPlaysOnThrowAwaySavesAndOpensAgainWhenLeft) {
    const TemporaryFolder home;
    const Window window({.width = 64, .height = 36, .offscreen = true});
    // Declared outside the block, because the folder is checked again after the run has been
    // destroyed.
    std::filesystem::path levelData;
    {
        GameRun run({.dataDir = home.Path(), .level = "PalmCoveBattle", .mute = true}, window, {});
        levelData = Application::DataFolder();
        EXPECT_NE(levelData, home.Path());
        EXPECT_TRUE(std::filesystem::exists(levelData / "skerrow.log"));
        ASSERT_NE(Scenes::Find("PalmCoveBattle"), nullptr);
        // Sailed from beside it, while it stays the active scene.
        EXPECT_NE(Scenes::Find("battle"), nullptr);
        EXPECT_EQ(Scenes::Active().Name(), "PalmCoveBattle");

        // Opening another scene in the level's place removes the level at once. The next step
        // brings it back, and the one after that has the battle open again.
        Scenes::Open(std::make_unique<Scene>("harbour", Scene::Kind::Dormant), true);
        EXPECT_EQ(Scenes::Find("PalmCoveBattle"), nullptr);
        run.GetWorld().Step(0.02f);
        EXPECT_NE(Scenes::Find("PalmCoveBattle"), nullptr);
        run.GetWorld().Step(0.02f);
        EXPECT_NE(Scenes::Find("battle"), nullptr);
        // What the battle loads beside the level leaves it open.
        Scenes::Unload(*Scenes::Find("PalmCoveBattle"));
        run.GetWorld().Step(0.02f);
        Scenes::LoadNow("cameras", LoadMode::Additive);
        run.GetWorld().Step(0.02f);
        EXPECT_EQ(Scenes::Find("PalmCoveBattle"), nullptr);
    }
    // The end of the run deletes its data folder, and the home folder it was given has been left
    // without a single entry.
    EXPECT_FALSE(std::filesystem::exists(levelData));
    EXPECT_TRUE(std::filesystem::is_empty(home.Path()));
}

TEST(GameRunTest, OnlyALevelOpensAsOne) {
    const TemporaryFolder home;
    const Window window({.width = 64, .height = 36, .offscreen = true});
    for (const char* scene : {"gallery", "00-Loader", "01-Core", "BleakIsle", "NoSuchScene"}) {
        try {
            GameRun run({.dataDir = home.Path(), .level = scene, .mute = true}, window, {});
            // Reached only if the constructor did not throw. It records a failure and lets the
            // loop go on to the next name.
            ADD_FAILURE() << scene << " opened as a level";
        } catch (const OptionError& refusal) {
            EXPECT_THAT(refusal.what(),
                        testing::StartsWith(Format("--level: \"{0}\" is not a level; the levels are ", scene)));
            // The commas on both sides place the level in the middle of the list, so the message
            // must name others before and after it.
            EXPECT_THAT(refusal.what(), testing::HasSubstr(", PalmCoveBattle, "));
        }
    }
}

}  // namespace
