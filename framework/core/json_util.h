#pragma once

#include <concepts>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

/// A lenient reader and a writer of JSON of no fixed shape. Records are better served by `Engine::Json`.
namespace Kestrune::JSONutil {

struct JsonValue;
using JsonArray = std::vector<JsonValue>;
using JsonObject = std::map<std::string, JsonValue>;

/// Any JSON value. By default it is null.
struct JsonValue {
    std::variant<std::monostate, bool, double, std::string, JsonArray, JsonObject> data;

    JsonValue() = default;
    JsonValue(bool truth) : data(truth) {}
    JsonValue(char character) : data(std::string(1, character)) {}
    JsonValue(const char* text) : data(std::string(text)) {}
    JsonValue(std::string text) : data(std::move(text)) {}
    JsonValue(std::integral auto number) : data(static_cast<double>(number)) {}
    JsonValue(double number) : data(number) {}
    JsonValue(JsonArray array) : data(std::move(array)) {}
    JsonValue(JsonObject object) : data(std::move(object)) {}
    JsonValue(const std::map<std::string, std::string>& texts) : data(JsonObject(texts.begin(), texts.end())) {}

    bool IsNone() const { return std::holds_alternative<std::monostate>(data); }
};

/// Reads one value and ignores what follows. Commas are neither required nor counted. Null on failure, and for no text.
JsonValue jsonDecode(std::optional<std::string> text);
/// None when it holds a number that is not finite: JSON has no text for one, and what stood there could not be read
/// back.
std::optional<std::string> jsonEncode(const JsonValue& value);

bool lastDecodeSuccessful();
/// In bytes; -1 when there was no error.
int getLastErrorIndex();
/// The text around the error.
std::string getLastErrorSnippet();

}  // namespace Kestrune::JSONutil
