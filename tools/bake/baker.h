#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/bake/job.h"

namespace Bake {

/// Turns one kind of source into standard files. Jobs run on several threads at once, so a baker shares no state.
struct Baker {
    /// How its sources' names end. A file with a further extension before that, like "shared.defs.svg" or
    /// "masts.parts.model.yaml", is only there to be included.
    std::string suffix;
    /// Its sources are all baked again when this changes.
    std::string version;
    std::function<void(Job&)> bake;
};

/// Every baker that has a `Registration`.
const std::vector<Baker>& RegisteredBakers();

/// Adds a baker to the program, from the baker's own file:
///
///     const Registration kRegistration(".model.yaml", "model", BakeModel);
///
/// Its version is a hash of the code in `folder` of tools/bake, so there is no number to remember to raise.
struct Registration {
    Registration(std::string_view suffix, std::string_view folder, const std::function<void(Job&)>& bake);
};

}  // namespace Bake
