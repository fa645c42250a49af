#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

/// Gives an enumeration its names. It follows the enumeration, or the class around it, in the same namespace:
///
///     enum class Tide { Ebb, Flood = 4 };
///     REFLECT_ENUM(Tide, Ebb, Flood);
#define REFLECT_ENUM(Enum, ...)                                              \
    [[maybe_unused]] inline const ::Engine::EnumTable& DescribeEnum(Enum) {  \
        using enum Enum;                                                     \
        static const ::Engine::EnumTable table(#__VA_ARGS__, {__VA_ARGS__}); \
        return table;                                                        \
    }                                                                        \
    static_assert(std::is_enum_v<Enum>)

/// Lets the members of an enumeration be combined as bits.
#define FLAG_OPERATORS(Enum)                                                                                         \
    constexpr Enum operator|(Enum a, Enum b) { return Enum(::Engine::ToUnderlying(a) | ::Engine::ToUnderlying(b)); } \
    constexpr Enum operator&(Enum a, Enum b) { return Enum(::Engine::ToUnderlying(a) & ::Engine::ToUnderlying(b)); } \
    constexpr Enum operator~(Enum a) { return Enum(~::Engine::ToUnderlying(a)); }                                    \
    constexpr Enum& operator|=(Enum& a, Enum b) { return a = a | b; }                                                \
    constexpr Enum& operator&=(Enum& a, Enum b) { return a = a & b; }                                                \
    static_assert(std::is_enum_v<Enum>)

namespace Engine {

template <class E>
constexpr std::underlying_type_t<E> ToUnderlying(E value) {
    return static_cast<std::underlying_type_t<E>>(value);
}

/// Whether the two share a bit.
template <class E>
constexpr bool HasAny(E flags, E wanted) {
    return (ToUnderlying(flags) & ToUnderlying(wanted)) != 0;
}

/// The names and numbers of one enumeration, in the order they were listed.
class EnumTable {
public:
    struct Member {
        std::string name;
        std::int64_t value;
    };

    template <class E>
    EnumTable(std::string_view commaSeparatedNames, std::initializer_list<E> values) {
        for (E value : values) m_members.push_back({{}, static_cast<std::int64_t>(value)});
        SetNames(commaSeparatedNames);
    }

    const std::vector<Member>& Members() const { return m_members; }
    /// The number itself when no member has it.
    std::string NameOf(std::int64_t value) const;
    std::optional<std::int64_t> ValueOf(std::string_view name, bool ignoreCase = false) const;

private:
    void SetNames(std::string_view commaSeparatedNames);

    std::vector<Member> m_members;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) {
    DescribeEnum(value);
};

template <NamedEnum E>
std::string EnumName(E value) {
    return DescribeEnum(value).NameOf(static_cast<std::int64_t>(value));
}

template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view name, bool ignoreCase = false) {
    const auto value = DescribeEnum(E{}).ValueOf(name, ignoreCase);
    return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

template <NamedEnum E>
std::vector<E> EnumValues() {
    std::vector<E> values;
    for (const auto& member : DescribeEnum(E{}).Members()) values.push_back(static_cast<E>(member.value));
    return values;
}

}  // namespace Engine
