#include "app/game_run.h"

#include "engine/assets/scene_loading.h"
#include "engine/device/application.h"
#include "engine/scene/scene.h"

namespace {

using namespace Engine;

TEST(GameRunTest, ALevelOfItsOwnPlaysOnThrowAwaySavesAndOpensAgainWhenLeft) {
    const TemporaryFolder home;
    const Window window({.width = 64, .height = 36, .offscreen = true});
    std::filesystem::path levelData;
    {
        GameRun run({.dataDir = home.Path(), .level = "gallery", .mute = true}, window, {});
        levelData = Application::DataFolder();
        EXPECT_NE(levelData, home.Path());
        EXPECT_TRUE(std::filesystem::exists(levelData / "skerrow.log"));
        ASSERT_NE(Scenes::Find("gallery"), nullptr);
        // Sailed from beside it, while it stays the active scene.
        EXPECT_NE(Scenes::Find("battle"), nullptr);
        EXPECT_EQ(Scenes::Active().Name(), "gallery");

        Scenes::Open(std::make_unique<Scene>("harbour", Scene::Kind::Dormant), true);
        EXPECT_EQ(Scenes::Find("gallery"), nullptr);
        run.GetWorld().Step(0.02f);
        EXPECT_NE(Scenes::Find("gallery"), nullptr);
        run.GetWorld().Step(0.02f);
        EXPECT_NE(Scenes::Find("battle"), nullptr);
        // What the battle loads beside the level leaves it open.
        Scenes::Unload(*Scenes::Find("gallery"));
        run.GetWorld().Step(0.02f);
        Scenes::LoadNow("cameras", LoadMode::Additive);
        run.GetWorld().Step(0.02f);
        EXPECT_EQ(Scenes::Find("gallery"), nullptr);
    }
    EXPECT_FALSE(std::filesystem::exists(levelData));
    EXPECT_TRUE(std::filesystem::is_empty(home.Path()));
}

}  // namespace
