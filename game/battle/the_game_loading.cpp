// The states that bring a level in and out, collect its objectives and build the player ship.

#include "engine/assets/scene_loading.h"
#include "framework/core/pools/object_manager.h"
#include "framework/core/scenes/scene_proxy_loader.h"
#include "framework/core/states/state.h"
#include "framework/motion/cameras/camera_controller.h"
#include "framework/motion/cameras/camera_pos.h"
#include "framework/scripting/quests/quest_manager.h"
#include "game/battle/objectives/objective_data.h"
#include "game/battle/scene_root.h"
#include "game/battle/statistics.h"
#include "game/battle/the_game.h"
#include "game/campaign/island_data.h"
#include "game/campaign/location_quest.h"
#include "game/combat/captain.h"
#include "game/combat/effects/particle_manager.h"
#include "game/combat/projectiles/projectile.h"
#include "game/combat/ship_manager.h"
#include "game/combat/turrets/ship_turret.h"
#include "game/items/faction.h"

/// Loads the level's island and then the level over it; a level scene that is open already is adopted instead.
class TheGame::state_LoadLevel final : public State<TheGame> {
    STATE(state_LoadLevel) { EXITS("exit"); }

    void Enter() override {
        TheGame& game = *Owner();
        if (SceneRoot* root = SceneRoot::Instance()) {
            auto proxy = std::make_shared<SceneProxyDescription>();
            game.SetLevel(root->LevelQuest());
            proxy->m_sceneName = Scenes::Active().Name();
            proxy->SetIsLoaded(true);
            game.m_levelProxy = std::move(proxy);
            // A level opened on its own has no loader to bring the quests up, and its objectives' quests are
            // completed by the manager's polls.
            if (QuestManager::Available() && !QuestManager::Instance().Initialised())
                QuestManager::Instance().Initialise();
        } else {
            // A request of an earlier battle went with its scene, and must not be waited for.
            game.m_levelProxy = nullptr;
        }
        const LevelQuest* level = game.Level();
        m_islandASync = level && level->Island ? level->Island->Load() : nullptr;
    }

    void Execute() override {
        if (m_islandASync && !m_islandASync->IsDone()) return;
        TheGame& game = *Owner();
        if (!game.m_levelProxy) {
            const LevelQuest* level = game.Level();
            if (!level) return;
            game.m_levelProxy = std::make_shared<SceneProxyDescription>();
            game.m_levelProxy->m_sceneName = level->SceneName;
            SceneProxyLoader::Instance().Load(game.m_levelProxy);
            return;
        }
        if (game.m_levelProxy->IsLoaded()) RequestExit("exit");
    }

    void Exit() override {
        m_islandASync = nullptr;
        const LevelQuest* level = Owner()->Level();
        if (Scene* scene = level ? Scenes::Find(level->SceneName) : nullptr) Scenes::SetActive(*scene);
        if (SceneRoot* root = SceneRoot::Instance()) root->Initialise();
    }

    std::shared_ptr<AsyncOperation> m_islandASync;
};

/// Loads the scene that measures the game's speed below the controller.
class TheGame::state_LoadPerformanceTest final : public State<TheGame> {
    STATE(state_LoadPerformanceTest) { EXITS("exit"); }

    void Enter() override {
        TheGame& game = *Owner();
        game.m_levelProxy = std::make_shared<SceneProxyDescription>();
        game.m_levelProxy->m_sceneName = "performance_test";
        game.m_levelProxy->m_parentTo = &game.GetTransform();
        game.m_levelProxy->m_lightmapping = SceneProxyDescription::SceneProxyLightmapping::ClearExisting;
        SceneProxyLoader::Instance().Load(game.m_levelProxy);
    }
    void Execute() override {
        if (Owner()->m_levelProxy && Owner()->m_levelProxy->IsLoaded()) RequestExit("exit");
    }
};

namespace {

/// What the current objective of the level offers, counted from zero.
std::shared_ptr<Statistics> FreshStatistics(int objective, int difficulty) {
    SceneRoot* root = SceneRoot::Instance();
    if (!root || !HasIndex(root->ObjectiveData(), objective)) return nullptr;
    ObjectiveData* data = root->ObjectiveData()[static_cast<std::size_t>(objective)];
    if (!data) return nullptr;
    const ValuesData values = data->CalculateValues(difficulty);
    return std::make_shared<Statistics>(&values);
}

}  // namespace

/// Keeps the objectives that have a route for the player, in the order of their names, with statistics for each.
class TheGame::state_FindObjectives final : public State<TheGame> {
    STATE(state_FindObjectives) {
        EXITS("exit");
        LEAVES_AT_ONCE();
    }

    void Enter() override {
        TheGame& game = *Owner();
        std::vector<Ref<ObjectiveData>> objectives;
        if (SceneRoot* root = SceneRoot::Instance()) {
            std::vector<Ref<ObjectiveData>>& list = root->ObjectiveData();
            std::erase_if(list, [](const Ref<ObjectiveData>& each) { return !each || !each->PlayerPath; });
            std::ranges::stable_sort(
                list, [](const Ref<ObjectiveData>& a, const Ref<ObjectiveData>& b) { return a->CompareTo(*b) < 0; });
            objectives = list;
        }
        game.SetObjectives(std::move(objectives));
        game.m_objectiveIndex = 0;
        game.m_levelPaid = false;
        game.m_levelStats = std::make_shared<LevelStatistics>(CountOf(game.Objectives()), &FreshStatistics);
        RequestExit("exit");
    }
};

class TheGame::state_IsTutorial final : public State<TheGame> {
    STATE(state_IsTutorial) {
        EXITS("tutorial", "normal");
        LEAVES_AT_ONCE();
    }
    void Enter() override {
        const LevelQuest* level = Owner()->Level();
        RequestExit(level && level->LevelType == LevelQuest::LevelTypeDef::Normal ? "normal" : "tutorial");
    }
};

/// Builds the player ship afresh: the level's own captain's, the default of the level's tier in test mode, or else
/// the player's current loadout.
class TheGame::state_CreateShip final : public State<TheGame> {
    STATE(state_CreateShip) {
        EXITS("exit");
        LEAVES_AT_ONCE();
    }

    void Enter() override {
        TheGame& game = *Owner();
        ShipManager& fleet = ShipManager::Instance();
        if (game.m_playerShip) {
            game.m_playerShip = nullptr;
            fleet.RemovePlayerShip();
        }
        game.m_playerShip = fleet.CreatePlayerShip(ShipToSail(game));
        if (game.m_playerShip) game.m_playerShip->BakeMaterial();
        RequestExit("exit");
    }

    static ShipItem* ShipToSail(const TheGame& game) {
        const LevelQuest* level = game.Level();
        if (!level) return nullptr;
        if (level->OverrideCaptain) return level->OverrideCaptain->ship;
        if (!game.TestMode()) return nullptr;
        const IslandData* island = level->Island;
        const LocationQuest* location = island ? island->Location() : nullptr;
        const Faction* faction = location ? location->Faction() : nullptr;
        const auto& defaults = ShipManager::Instance().DefaultPlayerShipsByTier();
        if (!faction || defaults.empty()) return nullptr;
        // Tiers count from 1; one beyond the authored defaults takes the nearest.
        const int index = std::clamp(static_cast<int>(faction->Tier) - 1, 0, CountOf(defaults) - 1);
        return defaults[static_cast<std::size_t>(index)];
    }
};

class TheGame::state_FindShip final : public State<TheGame> {
    STATE(state_FindShip) {
        EXITS("exit");
        LEAVES_AT_ONCE();
    }
    void Enter() override { RequestExit("exit"); }
};

class TheGame::state_PositionShip final : public State<TheGame> {
    STATE(state_PositionShip) {
        EXITS("exit");
        LEAVES_AT_ONCE();
    }
    void Enter() override { RequestExit("exit"); }
};

/// The player ship whole, with its sails set.
class TheGame::state_ShowShip final : public State<TheGame> {
    STATE(state_ShowShip) {
        EXITS("exit");
        LEAVES_AT_ONCE();
    }
    void Enter() override {
        if (Ship* ship = Owner()->m_playerShip) ship->ShowShip(true);
        RequestExit("exit");
    }
};

/// Only the deck shows, seen from the turret.
class TheGame::state_HideShip final : public State<TheGame> {
    STATE(state_HideShip) {
        EXITS("exit");
        LEAVES_AT_ONCE();
    }
    void Enter() override {
        TheGame& game = *Owner();
        if (Ship* ship = game.m_playerShip) {
            CameraPos* view = ship->Turret() ? ship->Turret()->CameraView() : nullptr;
            if (CameraController* controller = game.CamController(); controller && view) {
                controller->SetCamera(*view, 0, false);
            }
            ship->ShowShip(false);
        }
        RequestExit("exit");
    }
};

/// Takes the level scene away with the battle's ships and pools, so that the next battle starts afresh.
class TheGame::state_UnLoadLevel final : public State<TheGame> {
    STATE(state_UnLoadLevel) {
        EXITS("exit");
        LEAVES_AT_ONCE();
    }

    void Enter() override {
        TheGame& game = *Owner();
        // Without a level there is nothing to take away, and the flow goes on.
        if (const std::shared_ptr<SceneProxyDescription> proxy = std::exchange(game.m_levelProxy, nullptr)) {
            SceneProxyLoader::Instance().UnLoad(proxy);
            const LevelQuest* level = game.Level();
            const IslandData* island = level ? level->Island.Get() : nullptr;
            if (Scene* scene = island ? Scenes::Find(island->SceneName()) : nullptr) Scenes::Unload(*scene);
            ShipManager& fleet = ShipManager::Instance();
            fleet.RemovePlayerShip();
            fleet.RemoveEnemyShips();
            ParticleManager::SetInstance(nullptr);
            ProjectileManager::SetInstance(nullptr);
            ObjectManager::SetInstance(nullptr);
            game.m_playerShip = nullptr;
        }
        RequestExit("exit");
    }
};
