// The contract of a level: its quest names a level scene over an island scene, and the level scene's root names the
// quest back and survives the scene's load.

#include "engine/assets/content_check.h"
#include "engine/assets/scene_loading.h"
#include "framework/core/scenes/scene_proxy.h"
#include "game/battle/scene_root.h"
#include "game/campaign/island_data.h"
#include "game/campaign/level_quest.h"

namespace {

bool InScene(const Component& component) {
    const Scene& scene = component.GetGameObject().GetScene();
    return &scene != &Scenes::Templates();
}

void CheckSceneRoots(ContentCheck& check) {
    for (const SceneRoot* root : check.All<SceneRoot>()) {
        if (!InScene(*root)) continue;
        const std::string& scene = root->GetGameObject().GetScene().Name();
        if (!root->GetComponent<SceneProxy>()) {
            check.ProblemAt(root->Source(), "a level's root needs a SceneProxy beside it, or the level is thrown away");
        }
        const LevelQuest* level = root->LevelQuest();
        if (!level) {
            check.ProblemAt(root->Source(), "a level's root names the level quest that it plays");
        } else if (level->SceneName != scene) {
            check.ProblemAt(root->Source(), "its level {0} loads the scene \"{1}\", not this one",
                            level->ResourcePath(), level->SceneName);
        }
    }
}

void CheckLevels(ContentCheck& check) {
    std::vector<const SceneRoot*> roots;
    for (const SceneRoot* root : check.All<SceneRoot>()) {
        if (InScene(*root)) roots.push_back(root);
    }
    for (const LevelQuest* level : check.All<LevelQuest>()) {
        if (level->SceneName.empty()) continue;
        if (!Scenes::Exists(level->SceneName)) {
            check.ProblemAt(level->Source(), "there is no level scene \"{0}\"", level->SceneName);
            continue;
        }
        const bool rooted = std::ranges::any_of(roots, [&](const SceneRoot* root) {
            return root->LevelQuest() == level && root->GetGameObject().GetScene().Name() == level->SceneName;
        });
        if (!rooted) check.ProblemAt(level->Source(), "the scene \"{0}\" has no root that plays it", level->SceneName);
        const IslandData* island = level->Island;
        if (!island) {
            check.ProblemAt(level->Source(), "a level lies on an island: set Island");
        } else if (!Scenes::Exists(island->SceneName())) {
            check.ProblemAt(level->Source(), "its island's scene \"{0}\" does not exist", island->SceneName());
        }
    }
}

const ContentRule rules[] = {ContentRule(&CheckSceneRoots), ContentRule(&CheckLevels)};

}  // namespace
