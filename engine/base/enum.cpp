/*
 * Looks up enumeration names and values by walking the members in listed order.
 */
#include "engine/base/enum.h"

#include "engine/base/text.h"

namespace Engine {

std::string EnumTable::NameOf(std::int64_t value) const {
    for (const Member& member : m_members) {
        // When members share a value, the first listed gives the name.
        if (member.value == value) return member.name;
    }
    return std::to_string(value);
}

std::optional<std::int64_t> EnumTable::ValueOf(std::string_view name, bool ignoreCase) const {
    for (const Member& member : m_members) {
        if (ignoreCase ? EqualsIgnoreCase(member.name, name) : member.name == name) return member.value;
    }
    return std::nullopt;
}

void EnumTable::SetNames(std::string_view commaSeparatedNames) {
    const std::vector<std::string> names = Split(commaSeparatedNames, ", ", EmptyPieces::Drop);
    // Names pair with values by position; at() throws if there are fewer names than values.
    for (std::size_t i = 0; i < m_members.size(); ++i) m_members[i].name = names.at(i);
}

}  // namespace Engine
