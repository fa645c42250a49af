/*
 * Keeps the names of writers whose last write failed: a failure adds the name, a success removes
 * it, and repeated failures count once.
 */
#include "engine/device/saving.h"

#include <set>
#include <string>

#include "engine/base/world_local.h"

namespace Engine::Saving {
namespace {
WorldLocal<std::set<std::string, std::less<>>> failing;
}

void Report(std::string_view what, bool written) {
    if (written) {
        if (const auto found = failing->find(what); found != failing->end()) failing->erase(found);
    } else {
        failing->emplace(what);
    }
}

bool Failing() { return !failing->empty(); }

}  // namespace Engine::Saving
