#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "engine/base/enum.h"
#include "engine/base/maths.h"

namespace Engine {

/// One argument of `Format`: a number, which a pattern can shape, or text.
class FormatArgument {
public:
    FormatArgument(bool value) : m_value(std::string(value ? "True" : "False")) {}
    FormatArgument(char value) : m_value(std::string(1, value)) {}
    /// An unsigned number too large for a signed one shows as it is, without a pattern's shaping.
    template <std::integral Whole>
    FormatArgument(Whole value)
        : m_value(std::cmp_greater(value, std::numeric_limits<std::int64_t>::max())
                      ? Value(std::to_string(value))
                      : Value(static_cast<std::int64_t>(value))) {}
    FormatArgument(float value) : m_value(value) {}
    FormatArgument(double value) : m_value(value) {}
    FormatArgument(const char* text) : m_value(std::string(text)) {}
    FormatArgument(std::string_view text) : m_value(std::string(text)) {}
    FormatArgument(std::string text) : m_value(std::move(text)) {}
    FormatArgument(const Vector2& value);
    FormatArgument(const Vector3& value);
    FormatArgument(NamedEnum auto value) : m_value(EnumName(value)) {}
    template <class T>
    requires requires(const T& value) { value.ToString(); }
    FormatArgument(const T& value) : m_value(value.ToString()) {}
    /// A pointer would otherwise print as a bool.
    FormatArgument(const void*) = delete;

    /// The argument as `{0:pattern}` shows it.
    std::string Shaped(std::string_view pattern = {}) const;

private:
    using Value = std::variant<std::int64_t, float, double, std::string>;

    Value m_value;
};

/// The composite formatter, for formats that come from content as well as from code.
///
/// A placeholder is `{index}`, `{index,width}` or `{index:pattern}`; `{{` and `}}` are braces. A pattern is a letter
/// with a precision (`C0`, `D2`, `F1`, `N0`, `P0`, `X2`) or a picture (`#,0`, `00`, `0.0#`, `0%`) with up to three
/// sections for positive, negative and zero (`+0.0;-0.0;`). Halves round away from zero, and a float without a pattern
/// takes its shortest form. It never throws: a placeholder that is malformed or has no argument is copied as it stands.
std::string FormatList(std::string_view format, std::span<const FormatArgument> arguments);

template <class... Arguments>
std::string Format(std::string_view format, const Arguments&... arguments) {
    return FormatList(format, std::array<FormatArgument, sizeof...(Arguments)>{FormatArgument(arguments)...});
}

/// What `{0}` shows.
inline std::string ToText(const FormatArgument& value) { return value.Shaped(); }

}  // namespace Engine
