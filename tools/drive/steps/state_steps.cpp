// "state CLASS" after wait and expect, and the active states in what show prints.

#include "framework/core/states/active_states.h"
#include "framework/core/states/state_def.h"
#include "tools/drive/steps.h"

namespace Drive {
namespace {

Question IsInState(Words& words) {
    const std::string name = words.Word("a state class");
    const Type* type = StateDef::FindStateClass(name);
    if (!type) throw Failure("\"{0}\" is not the name of exactly one state class", name);
    return {[type] { return ActiveStates::Includes(*type); }};
}

const Condition state("state", &IsInState);
const ShowSection states(10, "states", &ActiveStates::Listing);

}  // namespace
}  // namespace Drive
