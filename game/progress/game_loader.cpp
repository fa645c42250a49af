#include "game/progress/game_loader.h"

#include "engine/input/input.h"
#include "engine/reflection/reflect.h"
#include "framework/core/states/state.h"
#include "game/battle/the_game.h"

REFLECT(GameLoader, StateBehaviour) {}

class GameLoader::state_Load final : public State<GameLoader> {
    STATE(state_Load) { EXITS(); }
};

class GameLoader::state_ButtonThru final : public State<TheGame> {
    STATE(state_ButtonThru) { EXITS("exit"); }
    // A press is an edge of one frame, so a touch held from before it became active never counts.
    void Execute() override {
        if (Input::PointerPressed()) RequestExit("exit");
    }
};
