// The states that run the objectives of a level one after the other.

#include "framework/core/states/state.h"
#include "framework/motion/steering/follow_handler.h"
#include "game/battle/scene_root.h"
#include "game/battle/statistics.h"
#include "game/battle/the_game.h"
#include "game/combat/ship_manager.h"

class TheGame::state_ObjectiveIntro final : public State<TheGame> {
    STATE(state_ObjectiveIntro) { EXITS(); }
    void Enter() override { Owner()->m_cameraIndex = 0; }
};

namespace {

/// The node's "enable": exactly "true" or "false", else none.
std::optional<bool> Enable(const PlainState& state) {
    const std::optional<std::string> value = state.stateReference()->GetValue("enable");
    if (value == "true") return true;
    if (value == "false") return false;
    return std::nullopt;
}

}  // namespace

/// Switches every active route follower of the scene on or off by the node's "enable".
class TheGame::state_SetFollowers final : public State<TheGame> {
    STATE(state_SetFollowers) {
        EXITS("exit");
        DATA_KEYS("enable");
        LEAVES_AT_ONCE();
    }
    void Enter() override {
        if (const std::optional<bool> enable = Enable(*this)) {
            for (FollowHandler* follower : FindObjectsOfType<FollowHandler>()) follower->SetAuto(*enable);
        }
        RequestExit("exit");
    }
};

/// Sets the enemies going, and then the player.
class TheGame::state_ActivateShips final : public State<TheGame> {
    STATE(state_ActivateShips) { EXITS("exit"); }
    void Execute() override {
        ShipManager& fleet = ShipManager::Instance();
        if (const auto& enemies = fleet.EnemyShips()) {
            for (const Ref<Ship>& enemy : std::vector(*enemies)) {
                if (enemy) enemy->Activate();
            }
        }
        if (Ship* player = fleet.PlayerShip()) player->Activate();
        RequestExit("exit");
    }
};

/// Puts the level back as it was for another try at the objective, counting from zero.
class TheGame::state_ResetObjective final : public State<TheGame> {
    STATE(state_ResetObjective) {
        EXITS("exit");
        LEAVES_AT_ONCE();
    }
    void Enter() override {
        TheGame& game = *Owner();
        if (SceneRoot* root = SceneRoot::Instance()) root->ResetResetables();
        if (game.m_levelStats) game.m_levelStats->ResetCurrentObjectiveStats();
        game.WriteResult(ObjectiveResult::Success);
        RequestExit("exit");
    }
};
