#pragma once

#include <functional>
#include <vector>

#include "tools/drive/driver.h"

// What a player who looks at a battle does in it, for `fight` and for random play.

namespace Drive {

/// How long a player takes to see what is new and act on it.
constexpr float ReactionSeconds = 0.5f;

/// A press or a stroke, ready to be made.
using Move = std::function<void()>;

/// Whether a battle is being fought: under way, or stopped by what it found or by the pause menu, and its results not
/// yet shown.
bool InBattle();

/// What a player might do in a battle now, in the order in which one who fights it through would choose: `fight`
/// makes the first. A dialog's answer, or the reward's, is all there is while it is up; with `fight` false, there is
/// nothing else. Empty when there is nothing to do but watch.
std::vector<Move> BattleMoves(Driver& driver, bool fight);

}  // namespace Drive
