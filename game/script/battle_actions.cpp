/*
 * Script leaves that pass one instruction each to the battle or to the head-up display. The timer
 * actions do their work in TickNode, the other two in StartNode. If the game or display instance
 * does not exist, the instruction is skipped and the action still succeeds, so a script is not
 * held up by it.
 */
#include "game/script/battle_actions.h"

#include "engine/reflection/reflect.h"
#include "game/battle/hud/hud.h"
#include "game/battle/the_game.h"

using enum Kestrune::BT::NodeResult;

namespace Actions {

REFLECT(StartBattleTimerAction, Kestrune::BT::ActionNode) {}
REFLECT(StopBattleTimerAction, Kestrune::BT::ActionNode) {}
REFLECT(SetObjectiveStateAction, Kestrune::BT::ActionNode) { FIELD(m_desiredResult); }
REFLECT(HudAction, Kestrune::BT::ActionNode) {
    FIELD(m_mode);
    FIELD(m_indicatorsOn);
}

void StartBattleTimerAction::TickNode() {
    if (TheGame* game = TheGame::Instance()) game->SetObjectiveTimePaused(false);
    SetResult(Success);
}

void StopBattleTimerAction::TickNode() {
    if (TheGame* game = TheGame::Instance()) game->SetObjectiveTimePaused(true);
    SetResult(Success);
}

void SetObjectiveStateAction::StartNode() {
    ActionNode::StartNode();
    if (TheGame* game = TheGame::Instance()) game->SetBattleResult(m_desiredResult);
    SetResult(Success);
}

void HudAction::StartNode() {
    if (Hud* hud = Hud::Instance()) {
        // The group is chosen by the enumerator's spelling: ShipBattle asks for the group
        // "ShipBattle". Renaming an enumerator therefore changes which group is requested.
        hud->SetGroup(EnumName(m_mode));
        hud->SetIndicatorsOn(m_indicatorsOn);
    }
    SetResult(Success);
}

}  // namespace Actions
