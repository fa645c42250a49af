/*
 * Collects the bakers that register themselves while the program starts, each with its code's hash
 * as version.
 */
#include "tools/bake/baker.h"

#include <map>

namespace Bake {
namespace {

// A static inside a function exists from its first use, so registrations work in whichever order
// files are initialised.
std::vector<Baker>& Bakers() {
    static std::vector<Baker> bakers;
    return bakers;
}

std::string HashOfCodeIn(std::string_view folder) {
    const std::map<std::string_view, std::string_view> hashes{
#include "code_hashes.inc"
    };
    return std::string(hashes.at(folder));
}

}  // namespace

const std::vector<Baker>& RegisteredBakers() { return Bakers(); }

Registration::Registration(std::string_view suffix, std::string_view folder, const std::function<void(Job&)>& bake) {
    Bakers().push_back({std::string(suffix), HashOfCodeIn(folder), bake});
}

}  // namespace Bake
