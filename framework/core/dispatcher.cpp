/*
 * Turns message names into numbers and hands messages to a receiver's "ProcessMessage".
 */
#include "framework/core/dispatcher.h"

#include <map>

namespace {
WorldLocal<std::map<std::string, Hash>> hashesByName;
}

const Hash& Hash::MakeHash(const std::string& name, const Hash* uParentHashValue) {
    if (const Hash* known = FindValue(*hashesByName, name)) return *known;
    Hash hash(uParentHashValue);
    for (const char16_t unit : ToUtf16(name)) {
        const int upper = unit >= 'a' && unit <= 'z' ? unit - ('a' - 'A') : unit;
        // Case is folded before mixing: "ab" gives 65, then 66 ^ (65 << 5) = 2146, as "AB" does.
        hash.m_uHash = upper ^ (hash.m_uHash >> 27) ^ (hash.m_uHash << 5);
    }
    // Map nodes stay put, so references handed out survive later insertions.
    return hashesByName->emplace(name, hash).first->second;
}

void Dispatcher::SendMessage(Component* from, Component& to, const Hash& msg, Object* data) {
    if (!to.SendMessage("ProcessMessage", Message(from, to, msg, data))) {
        Log::Error("{0} has no receiver for ProcessMessage", to.Path());
    }
}
