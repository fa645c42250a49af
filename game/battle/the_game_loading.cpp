// The states that bring a level in and out, collect its objectives and build the player ship.

#include "framework/core/pools/object_manager.h"
#include "framework/core/scenes/scene_proxy_loader.h"
#include "framework/core/states/state.h"
#include "game/battle/the_game.h"
#include "game/combat/effects/particle_manager.h"
#include "game/combat/projectiles/projectile.h"
#include "game/combat/ship_manager.h"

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
