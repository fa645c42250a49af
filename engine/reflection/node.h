#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/format.h"

namespace Engine {

/// A line of a content file.
class SourceLocation {
public:
    SourceLocation() = default;
    explicit SourceLocation(std::string_view file, int line = 1);

    bool IsKnown() const { return m_file; }
    std::string_view File() const { return m_file ? *m_file : std::string_view("?"); }
    int Line() const { return m_line; }
    SourceLocation AtLine(int line) const;
    /// "file:line"
    std::string ToString() const;

private:
    const std::string* m_file = nullptr;  ///< Kept for the whole program, once per name.
    int m_line = 0;
};

/// Gathers what is wrong with content, so that one run can report all of it.
class Problems {
public:
    /// The same problem at the same place is kept once.
    template <class... Arguments>
    void Add(SourceLocation where, std::string_view format, const Arguments&... arguments) {
        AddLine(where.ToString() + ": " + Format(format, arguments...));
    }

    /// Each is "file:line: message".
    const std::vector<std::string>& Lines() const { return m_lines; }
    bool Empty() const { return m_lines.empty(); }

private:
    void AddLine(std::string line);

    std::vector<std::string> m_lines;
};

/// One value of a YAML or JSON document, with everything below it.
struct Node {
    enum class Kind { Null, Scalar, List, Map };

    Kind kind = Kind::Null;
    bool quoted = false;  ///< A quoted scalar is text, even if it looks like a number.
    bool block = false;   ///< A scalar after "|" or ">", whose text begins on the line after its key.
    std::string key;      ///< Its key, when its parent is a map.
    std::string text;
    std::vector<Node> items;  ///< Of a list or a map, in the document's order.
    SourceLocation where;

    /// A number, a truth value or a bare word.
    static Node Plain(std::string text);
    static Node Text(std::string text);
    static Node List(std::vector<Node> items = {});
    static Node Map();

    bool IsNull() const { return kind == Kind::Null; }
    bool IsScalar() const { return kind == Kind::Scalar; }
    bool IsList() const { return kind == Kind::List; }
    bool IsMap() const { return kind == Kind::Map; }

    /// The value under a key; none when it is absent or this is no map.
    const Node* Find(std::string_view name) const;
    /// Adds to a map, or replaces the value under that key.
    Node& Set(std::string name, Node value);

    /// For messages: "a list", "a map", "nothing" or the scalar in quotes.
    std::string Describe() const;
};

}  // namespace Engine
