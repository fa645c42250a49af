#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// All text is UTF-8, and nothing here depends on the locale.

namespace Engine {

/// These know the letters of ASCII and Latin-1, and the French ligature.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

enum class EmptyPieces { Keep, Drop };

/// Splits at each of the characters in `separators`.
std::vector<std::string> Split(std::string_view text, std::string_view separators,
                               EmptyPieces empty = EmptyPieces::Keep);
std::string Join(std::span<const std::string> pieces, std::string_view separator);
std::string_view Trim(std::string_view text);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
inline bool ContainsText(std::string_view text, std::string_view part) { return text.find(part) != text.npos; }

/// The whole text, blanks around it aside, must be the number, and the number must fit. A leading "+" is allowed.
std::optional<int> ParseInt(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
/// "true" or "false" in any case.
std::optional<bool> ParseBool(std::string_view text);

/// A malformed sequence becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);
std::u16string ToUtf16(std::string_view text);

/// Escapes everything but letters, digits and "-._~", so that the text is one segment or value of an address.
std::string PercentEscape(std::string_view text);
std::string PercentUnescape(std::string_view text);

/// 32 lower-case hexadecimal digits.
std::string Md5Hex(std::string_view bytes);

}  // namespace Engine
