#pragma once

#include "framework/scripting/trees/node.h"

/// Lets scaled time pass.
class WaitAction final : public Kestrune::BT::ActionNode {
public:
    void StartNode() override;
    void TickNode() override;

private:
    REFLECTED(WaitAction);

    float m_waitDuration = 1;  ///< Seconds; negative is for ever.
    float m_timer = 0;
};

/// The base of the actions that only mark a place in a tree: they succeed at once and change nothing.
class MarkerAction : public Kestrune::BT::ActionNode {
public:
    void StartNode() override { SetResult(Kestrune::BT::NodeResult::Success); }
    void TickNode() override {}
};

class WaitForTrigger final : public MarkerAction {
    REFLECTED(WaitForTrigger);
};

class PauseGame final : public MarkerAction {
    REFLECTED(PauseGame);
};

class UnPauseGame final : public MarkerAction {
    REFLECTED(UnPauseGame);
};
