// The states that bring a level in and out, collect its objectives and build the player ship.

#include "engine/assets/scene_loading.h"
#include "framework/core/pools/object_manager.h"
#include "framework/core/scenes/scene_proxy_loader.h"
#include "framework/core/states/state.h"
#include "game/battle/scene_root.h"
#include "game/battle/the_game.h"
#include "game/campaign/island_data.h"
#include "game/combat/effects/particle_manager.h"
#include "game/combat/projectiles/projectile.h"
#include "game/combat/ship_manager.h"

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
            if (Ship* ship = fleet.PlayerShip()) Destroy(&ship->GetGameObject());
            fleet.SetPlayerShip(nullptr);
            fleet.RemoveEnemyShips();
            ParticleManager::SetInstance(nullptr);
            ProjectileManager::SetInstance(nullptr);
            ObjectManager::SetInstance(nullptr);
            game.m_playerShip = nullptr;
        }
        RequestExit("exit");
    }
};
