/*
 * Reads JSON text into a JsonValue by recursive descent and writes one back as text. Decoder keeps
 * a position in the text; its Read methods move it forward and return nullopt on failure, which
 * passes up through all levels. jsonDecode keeps the text and the place of the failure in
 * lastDecode and lastErrorIndex, from which the error functions answer afterwards. Encoder is a
 * visitor that calls itself for nested values and gathers everything in one string.
 */
#include "framework/core/json_util.h"

#include <charconv>

#include "engine/core.h"

namespace Kestrune::JSONutil {
namespace {

enum Token {
    TOKEN_NONE,
    TOKEN_CURLY_OPEN,
    TOKEN_CURLY_CLOSE,
    TOKEN_SQUARED_OPEN,
    TOKEN_SQUARED_CLOSE,
    TOKEN_COLON,
    TOKEN_COMMA,
    TOKEN_STRING,
    TOKEN_NUMBER,
    TOKEN_TRUE,
    TOKEN_FALSE,
    TOKEN_NULL
};

// These are matched as prefixes of the remaining text. Numbers have no entry, as Peek knows them
// by their first character.
constexpr std::pair<std::string_view, Token> Spellings[] = {
    {"{", TOKEN_CURLY_OPEN}, {"}", TOKEN_CURLY_CLOSE}, {"[", TOKEN_SQUARED_OPEN}, {"]", TOKEN_SQUARED_CLOSE},
    {":", TOKEN_COLON},      {",", TOKEN_COMMA},       {"\"", TOKEN_STRING},      {"true", TOKEN_TRUE},
    {"false", TOKEN_FALSE},  {"null", TOKEN_NULL}};

// The letter after a backslash, and the character it stands for.
constexpr std::string_view EscapeLetters = "\"\\bfnrt";
// Pairs with EscapeLetters by position, and both the reader and the writer rely on that, so the
// two must change together.
constexpr std::string_view EscapedCharacters = "\"\\\b\f\n\r\t";

constexpr int BUILDER_CAPACITY = 2000;
// Bounds the recursion of ReadValue, so that deeply nested text fails instead of using up the
// stack. The outermost value has depth 0.
constexpr int MaxDepth = 128;

// -1 stands for no error, which is also the state before anything was decoded.
WorldLocal<int> lastErrorIndex{-1};
WorldLocal<std::string> lastDecode;

/// Reads a text from its start. After a failure `Index` is where that was.
class Decoder {
public:
    explicit Decoder(std::string_view text) : m_text(text) {}

    int Index() const { return static_cast<int>(m_index); }

    // A null in the text gives an optional that holds an empty JsonValue, while nullopt means
    // failure. Strings and numbers are only peeked at, because their own readers take the first
    // character.
    std::optional<JsonValue> ReadValue(int depth = 0) {
        if (depth > MaxDepth) return std::nullopt;
        if (Peek().second == TOKEN_STRING) return ReadString();
        if (Peek().second == TOKEN_NUMBER) return ReadNumber();
        if (Take(TOKEN_CURLY_OPEN)) return ReadObject(depth);
        if (Take(TOKEN_SQUARED_OPEN)) return ReadArray(depth);
        if (Take(TOKEN_TRUE)) return true;
        if (Take(TOKEN_FALSE)) return false;
        if (Take(TOKEN_NULL)) return JsonValue();
        return std::nullopt;
    }

private:
    // At the end of the text the search gives npos, which the minimum turns into the size, so that
    // substr stays in range.
    std::size_t PastBlanks() const { return std::min(m_text.find_first_not_of(" \t\n\r", m_index), m_text.size()); }

    std::pair<std::string_view, Token> Peek() const {
        const std::string_view rest = m_text.substr(PastBlanks());
        if (rest.substr(0, 1).find_first_of("-0123456789") == 0) return {"", TOKEN_NUMBER};
        const auto* spelling = FindIf(Spellings, [&](const auto& entry) { return rest.starts_with(entry.first); });
        return spelling ? *spelling : std::pair<std::string_view, Token>("", TOKEN_NONE);
    }

    // Moves only on a match, so a failed attempt does not skip the blanks either. For "[1 }" the
    // failure index is therefore 2, the blank, and not 3.
    bool Take(Token wanted) {
        const auto [spelling, token] = Peek();
        if (token == wanted) m_index = PastBlanks() + spelling.size();
        return token == wanted;
    }

    std::optional<JsonValue> ReadObject(int depth) {
        JsonObject object;
        while (!Take(TOKEN_CURLY_CLOSE)) {
            if (Take(TOKEN_COMMA)) continue;
            const std::optional<std::string> key = ReadKey();
            if (!key || !Take(TOKEN_COLON)) return std::nullopt;
            std::optional<JsonValue> value = ReadValue(depth + 1);
            if (!value) return std::nullopt;
            // When a key is repeated, the last value wins.
            object[*key] = std::move(*value);
        }
        return object;
    }

    std::optional<JsonValue> ReadArray(int depth) {
        JsonArray array;
        while (!Take(TOKEN_SQUARED_CLOSE)) {
            if (Take(TOKEN_COMMA)) continue;
            std::optional<JsonValue> value = ReadValue(depth + 1);
            if (!value) return std::nullopt;
            array.push_back(std::move(*value));
        }
        return array;
    }

    std::optional<double> ReadNumber() {
        m_index = PastBlanks();
        const std::size_t end = std::min(m_text.find_first_not_of("0123456789+-.eE", m_index), m_text.size());
        const std::optional<double> number = ParseDouble(m_text.substr(m_index, end - m_index));
        // On failure the index stays at the number's first character, which is where the error is
        // then reported.
        if (number) m_index = end;
        return number;
    }

    std::optional<std::string> ReadString() {
        if (!Take(TOKEN_STRING)) return std::nullopt;
        return ReadRestOfString();
    }

    /// Whatever stands where its opening quote should be is passed over as if it were one.
    std::optional<std::string> ReadKey() {
        m_index = PastBlanks();
        if (m_index == m_text.size()) return std::nullopt;
        // For example, {'a": 1} gives the key a, but {abc": 1} gives bc.
        ++m_index;
        return ReadRestOfString();
    }

    /// From after the opening quote.
    std::optional<std::string> ReadRestOfString() {
        std::string text;
        while (m_index < m_text.size()) {
            const char c = m_text[m_index++];
            // Bytes that are not UTF-8 are read as the writer would write them, so that two keys that differ only
            // there are one key, and a value written and read again stays as it was.
            if (c == '"') return EncodeUtf8(DecodeUtf8(text));
            if (c != '\\') {
                text += c;
            } else if (!ReadEscape(text)) {
                // An escape that is cut off or has bad hex digits fails the whole string, just as
                // a missing closing quote does.
                break;
            }
        }
        return std::nullopt;
    }

    /// One that means nothing is dropped.
    bool ReadEscape(std::string& text) {
        if (m_index == m_text.size()) return false;
        const char letter = m_text[m_index++];
        if (letter == 'u') return ReadCodePoint(text);
        // The slash is kept out of the paired tables because the writer would otherwise escape it
        // too.
        if (letter == '/') text += letter;
        if (const int known = IndexOf(EscapeLetters, letter); known >= 0) text += EscapedCharacters[known];
        return true;
    }

    bool ReadCodePoint(std::string& text) {
        const std::optional<unsigned> unit = HexAt(m_index);
        if (!unit) return false;
        m_index += 4;
        char32_t code = *unit;
        const unsigned next = m_text.substr(m_index).starts_with("\\u") ? HexAt(m_index + 2).value_or(0) : 0;
        if ((code & 0xFC00) == 0xD800 && (next & 0xFC00) == 0xDC00) {
            code = 0x10000 + ((code & 0x3FF) << 10) + (next & 0x3FF);
            m_index += 6;
        }
        text += EncodeUtf8({&code, 1});
        return true;
    }

    // The index must not be past the end of the text, or substr throws. Exactly four hex digits
    // are needed: "12g4" stops after two and gives nothing.
    std::optional<unsigned> HexAt(std::size_t index) const {
        const std::string_view digits = m_text.substr(index, 4);
        unsigned value = 0;
        const char* end = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16).ptr;
        return end - digits.data() == 4 ? std::optional(value) : std::nullopt;
    }

    std::string_view m_text;
    std::size_t m_index = 0;
};

/// Appends each kind of value to a text.
struct Encoder {
    std::string out;
    bool failed = false;

    void operator()(std::monostate) { out += "null"; }
    void operator()(bool truth) { out += truth ? "true" : "false"; }
    void operator()(double number) {
        // Once set, this stays set, and jsonEncode then discards the whole text.
        failed |= !std::isfinite(number);
        out += ToText(number);
    }
    void operator()(const std::string& text) {
        out += '"';
        for (const int unit : ToUtf16(text)) {
            // Must be tested before the printable range, which also contains the quote and the
            // backslash.
            if (const int known = IndexOf(EscapedCharacters, unit); known >= 0) {
                out += {'\\', EscapeLetters[known]};
            } else if (unit >= ' ' && unit <= '~') {
                out += static_cast<char>(unit);
            } else {
                out += "\\u" + ToLower(Format("{0:X4}", unit));
            }
        }
        out += '"';
    }
    void operator()(const JsonArray& array) {
        out += '[';
        const char* separator = "";
        for (const JsonValue& value : array) {
            // Gives an empty text the first time and the comma from then on.
            out += std::exchange(separator, ", ");
            std::visit(*this, value.data);
        }
        out += ']';
    }
    void operator()(const JsonObject& object) {
        out += '{';
        const char* separator = "";
        // The map is sorted by key, so members come out in that order and not in the order they
        // were added.
        for (const auto& [key, value] : object) {
            out += std::exchange(separator, ", ");
            (*this)(key);
            out += ':';
            std::visit(*this, value.data);
        }
        out += '}';
    }
};

}  // namespace

JsonValue jsonDecode(std::optional<std::string> text) {
    *lastDecode = text.value_or("");
    if (!text) return {};
    Decoder decoder(*text);
    std::optional<JsonValue> value = decoder.ReadValue();
    *lastErrorIndex = value ? -1 : decoder.Index();
    // A failure and a written null look the same to the caller here; lastDecodeSuccessful tells
    // them apart.
    return std::move(value).value_or(JsonValue());
}

std::optional<std::string> jsonEncode(const JsonValue& value) {
    Encoder encoder;
    encoder.out.reserve(BUILDER_CAPACITY);
    std::visit(encoder, value.data);
    return encoder.failed ? std::nullopt : std::optional(std::move(encoder.out));
}

bool lastDecodeSuccessful() { return *lastErrorIndex == -1; }

int getLastErrorIndex() { return *lastErrorIndex; }

std::string getLastErrorSnippet() {
    if (lastDecodeSuccessful()) return "";
    // Starts up to 5 bytes before the error and ends up to 15 after it. An error at 20 shows bytes
    // 15 to 35, and one at 2 shows bytes 0 to 17.
    const int first = Clamp(*lastErrorIndex - 5, 0, CountOf(*lastDecode));
    return lastDecode->substr(first, *lastErrorIndex + 15 - first + 1);
}

}  // namespace Kestrune::JSONutil
