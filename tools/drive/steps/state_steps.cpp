// "state CLASS [on NAME]" after wait and expect, and the active states in what show prints.

#include "framework/core/states/active_states.h"
#include "framework/core/states/state_def.h"
#include "tools/drive/steps.h"

namespace Drive {
namespace {

Question IsInState(Words& words) {
    const std::string name = words.Word("a state class");
    const Type* type = StateDef::FindStateClass(name);
    if (!type) throw Failure("\"{0}\" is not the name of exactly one state class", name);
    // A machine of one object: its path ends with the name, as "gaoler_grimsby" names one captain's ship.
    const std::string object = words.Take("on") ? words.Word("the name of the object whose machine runs it") : "";
    return {[type, object] { return ActiveStates::Includes(*type, object); }};
}

const Condition state("state", &IsInState);
const ShowSection states(10, "states", &ActiveStates::Listing);

}  // namespace
}  // namespace Drive
