#pragma once

#include "framework/scripting/trees/node.h"
#include "game/progress/objective_result.h"

namespace Actions {

/// Lets the objective's clock run.
class StartBattleTimerAction final : public Kestrune::BT::ActionNode {
public:
    void TickNode() override;

private:
    REFLECTED(StartBattleTimerAction);
};

/// Stops the objective's clock.
class StopBattleTimerAction final : public Kestrune::BT::ActionNode {
public:
    void TickNode() override;

private:
    REFLECTED(StopBattleTimerAction);
};

/// Sets the result of the objective being fought.
class SetObjectiveStateAction final : public Kestrune::BT::ActionNode {
public:
    void StartNode() override;
    void TickNode() override {}

private:
    REFLECTED(SetObjectiveStateAction);

    ObjectiveResult m_desiredResult = ObjectiveResult::Success;
};

/// Shows one group of the head-up display, by the name of its mode, and switches the off-screen indicators.
class HudAction final : public Kestrune::BT::ActionNode {
public:
    enum class HudMode { None, ShipBattle, PostBattle, PauseOnly };

    void StartNode() override;
    void TickNode() override { SetResult(Kestrune::BT::NodeResult::Success); }

private:
    REFLECTED(HudAction);

    HudMode m_mode = HudMode::None;
    bool m_indicatorsOn = true;
};

REFLECT_ENUM(HudAction::HudMode, None, ShipBattle, PostBattle, PauseOnly);

}  // namespace Actions
