/*
 * Turns nodes into basic values and back, and holds the parts of the enum and untyped value codecs
 * that need no template. Overloaded Parse and Print functions do the conversion, and PlainCodec
 * joins them to the Codec interface and reports a misfit in the words of Form. Compound types are
 * built from simpler ones, down to single numbers, so a function must stand below those it calls.
 * AnyCodec tries a list of types in turn with the same functions.
 */
#include "engine/reflection/codecs.h"

#include <charconv>
#include <utility>

#include "engine/base/text.h"

namespace Engine::Detail {
namespace {

// Each basic type has a `Parse`, which gives false for a node that does not fit, a `Print`, and its form in words.

template <class T>
constexpr std::string_view Form = "a whole number";
template <>
constexpr std::string_view Form<bool> = "true or false";
template <>
constexpr std::string_view Form<float> = "a number";
template <>
constexpr std::string_view Form<double> = "a number";
template <>
constexpr std::string_view Form<std::string> = "text";
template <>
constexpr std::string_view Form<Vector2> = "[x, y]";
template <>
constexpr std::string_view Form<Vector3> = "[x, y, z]";
template <>
constexpr std::string_view Form<Vector4> = "a list of 4 numbers";
template <>
constexpr std::string_view Form<Quaternion> = "[x, y, z] in degrees";
template <>
constexpr std::string_view Form<Color> = "\"#RRGGBB\" in quotes, or [r, g, b, a]";
template <>
constexpr std::string_view Form<Rect> = "[x, y, width, height]";
template <>
constexpr std::string_view Form<Bounds> = "{center: [x, y, z], size: [x, y, z]}";
template <>
constexpr std::string_view Form<Curve> = "[[time, value], ...]";
template <>
constexpr std::string_view Form<Gradient> = "[[time, colour], ...]";
template <>
constexpr std::string_view Form<DateTime> = "a date";

// Quotes make a text, so a quoted 5 is no number and a quoted true is no bool.
bool IsBare(const Node& node) { return node.IsScalar() && !node.quoted; }

// Stores and reports in one go, so it can end a chain of conditions. When nothing was parsed the
// value stays as it was.
template <class T, class From>
bool Take(const std::optional<From>& parsed, T& value) {
    if (parsed) value = static_cast<T>(*parsed);
    return parsed.has_value();
}

bool Parse(const Node& node, bool& value) { return IsBare(node) && Take(ParseBool(node.text), value); }
Node Print(bool value) { return Node::Plain(value ? "true" : "false"); }

bool Parse(const Node& node, std::integral auto& value) {
    const auto number = IsBare(node) ? ParseInt64(node.text) : std::nullopt;
    // The range is checked on the 64-bit number, before the cast in Take could wrap it: -1 is
    // refused for an unsigned, and 3000000000 for an int.
    return number && std::in_range<std::remove_reference_t<decltype(value)>>(*number) && Take(number, value);
}
Node Print(std::integral auto value) { return Node::Plain(std::to_string(value)); }

/// JSON has no such numbers, so they are written as these texts.
constexpr std::pair<std::string_view, float> NotFinite[] = {
    {"NaN", std::numeric_limits<float>::quiet_NaN()}, {"Infinity", Infinity}, {"-Infinity", -Infinity}};

template <std::floating_point T>
bool Parse(const Node& node, T& value) {
    for (const auto& [text, number] : NotFinite) {
        // This comes before the test for quotes, because Print writes these three as quoted texts
        // and they must read back as numbers.
        if (node.text == text) return Take(std::optional(number), value);
    }
    if constexpr (std::is_same_v<T, float>) return IsBare(node) && Take(ParseFloat(node.text), value);
    return IsBare(node) && Take(ParseDouble(node.text), value);
}
Node Print(std::floating_point auto value) {
    // The index follows the order of NotFinite: 0 for NaN, 1 for plus and 2 for minus infinity.
    // Reordering that table would write the wrong text.
    if (!std::isfinite(value))
        return Node::Text(std::string(NotFinite[std::isnan(value) ? 0 : value > 0 ? 1 : 2].first));
    char digits[32];
    // Without a precision, to_chars gives the shortest digits that read back as the same number,
    // and 32 characters are enough for a double.
    std::string text(digits, std::to_chars(std::begin(digits), std::end(digits), value).ptr);
    // So 5 becomes 5.0, while 1e+20 stays as it is. Without the suffix AnyCodec, which tries int
    // before float, would read a whole float back as an int.
    return Node::Plain(text.find_first_of(".e") == text.npos ? text + ".0" : text);
}

bool Parse(const Node& node, std::string& value) {
    // A scalar fits whether quoted or not, so a bare 12 gives the text 12. PlainCodec is stricter
    // for JSON and asks for the quotes before it comes here.
    value = node.text;
    return node.IsScalar() || node.IsNull();
}
Node Print(const std::string& value) { return Node::Text(value); }

/// Reads a list of at least `least` numbers, and no more than there is room for.
bool ParseNumbers(const Node& node, std::span<float> numbers, std::size_t least) {
    if (!node.IsList() || node.items.size() < least || node.items.size() > numbers.size()) return false;
    for (std::size_t i = 0; i < node.items.size(); ++i) {
        if (!Parse(node.items[i], numbers[i])) return false;
    }
    return true;
}
Node PrintNumbers(std::span<const float> numbers) {
    Node list = Node::List();
    for (float number : numbers) list.items.push_back(Print(number));
    return list;
}

template <int N>
bool Parse(const Node& node, glm::vec<N, float>& value) {
    std::array<float, N> numbers{};
    // One number stands for every component, so 2 reads as [2, 2, 2] in a Vector3. Otherwise the
    // list must have exactly N numbers, as N is both the least and the room.
    if (Parse(node, numbers[0])) {
        numbers.fill(numbers[0]);
    } else if (!ParseNumbers(node, numbers, N)) {
        return false;
    }
    for (int i = 0; i < N; ++i) value[i] = numbers[i];
    return true;
}
template <int N>
Node Print(const glm::vec<N, float>& value) {
    std::array<float, N> numbers{};
    for (int i = 0; i < N; ++i) numbers[i] = value[i];
    return PrintNumbers(numbers);
}

bool Parse(const Node& node, Quaternion& value) {
    Vector3 angles;
    // Without the test for a list a lone 90 would pass as [90, 90, 90], since a Vector3 accepts
    // one number for its components.
    return node.IsList() && Parse(node, angles) && Take(std::optional(Euler(angles)), value);
}
Node Print(const Quaternion& value) { return Print(EulerAngles(value)); }

bool Parse(const Node& node, Color& value) {
    if (node.IsScalar()) return Take(Color::FromHex(node.text), value);
    // Alpha starts at 1 and a list of three leaves it so: [1, 0, 0] is an opaque red.
    std::array<float, 4> n{0, 0, 0, 1};
    return ParseNumbers(node, n, 3) && Take(std::optional(Color{n[0], n[1], n[2], n[3]}), value);
}
Node Print(const Color& value) { return PrintNumbers(std::array{value.r, value.g, value.b, value.a}); }

bool Parse(const Node& node, Rect& value) {
    std::array<float, 4> n{};
    return ParseNumbers(node, n, 4) && Take(std::optional(Rect{n[0], n[1], n[2], n[3]}), value);
}
Node Print(const Rect& value) { return PrintNumbers(std::array{value.x, value.y, value.width, value.height}); }

bool Parse(const Node& node, Bounds& value) {
    const Node* center = node.Find("center");
    const Node* size = node.Find("size");
    // The count of items catches keys that are not known. With a misspelt centre beside the size,
    // Find gives null for the centre, one item is expected and two are there, so the node is
    // refused.
    if (!size || node.items.size() != (center ? 2 : 1) || !Parse(*size, value.extents)) return false;
    // The node holds the full size but Bounds keeps half of it: a size of [4, 2, 2] becomes
    // extents of [2, 1, 1].
    value.extents *= 0.5f;
    return !center || Parse(*center, value.center);
}
Node Print(const Bounds& value) {
    Node map = Node::Map();
    map.Set("center", Print(value.center));
    map.Set("size", Print(value.Size()));
    return map;
}

bool Parse(const Node& node, Curve& value) {
    if (float level = 0; Parse(node, level)) return Take(std::optional(Curve::Constant(level)), value);
    std::vector<Curve::Key> keys;
    for (const Node& item : node.items) {
        std::array<float, 4> n{};
        if (!ParseNumbers(item, n, 2)) return false;
        Curve::Key& key = keys.emplace_back(Curve::Key{n[0], n[1]});
        // A third number is the slope on both sides, and a fourth sets the outgoing one apart: [0,
        // 1, 2] gives slopes 2 and 2, [0, 1, 2, 3] gives 2 and 3. With two numbers both slopes
        // stay unset.
        if (item.items.size() > 2) {
            key.inSlope = n[2];
            key.outSlope = n[item.items.size() - 1];
        }
    }
    value = Curve(std::move(keys));
    // The loop passes when there are no items, so the kind of node is tested here: an empty list
    // is a curve without keys, while a null does not fit.
    return node.IsList();
}
Node Print(const Curve& value) {
    Node list = Node::List();
    for (const Curve::Key& key : value.Keys()) {
        const std::array numbers{key.time, key.value, key.inSlope.value_or(0), key.outSlope.value_or(0)};
        // Once either slope is set all four numbers are written, because a third number alone
        // would be read as the slope on both sides.
        list.items.push_back(PrintNumbers(std::span(numbers).first(key.inSlope || key.outSlope ? 4 : 2)));
    }
    return list;
}

bool Parse(const Node& node, Gradient& value) {
    // A single colour may itself be a list, of 3 or 4 numbers. A list of keys is not mistaken for
    // one, because its items are lists and ParseNumbers refuses them.
    if (Color level; Parse(node, level)) return Take(std::optional(Gradient({{0, level}})), value);
    std::vector<Gradient::Key> keys;
    for (const Node& item : node.items) {
        Gradient::Key& key = keys.emplace_back();
        if (!item.IsList() || item.items.size() != 2) return false;
        if (!Parse(item.items[0], key.time) || !Parse(item.items[1], key.color)) return false;
    }
    value = Gradient(std::move(keys));
    return node.IsList();
}
Node Print(const Gradient& value) {
    Node list = Node::List();
    for (const Gradient::Key& key : value.Keys()) list.items.push_back(Node::List({Print(key.time), Print(key.color)}));
    return list;
}

bool Parse(const Node& node, DateTime& value) { return Take(DateTime::Parse(node.text), value); }
Node Print(const DateTime& value) { return Node::Text(value.ToString()); }

// Takes the node unchanged and cannot fail, so no Form is needed for it.
bool Parse(const Node& node, Node& value) { return Take(std::optional(node), value); }
Node Print(const Node& value) { return value; }

template <class T>
class PlainCodec final : public TypedCodec<T> {
    void Read(void* value, const Node& node, Reader& reader) const override {
        // People leave the quotes off a text; a program that did so wrote something else.
        const bool misquoted = std::is_same_v<T, std::string> && reader.IsJson() && IsBare(node);
        // Parse may have stored part of a value before it fails, as with a list whose last item is
        // no number. Parsing into a fresh value keeps the field whole in that case.
        T parsed{};
        if (misquoted || !Parse(node, parsed)) return reader.Expected(node, Form<T>);
        this->At(value) = std::move(parsed);
    }
    Node Write(const void* value) const override { return Print(this->At(value)); }
    void Copy(void* to, const void* from, const Remap&) const override { this->At(to) = this->At(from); }
};

/// Nothing declares a `Value`'s type, so it takes the first that fits.
class AnyCodec final : public TypedCodec<Value> {
    template <class... Types>
    static bool ParseFirst(const Node& node, Value& value) {
        // Each attempt gets its own fresh value, and the fold below stops at the first success, so
        // the order of the types matters. A bare 3 becomes an int, 3000000000 is too large for
        // that and goes on to float, and a quoted 3 becomes a text. Text takes the remaining
        // scalars, which leaves the lists to the vectors, told apart by their length.
        const auto attempt = [&](auto parsed) { return Parse(node, parsed) && (value = Value(parsed), true); };
        return (attempt(Types{}) || ...);
    }
    template <class... Types>
    static Node PrintFirst(const Value& value) {
        // Stays empty when the value holds none of the listed types, as with an object.
        Node node;
        ((value.If<Types>() && (node = Print(*value.If<Types>()), true)) || ...);
        return node;
    }

    void Read(void* value, const Node& node, Reader& reader) const override {
        if (node.IsNull()) {
            At(value) = nullptr;
        } else if (!ParseFirst<bool, int, float, std::string, Vector2, Vector3, Vector4>(node, At(value))) {
            reader.Expected(node, "a number, a text, true, false or a vector");
        }
    }
    Node Write(const void* value) const override {
        return PrintFirst<bool, int, float, std::string, Vector2, Vector3, Vector4>(At(value));
    }
    void Copy(void* to, const void* from, const Remap& remap) const override {
        Object* original = At(from).If<Object>();
        Object* counterpart = original && remap ? remap(original) : original;
        // A value that holds no object has null on both sides here, so a number or a text is
        // copied whole. A new Value is made only when the remap gave a different object.
        At(to) = counterpart == original ? At(from) : Value(counterpart);
    }
};

}  // namespace

template <Basic T>
const Codec& BasicCodec() {
    return TheCodec<PlainCodec<T>>;
}

// The body of BasicCodec is visible only in this file, so each type of the Basic concept must be
// instantiated here. One left out would compile where it is used and then fail to link.
template const Codec& BasicCodec<bool>();
template const Codec& BasicCodec<int>();
template const Codec& BasicCodec<unsigned>();
template const Codec& BasicCodec<std::int64_t>();
template const Codec& BasicCodec<float>();
template const Codec& BasicCodec<double>();
template const Codec& BasicCodec<std::string>();
template const Codec& BasicCodec<Vector2>();
template const Codec& BasicCodec<Vector3>();
template const Codec& BasicCodec<Vector4>();
template const Codec& BasicCodec<Quaternion>();
template const Codec& BasicCodec<Color>();
template const Codec& BasicCodec<Rect>();
template const Codec& BasicCodec<Bounds>();
template const Codec& BasicCodec<Curve>();
template const Codec& BasicCodec<Gradient>();
template const Codec& BasicCodec<DateTime>();
template const Codec& BasicCodec<Node>();

const Codec& ValueCodec() { return TheCodec<AnyCodec>; }

std::optional<std::int64_t> ReadEnum(const EnumTable& table, const Node& node, Reader& reader) {
    if (reader.IsJson()) {
        // The number is taken without a look in the table, since combined flags need not match a
        // single member.
        if (int number = 0; Parse(node, number)) return number;
    } else if (node.IsList()) {
        std::int64_t flags = 0;
        // Flags are joined by their bits: members worth 1 and 4 give 5. The inner call reports a
        // name it does not know, which then adds nothing while the others still count.
        for (const Node& item : node.items) flags |= ReadEnum(table, item, reader).value_or(0);
        return flags;
    } else if (const auto number = table.ValueOf(node.text)) {
        return number;
    }
    std::vector<std::string> names;
    for (const EnumTable::Member& member : table.Members()) names.push_back(member.name);
    reader.Expected(node, "one of " + Join(names, ", "));
    return std::nullopt;
}

}  // namespace Engine::Detail
