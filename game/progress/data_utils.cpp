/*
 * Turns the JSON of a record into its stored text and back. SaveJson replaces what lies beyond
 * ASCII, scrambles the text with Win and seals the result with Checksum; Open checks the seal and
 * then reverses the scramble with Lose. Both directions work on bytes 32 to 126, so
 * ToPrintableAscii comes before each table lookup. Open itself logs nothing: it hands its reason
 * back as the end of a sentence, which its callers put into their warnings.
 */
#include "game/progress/data_utils.h"

#include <algorithm>
#include <array>

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/reflection/reflect.h"

REFLECT(DataUtils::DataContainer) {
    FIELD(checksum);
    FIELD(data);
}

namespace {

// The scramble tables and the indices of the key are fixed for good: every save ever written depends on them.
constexpr std::string_view c_encode =
    "%6^vRoNwcL2bq5!Q)r1[A:-9]=Kj>flYkDJS(7stXCZUe\\gu<nBM@a}GhpF&8,?` 0PId3;/H{y+_E~'$V.*TiWm\"O#xz4|";
constexpr std::string_view c_decode =
    "`.xzp [oD0sk]6rga2*e}-!E\\75fP9<^T4RIAmZWhcB:)S&yb/$CtKqvH?J3M8\"l_U+(dL=NXu;@>wQ%Y,1FGO#'{j|i~Vn";
// Positions in c_encode, so each must be below 95.
constexpr std::array<int, 9> c_keyIndices = {4, 15, 58, 67, 89, 88, 2, 75, 12};

// Bytes 32 to 126 are 95 values; a shorter table would let Substitute read past its end.
static_assert(c_encode.size() == 95 && c_decode.size() == 95);

bool Printable(unsigned char byte) { return byte >= 32 && byte <= 126; }

std::string Substitute(std::string_view text, std::string_view table) {
    std::string result;
    result.reserve(text.size());
    // A space (32) takes entry 0 and "~" (126) entry 94; a byte outside that range would index out
    // of the table.
    for (const unsigned char byte : text) result += table[byte - 32];
    return result;
}

/// Printable ASCII only: a character beyond ASCII becomes "?", and a control character a JSON escape, so that every
/// byte has a place in the tables.
std::string ToPrintableAscii(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (const char32_t code : Engine::DecodeUtf8(text)) {
        if (code > 127) {
            result += '?';
        } else if (code < 32 || code == 127) {
            constexpr std::string_view digits = "0123456789abcdef";
            result += "\\u00";
            result += digits[code / 16];
            result += digits[code % 16];
        } else {
            result += static_cast<char>(code);
        }
    }
    return result;
}

int HexValue(std::string_view digits) {
    int value = 0;
    for (const char digit : digits) {
        value *= 16;
        if (digit >= '0' && digit <= '9') {
            value += digit - '0';
        } else if (digit >= 'a' && digit <= 'f') {
            value += digit - 'a' + 10;
        } else if (digit >= 'A' && digit <= 'F') {
            value += digit - 'A' + 10;
        } else {
            // Below 0x80 as well, so the caller keeps a malformed escape as it stands.
            return -1;
        }
    }
    return value;
}

/// The JSON writer escapes characters beyond ASCII; a saved record keeps only a "?" of each, as it always has.
std::string QuestionNonAsciiEscapes(std::string_view json) {
    std::string result;
    result.reserve(json.size());
    for (std::size_t at = 0; at < json.size(); ++at) {
        if (json[at] != '\\' || at + 1 >= json.size()) {
            result += json[at];
            continue;
        }
        const int code = json[at + 1] == 'u' && at + 6 <= json.size() ? HexValue(json.substr(at + 2, 4)) : -1;
        if (code < 0x80) {
            result += json.substr(at, 2);  // another escape, or one of ASCII: kept as it is
            ++at;
            continue;
        }
        result += '?';
        // With the loop's own step this passes the six characters of the escape.
        at += 5;
        const bool pair = code >= 0xd800 && code < 0xdc00 && at + 7 <= json.size() && json[at + 1] == '\\' &&
                          json[at + 2] == 'u' && HexValue(json.substr(at + 3, 4)) >= 0xdc00;
        if (pair) at += 6;
    }
    return result;
}

}  // namespace

std::string DataUtils::Win(std::string_view text) { return Substitute(ToPrintableAscii(text), c_encode); }

std::string DataUtils::Lose(std::string_view text) { return Substitute(ToPrintableAscii(text), c_decode); }

const std::string& DataUtils::ChecksumKey() {
    static const std::string key = [] {
        std::string built;
        // Built once, at the first call: each index picks a character of c_encode, whose code in
        // turn picks one of c_decode.
        for (const int index : c_keyIndices) built += c_decode[c_encode[index] - 32];
        return built;
    }();
    return key;
}

std::string DataUtils::Checksum(std::string_view data) {
    return Engine::Md5Hex(ChecksumKey() + ToPrintableAscii(data));
}

std::string DataUtils::SaveJson(std::string_view json) {
    DataContainer container;
    // Escapes are replaced while they can still be recognised, before the scramble. The checksum
    // covers the scrambled text, so Open can test it without unscrambling.
    container.data = Win(QuestionNonAsciiEscapes(json));
    container.checksum = Checksum(container.data);
    return Engine::Json::Write(container);
}

std::optional<std::string> DataUtils::Load(const Services::Dataset& dataSet, std::string_view id) {
    const std::optional<std::string> text = dataSet.Get(id);
    if (!text) return std::nullopt;
    return Load(id, *text);
}

std::optional<std::string> DataUtils::Load(std::string_view id, std::string_view encryptedData) {
    Opened opened = Open(encryptedData);
    if (!opened.why.empty()) Engine::Log::Warning("The saved record \"{0}\" {1}, and is left out", id, opened.why);
    return std::move(opened.json);
}

DataUtils::Opened DataUtils::Open(std::string_view encryptedData) {
    // Neither text nor reason, so an empty record counts as absent without a warning.
    if (encryptedData.empty()) return {};
    const std::optional<Engine::Node> node = Engine::Json::Parse(encryptedData);
    const Engine::Node* checksum = node ? node->Find("checksum") : nullptr;
    const Engine::Node* data = node ? node->Find("data") : nullptr;
    // No container: plain JSON of before the codec, or not JSON, which its reader refuses.
    if (!checksum || !checksum->IsScalar() || !checksum->quoted || checksum->text.empty()) {
        return {std::string(encryptedData)};
    }
    if (!data || !data->IsScalar() || !data->quoted) {
        return {std::nullopt, "is damaged"};
    }
    // Has to precede the checksum, which turns a character beyond ASCII into "?": data with a "?"
    // changed to "é" would otherwise still match.
    if (!std::ranges::all_of(data->text, [](char byte) { return Printable(static_cast<unsigned char>(byte)); })) {
        return {std::nullopt, "holds characters that no save writes"};
    }
    if (Checksum(data->text) != checksum->text) return {std::nullopt, "fails its checksum"};
    return {Lose(data->text)};
}

bool DataUtils::Repair(Services::Dataset& dataSet, std::string_view id, std::string_view why,
                       const std::function<bool(const std::string&)>& intact) {
    if (dataSet.TakeFromGoodCopy(id, why, intact)) {
        Engine::Log::Warning(
            "The saved record \"{0}\" of \"{1}\" {2}; it is kept aside and taken from the last good copy", id,
            dataSet.Name(), why);
        // LoadOrRepair reads the record again after this, to get the text taken from the good
        // copy.
        return true;
    }
    Engine::Log::Warning(
        "The saved record \"{0}\" of \"{1}\" {2}; it is kept aside, and as no good copy holds it, it starts afresh "
        "until an intact copy comes from the cloud",
        id, dataSet.Name(), why);
    return false;
}

std::string DataUtils::Lacks(const std::vector<std::string>& members) {
    // The members gold and gems give "lacks gold, gems", which fits into the warnings after the
    // record's name.
    return Engine::Format("lacks {0}", Engine::Join(members, ", "));
}

void DataUtils::ReportUnreadable(std::string_view id) {
    Engine::Log::Warning("The saved record \"{0}\" {1}, and is left out", id, c_wrongKind);
}
