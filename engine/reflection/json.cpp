/*
 * Turns JSON text into a `Node` tree, a tree back into text, and a tree into a described value.
 * `Parse` lets the parser's events grow the tree through a stack of open containers, and `Write`
 * walks it recursively into one string. `ReadInto` passes a tree to a codec with a JSON reader and
 * succeeds if that reader gathered no problems.
 */
#include "engine/reflection/json.h"

#include <nlohmann/json.hpp>

namespace Engine::Json {
namespace {

// Containers may nest 100 deep; opening the 101st stops the parse. `Append` recurses once per
// level, so this bounds its stack for parsed trees too.
constexpr std::size_t MaxDepth = 100;

/// Builds a `Node` tree from the parser's events. Numbers keep their text, so that no precision is lost on the way.
class TreeBuilder final : public nlohmann::json::json_sax_t {
public:
    Node root;

    bool null() override { return Add({}); }
    bool boolean(bool value) override { return Add(Node::Plain(value ? "true" : "false")); }
    bool number_integer(number_integer_t value) override { return Add(Node::Plain(std::to_string(value))); }
    bool number_unsigned(number_unsigned_t value) override { return Add(Node::Plain(std::to_string(value))); }
    // Integers too large for 64 bits also arrive here, and keep their digits.
    bool number_float(number_float_t, const string_t& text) override { return Add(Node::Plain(text)); }
    bool string(string_t& text) override { return Add(Node::Text(std::move(text))); }
    bool binary(binary_t&) override { return false; }
    bool key(string_t& key) override {
        m_key = std::move(key);
        return true;
    }
    bool start_object(std::size_t) override { return Open(Node::Map()); }
    bool start_array(std::size_t) override { return Open(Node::List()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception&) override { return false; }

private:
    // Takes the pending key and clears it, so that list elements get none: in {"a":[1]} the list
    // is keyed "a" and the 1 has an empty key. Repeated keys are not merged.
    Node& Place(Node node) {
        node.key = std::exchange(m_key, {});
        return m_open.empty() ? root = std::move(node) : m_open.back()->items.emplace_back(std::move(node));
    }
    bool Add(Node node) {
        Place(std::move(node));
        return true;
    }
    bool Open(Node node) {
        m_open.push_back(&Place(std::move(node)));
        return m_open.size() <= MaxDepth;
    }
    bool Close() {
        m_open.pop_back();
        return true;
    }

    // Innermost last. The pointers into `items` stay valid because a vector grows only while its
    // owner is innermost, when none of its elements is open.
    std::vector<Node*> m_open;
    std::string m_key;
};

// Invalid UTF-8 becomes the escaped replacement character; the library's default handler would
// throw.
std::string Quoted(const std::string& text) {
    constexpr bool EscapeNonAscii = true;
    return nlohmann::json(text).dump(-1, ' ', EscapeNonAscii, nlohmann::json::error_handler_t::replace);
}

void Append(std::string& out, const Node& node) {
    if (node.IsNull()) {
        out += "null";
    } else if (node.IsScalar()) {
        // Plain text goes out verbatim, so it must already be valid JSON.
        out += node.quoted ? Quoted(node.text) : node.text;
    } else {
        out += node.IsMap() ? '{' : '[';
        for (const Node& item : node.items) {
            if (&item != &node.items.front()) out += ',';
            if (node.IsMap()) out += Quoted(item.key) + ':';
            Append(out, item);
        }
        out += node.IsMap() ? '}' : ']';
    }
}

}  // namespace

std::optional<Node> Parse(std::string_view text) {
    TreeBuilder builder;
    if (!nlohmann::json::sax_parse(text, &builder)) return std::nullopt;
    return std::move(builder.root);
}

std::string Write(const Node& node) {
    std::string out;
    Append(out, node);
    return out;
}

bool ReadInto(const Codec& codec, void* value, const Node& node, std::vector<std::string>* missing) {
    // `Reader::ReadFields` takes null for a map without fields, so the text "null" could otherwise
    // pass for a record of defaults.
    if (node.IsNull()) return false;
    Problems problems;
    Reader reader(problems, Reader::Syntax::Json);
    reader.NoteMissing(missing);
    codec.Read(value, node, reader);
    return problems.Empty();
}

}  // namespace Engine::Json
