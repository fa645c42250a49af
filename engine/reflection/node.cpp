/*
 * Implements the document tree, the places its nodes come from and the list of problems found in
 * it. A location is only a pointer to a shared file name and a line, so every node can carry one
 * cheaply.
 */
#include "engine/reflection/node.h"

#include <mutex>
#include <set>

#include "engine/base/containers.h"

namespace Engine {

// Elements of a `std::set` never move and none is erased here, so the pointer outlives every
// location. The lock lets several threads add names.
SourceLocation::SourceLocation(std::string_view file, int line) : m_line(line) {
    static std::mutex mutex;
    static std::set<std::string> names;
    const std::scoped_lock lock(mutex);
    m_file = &*names.emplace(file).first;
}

SourceLocation SourceLocation::AtLine(int line) const {
    SourceLocation location = *this;
    location.m_line = line;
    return location;
}

std::string SourceLocation::ToString() const { return Format("{0}:{1}", File(), m_line); }

void Problems::AddLine(std::string line) {
    if (!Contains(m_lines, line)) m_lines.push_back(std::move(line));
}

Node Node::Plain(std::string text) { return {.kind = Kind::Scalar, .text = std::move(text)}; }
Node Node::Text(std::string text) { return {.kind = Kind::Scalar, .quoted = true, .text = std::move(text)}; }
Node Node::List(std::vector<Node> items) { return {.kind = Kind::List, .items = std::move(items)}; }
Node Node::Map() { return {.kind = Kind::Map}; }

const Node* Node::Find(std::string_view name) const {
    return IsMap() ? FindIf(items, [name](const Node& item) { return item.key == name; }) : nullptr;
}

// The key goes in first because a replacement overwrites the whole node, key included; it keeps
// its position among the items. The kind is not changed: on a null node the item is stored, yet
// `Find` still gives none.
Node& Node::Set(std::string name, Node value) {
    value.key = std::move(name);
    Node* present = FindIf(items, [&](const Node& item) { return item.key == value.key; });
    return present ? *present = std::move(value) : items.emplace_back(std::move(value));
}

std::string Node::Describe() const {
    switch (kind) {
        case Kind::Scalar: return '"' + text + '"';
        case Kind::List: return "a list";
        case Kind::Map: return "a map";
        case Kind::Null: break;
    }
    return "nothing";
}

}  // namespace Engine
