/*
 * Turns YAML text into a `Node` tree by pulling libyaml events one at a time and descending
 * recursively. `m_event` is the shared cursor: a parsing method starts with the first event of its
 * value current and returns with the last one current. Anchored nodes are stored as copies, and an
 * alias copies them again, within limits on size and depth. An error anywhere is thrown as a
 * `Failure`, which `ParseYaml` turns into a reported problem and no tree.
 */
#include "engine/reflection/yaml.h"

#include <algorithm>
#include <map>

#include <yaml.h>

namespace Engine {
namespace {

// The root has depth 0, so a value at depth 100 still passes and one at 101 is refused. This
// bounds the recursion.
constexpr int MaxDepth = 100;
/// How much the aliases of one file may add to it, in bytes of memory.
constexpr std::size_t MaxAliasedSize = 16 << 20;

struct Failure {
    int line;
    std::string reason;
};

std::string TextOf(const yaml_char_t* text) { return reinterpret_cast<const char*>(text); }

/// Builds a `Node` tree from libyaml's events.
class Parser {
public:
    // Neither `m_text` nor libyaml copies the text, so it must outlive the parser.
    Parser(std::string_view text, SourceLocation file) : m_text(text), m_file(file) {
        yaml_parser_initialize(&m_parser);
        // An empty view may hold a null pointer, which libyaml does not accept as input.
        const char* bytes = text.empty() ? "" : text.data();
        yaml_parser_set_input_string(&m_parser, reinterpret_cast<const unsigned char*>(bytes), text.size());
    }
    ~Parser() {
        yaml_event_delete(&m_event);
        yaml_parser_delete(&m_parser);
    }

    Node ParseDocument() {
        Node root{.where = m_file};
        Advance();
        // The first event only opens the stream. If the stream ends right after it, the file is
        // empty and the root stays without a value.
        if (Advance() == YAML_STREAM_END_EVENT) return root;
        Advance();
        ParseValue(root, 0);
        Advance();
        if (Advance() != YAML_STREAM_END_EVENT) Fail("a file holds only one document");
        return root;
    }

private:
    yaml_event_type_t Advance() {
        // This frees the strings of the previous event, so whatever is needed from it must be
        // copied before advancing.
        yaml_event_delete(&m_event);
        if (!yaml_parser_parse(&m_parser, &m_event)) {
            const std::string problem = m_parser.problem ? m_parser.problem : "unreadable";
            // A byte that is no text has no mark, only its offset.
            if (m_parser.error == YAML_READER_ERROR) {
                const auto [line, column] = PlaceOf(m_parser.problem_offset);
                throw Failure{line, Format("malformed YAML: {0} at column {1}", problem, column)};
            }
            throw Failure{static_cast<int>(m_parser.problem_mark.line) + 1, "malformed YAML: " + problem};
        }
        return m_event.type;
    }

    /// The line and column, from 1, of the byte at that offset; the column counts characters, as the marks do.
    std::pair<int, int> PlaceOf(std::size_t offset) const {
        const std::string_view before = m_text.substr(0, std::min(offset, m_text.size()));
        int line = 1;
        std::size_t lineStart = 0;
        for (std::size_t i = 0; i < before.size(); ++i) {
            // "\r\n" counts once, at its '\n'. The test looks in `m_text` rather than `before`,
            // because the '\n' may lie just past the offset.
            const bool lone = before[i] == '\r' && (i + 1 == m_text.size() || m_text[i + 1] != '\n');
            if (before[i] == '\n' || lone) {
                ++line;
                lineStart = i + 1;
            }
        }
        // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte letter
        // adds one column.
        const auto starts = [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; };
        return {line, 1 + static_cast<int>(std::ranges::count_if(before.substr(lineStart), starts))};
    }

    int Line() const { return static_cast<int>(m_event.start_mark.line) + 1; }
    [[noreturn]] void Fail(std::string reason) const { throw Failure{Line(), std::move(reason)}; }

    /// Parses the value that begins with the current event.
    void ParseValue(Node& node, int depth) {
        if (depth > MaxDepth) Fail("nested too deep");
        node.where = m_file.AtLine(Line());
        // Read now, because parsing a list or map moves `m_event` on to other events.
        const std::string anchor = Anchor();
        switch (m_event.type) {
            case YAML_SCALAR_EVENT: ParseScalar(node); break;
            case YAML_SEQUENCE_START_EVENT: ParseList(node, depth); break;
            case YAML_MAPPING_START_EVENT: ParseMap(node, depth); break;
            default: ParseAlias(node, depth); break;
        }
        if (!anchor.empty()) {
            // Storing the anchor is a copy too, so it is charged first. As this happens only once
            // the value is complete, an alias inside it cannot refer to the value itself.
            Charge(node, depth);
            m_anchors[anchor] = node;
        }
    }

    // The event's data is a union, so only the member that fits the event's type may be read. An
    // alias gives an empty name.
    std::string Anchor() const {
        const yaml_char_t* anchor = nullptr;
        if (m_event.type == YAML_SCALAR_EVENT) anchor = m_event.data.scalar.anchor;
        if (m_event.type == YAML_SEQUENCE_START_EVENT) anchor = m_event.data.sequence_start.anchor;
        if (m_event.type == YAML_MAPPING_START_EVENT) anchor = m_event.data.mapping_start.anchor;
        return anchor ? TextOf(anchor) : std::string();
    }

    std::string ScalarText() const {
        return {reinterpret_cast<const char*>(m_event.data.scalar.value), m_event.data.scalar.length};
    }

    void ParseScalar(Node& node) const {
        node.quoted = m_event.data.scalar.style != YAML_PLAIN_SCALAR_STYLE;
        node.block = m_event.data.scalar.style == YAML_LITERAL_SCALAR_STYLE ||
                     m_event.data.scalar.style == YAML_FOLDED_SCALAR_STYLE;
        node.text = ScalarText();
        // Only a plain `null`, `~` or nothing means no value; a quoted "~" is a scalar with that
        // text.
        if (node.quoted || !(node.text.empty() || node.text == "null" || node.text == "~")) {
            node.kind = Node::Kind::Scalar;
        } else {
            node.text.clear();
        }
    }

    void ParseList(Node& node, int depth) {
        node.kind = Node::Kind::List;
        while (Advance() != YAML_SEQUENCE_END_EVENT) ParseValue(node.items.emplace_back(), depth + 1);
    }

    void ParseMap(Node& node, int depth) {
        node.kind = Node::Kind::Map;
        while (Advance() != YAML_MAPPING_END_EVENT) {
            if (m_event.type != YAML_SCALAR_EVENT) Fail("expected a name as the key");
            std::string key = ScalarText();
            // Taken before advancing, so that the item is placed at its key even when the value
            // starts on a later line.
            const int line = Line();
            Advance();
            Node& value = node.items.emplace_back();
            ParseValue(value, depth + 1);
            // Key and place are set last because `ParseValue` writes its own place, and an alias
            // replaces the whole node.
            value.key = std::move(key);
            value.where = m_file.AtLine(line);
        }
        // The check keeps pointers into `items`, so it must wait until the list has stopped
        // growing. Nested maps are finished by then, which lets them all share `m_sorted`.
        RefuseRepeatedKeys(node);
    }

    void RefuseRepeatedKeys(const Node& map) {
        m_sorted.clear();
        for (const Node& item : map.items) m_sorted.push_back(&item);
        // Items of one map lie in a single array, so ordering equal keys by address keeps file
        // order, and `repeat[1]` is the later one, whose line is reported.
        std::ranges::sort(m_sorted, {}, [](const Node* item) { return std::pair(std::string_view(item->key), item); });
        const auto repeat = std::ranges::adjacent_find(m_sorted, {}, &Node::key);
        if (repeat != m_sorted.end())
            throw Failure{repeat[1]->where.Line(), Format("\"{0}\" is given twice", repeat[1]->key)};
    }

    void ParseAlias(Node& node, int depth) {
        const std::string name = TextOf(m_event.data.alias.anchor);
        const auto anchor = m_anchors.find(name);
        if (anchor == m_anchors.end()) Fail(Format("no anchor \"{0}\" is complete before this alias", name));
        Charge(anchor->second, depth);
        node = anchor->second;
        node.key.clear();
    }

    /// Counts a node that is about to be copied against the limits.
    void Charge(const Node& node, int depth) {
        // The sum runs over the whole file and never shrinks, so aliases of aliases add up to the
        // same limit.
        m_aliasedSize += sizeof node + node.key.size() + node.text.size();
        if (m_aliasedSize > MaxAliasedSize) Fail("aliases make the file too large");
        // Checked again because an alias can place a subtree deeper than where it was parsed: one
        // 60 levels deep, used at depth 50, would reach 110.
        if (depth > MaxDepth) Fail("nested too deep");
        for (const Node& item : node.items) Charge(item, depth + 1);
    }

    std::string_view m_text;
    SourceLocation m_file;
    yaml_parser_t m_parser{};
    yaml_event_t m_event{};
    std::map<std::string, Node> m_anchors;
    std::size_t m_aliasedSize = 0;
    std::vector<const Node*> m_sorted;
};

}  // namespace

std::optional<Node> ParseYaml(std::string_view text, std::string_view fileName, Problems& problems) {
    const SourceLocation file(fileName);
    try {
        return Parser(text, file).ParseDocument();
    } catch (const Failure& failure) {
        // The reason is passed as an argument, so braces quoted from the file are not read as part
        // of the pattern.
        problems.Add(file.AtLine(failure.line), "{0}", failure.reason);
        return std::nullopt;
    }
}

}  // namespace Engine
