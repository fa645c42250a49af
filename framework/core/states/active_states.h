#pragma once

#include "engine/core.h"

class StateRef;

/// What the state machines are doing, for a developer or a play test to see.
namespace ActiveStates {

/// One line for the node and each active one below it, indented by depth.
std::vector<std::string> Lines(const StateRef* node);
/// The trees of all machines on active objects, each under its object's path, with the class of every state.
std::vector<std::string> Listing();
/// Whether a state of that class, or of one derived from it, is entered and loaded in a machine on an active object;
/// with `object`, only in a machine whose path ends with that name.
bool Includes(const Type& stateClass, std::string_view object = {});

}  // namespace ActiveStates
