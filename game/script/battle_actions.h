#pragma once

#include "framework/scripting/trees/node.h"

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

}  // namespace Actions
