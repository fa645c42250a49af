#include "game/script/battle_actions.h"

#include "engine/reflection/reflect.h"
#include "game/battle/the_game.h"

using enum Kestrune::BT::NodeResult;

namespace Actions {

REFLECT(StartBattleTimerAction, Kestrune::BT::ActionNode) {}
REFLECT(StopBattleTimerAction, Kestrune::BT::ActionNode) {}

void StartBattleTimerAction::TickNode() {
    if (TheGame* game = TheGame::Instance()) game->SetObjectiveTimePaused(false);
    SetResult(Success);
}

void StopBattleTimerAction::TickNode() {
    if (TheGame* game = TheGame::Instance()) game->SetObjectiveTimePaused(true);
    SetResult(Success);
}

}  // namespace Actions
