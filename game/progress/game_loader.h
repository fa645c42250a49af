#pragma once

#include "framework/core/states/state_behaviour.h"

/// The loading and tap-to-continue steps of an authored flow.
class GameLoader final : public StateBehaviour {
public:
    /// A step that the flow leaves by its own links.
    class state_Load;
    /// Works for the battle controller: leaves by "exit" on the first tap that begins while it is active.
    class state_ButtonThru;

private:
    REFLECTED(GameLoader);
};
