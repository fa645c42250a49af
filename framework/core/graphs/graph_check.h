#pragma once

#include "engine/core.h"

class GraphLinks;
class StateDef;
class StateMachine;

/// Finds the mistakes in graphs that would only make a flow stop, without a word, in play.
namespace GraphCheck {

void Definition(const StateDef& graph, const GraphLinks& written, ContentCheck& check);
/// What depends on where a graph runs.
void Machine(const StateMachine& machine, const StateDef* root, int entryIndex, ContentCheck& check);

}  // namespace GraphCheck
