#include "app/game_run.h"

#include "engine/assets/content_folders.h"
#include "engine/assets/project_settings.h"
#include "engine/assets/scene_loading.h"
#include "engine/audio/audio_device.h"
#include "engine/core.h"
#include "services/cloud/cloud.h"

namespace {

WorldOptions Seeded(WorldOptions world, const RunOptions& options) {
    world.seed = options.seed.value_or(world.seed);
    return world;
}

void OpenFirstScene(const RunOptions& options) {
    const std::vector<std::string>& scenes = ProjectSettings::Get().Scenes;
    if (options.scene.empty() && scenes.empty()) {
        throw std::runtime_error("Cannot find the game's content in " + ContentFolders::Default().authored.string());
    }
    const std::string& name = options.scene.empty() ? scenes.front() : options.scene;
    if (!Scenes::Exists(name)) throw std::runtime_error("There is no scene named " + name);
    Scenes::LoadNow(name);
}

}  // namespace

GameRun::GameRun(const RunOptions& options, const Window& window, WorldOptions world)
    : m_world(Seeded(world, options)) {
    SetUpDevice(options);
    Log::Info("Starting with seed {0}", options.seed.value_or(world.seed));
    Services::OpenSaves(options.cloud);
    window.UpdateScreen();
    ContentFolders::Default().Mount();
    if (!options.mute) Audio::OpenDevice();
    OpenFirstScene(options);
}
