/*
 * Decodes, encodes, compares, splits, parses and escapes text. Case mapping, case-blind comparison
 * and the Unicode conversions read through one decoder, which takes a character off the front of a
 * view, and whatever writes characters as UTF-8 shares one encoder, so malformed input turns into
 * the same replacement character throughout. Splitting, trimming, replacing and percent escapes
 * work on bytes instead. The parsers trim first and report failure as an empty optional.
 */
#include "engine/base/text.h"

#include <algorithm>
#include <charconv>

#include <fmt/core.h>
#include <md5.h>

namespace Engine {
namespace {

constexpr char32_t Replacement = 0xFFFD;

char32_t LowerLetter(char32_t c) {
    // Capitals lie 32 below their small letters here: U+00C0 becomes U+00E0. The multiplication
    // sign sits inside the range but is no letter, and would turn into the division sign.
    if ((c >= 'A' && c <= 'Z') || (c >= U'À' && c <= U'Þ' && c != U'×')) return c + 32;
    return c == U'Œ' ? U'œ' : c == U'Ÿ' ? U'ÿ' : c;
}

char32_t UpperLetter(char32_t c) {
    if ((c >= 'a' && c <= 'z') || (c >= U'à' && c <= U'þ' && c != U'÷')) return c - 32;
    return c == U'œ' ? U'Œ' : c == U'ÿ' ? U'Ÿ' : c;
}

bool IsCodePoint(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

/// Removes the first character from text that is not empty.
char32_t TakeCharacter(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    if (lead < 0x80) return lead;
    if (lead < 0xC0 || lead >= 0xF8) return Replacement;
    const int following = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    // Keeps the payload bits of the lead: 0x1F, 0x0F or 0x07 for one, two or three following
    // bytes. C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
    char32_t c = lead & (0x3F >> following);
    for (int i = 0; i < following; ++i) {
        // The offending byte stays in the view, since it may begin a character of its own.
        if (text.empty() || (text.front() & 0xC0) != 0x80) return Replacement;
        c = c << 6 | (text.front() & 0x3F);
        text.remove_prefix(1);
    }
    // The smallest value that needs each length. A longer spelling, such as C0 80 for zero, is
    // refused, as are surrogates.
    constexpr char32_t least[] = {0, 0x80, 0x800, 0x10000};
    return c >= least[following] && IsCodePoint(c) ? c : Replacement;
}

void AppendCharacter(std::string& text, char32_t c) {
    if (!IsCodePoint(c)) c = Replacement;
    const int following = c < 0x80 ? 0 : c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
    constexpr char32_t lead[] = {0, 0xC0, 0xE0, 0xF0};
    text += static_cast<char>(lead[following] | c >> 6 * following);
    for (int i = following - 1; i >= 0; --i) text += static_cast<char>(0x80 | (c >> 6 * i & 0x3F));
}

std::string MapCharacters(std::string_view text, char32_t (*map)(char32_t)) {
    std::string mapped;
    while (!text.empty()) AppendCharacter(mapped, map(TakeCharacter(text)));
    return mapped;
}

template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    text = Trim(text);
    // `from_chars` takes a minus but no plus. The plus of "+-5" is left in place so that the parse
    // fails on it.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    Number number{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    return error == std::errc{} && stop == end ? std::optional(number) : std::nullopt;
}

bool IsUnreserved(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("-._~").find(c) != std::string_view::npos;
}

}  // namespace

std::string ToLower(std::string_view text) { return MapCharacters(text, LowerLetter); }
std::string ToUpper(std::string_view text) { return MapCharacters(text, UpperLetter); }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    while (!a.empty() && !b.empty()) {
        if (LowerLetter(TakeCharacter(a)) != LowerLetter(TakeCharacter(b))) return false;
    }
    return a.empty() && b.empty();
}

std::vector<std::string> Split(std::string_view text, std::string_view separators, EmptyPieces empty) {
    std::vector<std::string> pieces;
    // With `<=`, a separator at the very end still yields a last empty piece: "a," gives "a" and
    // "". Under `Keep`, empty text gives one empty piece.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find_first_of(separators, start), text.size());
        if (end > start || empty == EmptyPieces::Keep) pieces.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

std::string Join(std::span<const std::string> pieces, std::string_view separator) {
    std::string joined;
    for (std::size_t i = 0; i < pieces.size(); ++i) joined.append(i == 0 ? "" : separator).append(pieces[i]);
    return joined;
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\n\v\f\r";
    text.remove_prefix(std::min(text.find_first_not_of(blanks), text.size()));
    // When only blanks were there, `npos + 1` wraps to 0 and the result is empty. It views the
    // caller's characters and must not outlive them.
    return text.substr(0, text.find_last_not_of(blanks) + 1);
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string replaced;
    // An empty `from` would match at 0 for ever. Text already put in is not searched again.
    for (std::size_t found; !from.empty() && (found = text.find(from)) != text.npos;) {
        replaced.append(text.substr(0, found)).append(to);
        text.remove_prefix(found + from.size());
    }
    return replaced.append(text);
}

std::optional<int> ParseInt(std::string_view text) { return ParseNumber<int>(text); }
std::optional<std::int64_t> ParseInt64(std::string_view text) { return ParseNumber<std::int64_t>(text); }
std::optional<float> ParseFloat(std::string_view text) { return ParseNumber<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return ParseNumber<double>(text); }

std::optional<bool> ParseBool(std::string_view text) {
    if (EqualsIgnoreCase(Trim(text), "true")) return true;
    if (EqualsIgnoreCase(Trim(text), "false")) return false;
    return std::nullopt;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string decoded;
    while (!text.empty()) decoded += TakeCharacter(text);
    return decoded;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string encoded;
    for (char32_t c : text) AppendCharacter(encoded, c);
    return encoded;
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string units;
    for (char32_t c : DecodeUtf8(text)) {
        // Beyond 16 bits a character takes two units: U+1F600 leaves 0xF600, whose upper bits give
        // D83D and lower ten DE00.
        if (c >= 0x10000) units += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
        units += static_cast<char16_t>(c >= 0x10000 ? 0xDC00 + (c & 0x3FF) : c);
    }
    return units;
}

std::string PercentEscape(std::string_view text) {
    std::string escaped;
    for (char c : text) {
        escaped += IsUnreserved(c) ? std::string(1, c) : fmt::format("%{:02X}", static_cast<unsigned char>(c));
    }
    return escaped;
}

std::string PercentUnescape(std::string_view text) {
    std::string plain;
    while (!text.empty()) {
        unsigned char byte = 0;
        // Both digits must be read; otherwise, as in "%4z", the percent sign is kept as plain
        // text.
        const bool escaped = text.size() >= 3 && text.front() == '%' &&
                             std::from_chars(text.data() + 1, text.data() + 3, byte, 16).ptr == text.data() + 3;
        plain += escaped ? static_cast<char>(byte) : text.front();
        text.remove_prefix(escaped ? 3 : 1);
    }
    return plain;
}

std::string Md5Hex(std::string_view bytes) {
    // The returned pointer leads into this buffer, and the string copies the digits before it
    // goes.
    char digest[MD5_DIGEST_STRING_LENGTH];
    return MD5Data(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), digest);
}

}  // namespace Engine
