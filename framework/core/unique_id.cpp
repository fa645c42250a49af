/*
 * Gives items unique ids through a register that maps each id to its holder.
 */
#include "framework/core/unique_id.h"

#include <map>

#include "engine/core.h"

namespace Kestrune::UniqueId {
namespace {

WorldLocal<std::map<std::string, Ref<IUniqueIdProvider>>> usedIds;

bool Claim(const std::string& id, IUniqueIdProvider* item) {
    // An existing entry is left as it is, so the comparison holds for a new id and for a repeated
    // call by its holder, but not for a second item.
    return !id.empty() && usedIds->try_emplace(id, item).first->second == item;
}

std::string DrawId() {
    std::string id;
    for (int i = 0; i < 4; ++i) id += Format("{0:X2}", Random().Range(0, 256));
    return id;
}

}  // namespace

void CreateId(IUniqueIdProvider* item) {
    if (!item || Claim(item->UniqueId(), item)) return;
    std::string id = DrawId();
    while (!usedIds->try_emplace(id, item).second) id = DrawId();
    item->SetUniqueId(id);
}

}  // namespace Kestrune::UniqueId
