#pragma once

#include "framework/scripting/trees/node.h"

/// The base of the actions that start a fade of the whole screen, and may wait for its end.
class FadeAction : public Kestrune::BT::ActionNode {
public:
    void TickNode() override;

protected:
    explicit FadeAction(bool wait) : m_wait(wait) {}

private:
    REFLECTED(FadeAction);

    bool m_wait;
};

/// Uncovers the screen.
class FadeInAction final : public FadeAction {
public:
    FadeInAction() : FadeAction(false) {}
    void StartNode() override;

private:
    REFLECTED(FadeInAction);
};

/// Covers the screen in black.
class FadeOutAction final : public FadeAction {
public:
    FadeOutAction() : FadeAction(true) {}
    void StartNode() override;

private:
    REFLECTED(FadeOutAction);
};
