#include "app/game_run.h"

#include <set>

#include "engine/assets/content_folders.h"
#include "engine/assets/project_settings.h"
#include "engine/assets/scene_loading.h"
#include "engine/audio/audio_device.h"
#include "engine/core.h"
#include "engine/render/graphics.h"
#include "framework/ui/localisation/language.h"
#include "game/campaign/level_quest.h"
#include "services/cloud/cloud.h"

namespace {

WorldOptions Seeded(WorldOptions world, const RunOptions& options) {
    world.seed = options.seed.value_or(world.seed);
    return world;
}

/// A level played on its own saves nothing: its data folder is a fresh one, and the scene it starts in is the level.
RunOptions ForLevel(RunOptions options, const std::optional<TemporaryFolder>& throwAway) {
    if (!throwAway) return options;
    options.dataDir = throwAway->Path();
    options.scene = options.level;
    return options;
}

/// Where the quest manager finds the campaign's quests.
constexpr std::string_view QuestFolder = "Quests";

/// The scenes that a level quest plays: those that a level opened on its own can be.
std::vector<std::string> LevelScenes() {
    std::set<std::string> scenes;
    for (const LevelQuest* level : Resources::LoadAll<LevelQuest>(QuestFolder)) {
        if (Scenes::Exists(level->SceneName)) scenes.insert(level->SceneName);
    }
    return {scenes.begin(), scenes.end()};
}

void RefuseUnknownLevel(const std::string& level) {
    const std::vector<std::string> levels = LevelScenes();
    if (Contains(levels, level)) return;
    throw OptionError(Format("--level: \"{0}\" is not a level; the levels are {1}", level, Join(levels, ", ")));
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

/// A level opened on its own is sailed from the developers' battle scene, loaded beside it, which holds only what a
/// battle needs.
constexpr std::string_view LevelHost = "battle";

}  // namespace

GameRun::GameRun(const RunOptions& given, const Window& window, WorldOptions world)
    : m_throwAwayData(given.level.empty() ? std::nullopt : std::make_optional<TemporaryFolder>()),
      m_world(Seeded(world, given)) {
    const RunOptions options = ForLevel(given, m_throwAwayData);
    SetUpDevice(options);
    Log::Info("Starting with seed {0}", options.seed.value_or(world.seed));
    Services::OpenSaves(options.cloud);
    window.UpdateScreen();
    if (Graphics* graphics = Graphics::Current()) graphics->PrepareResolve();
    ContentFolders::Default().Mount();
    // The device's language until saved settings say otherwise; a level or developer scene opened on its own loads
    // none, and would otherwise show every text in the first language of the sheets.
    Kestrune::Language::SetLanguage();
    if (!options.mute) Audio::OpenDevice();
    if (!options.level.empty()) RefuseUnknownLevel(options.level);
    OpenFirstScene(options);
    if (!options.level.empty()) {
        if (Scenes::Exists(LevelHost)) Scenes::LoadNow(LevelHost, LoadMode::Additive);
        // Only a scene that takes the place of all the others leaves the level; the battle's own loads add to them.
        Scenes::OnLoaded().Add(&m_levelKeeper, [level = options.level](Scene& loaded) {
            if (Scenes::Loaded().size() != 1) return;
            if (loaded.Name() != level) {
                Scenes::Load(level);
            } else if (Scenes::Exists(LevelHost)) {
                Scenes::Load(std::string(LevelHost), LoadMode::Additive);
            }
        });
    }
}
