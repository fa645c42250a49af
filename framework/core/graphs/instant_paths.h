#pragma once

#include <vector>

class StateDef;
class StateRef;

/// Follows the transitions of a graph that can all happen inside one call, with no state waiting for a frame.
namespace InstantPaths {

/// Whether its class says `LEAVES_AT_ONCE`.
bool LeavesAtOnce(const StateDef& definition);
/// Children of the graph that can start one another without end, in order; empty when there are none.
std::vector<const StateRef*> FindLoop(const StateDef& graph);

}  // namespace InstantPaths
