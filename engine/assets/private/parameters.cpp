/*
 * Fills a copy of a document with parameter values. Walking down from the root, it looks up each
 * `<<name>>` in keys and texts, first in the arguments and then in the document's own
 * `parameters`. The walk is paid from the caller's budget, which stays reduced afterwards; below
 * zero the walk stops and no document comes back.
 */
#include "engine/assets/private/parameters.h"

namespace Engine {
namespace {

constexpr int MaxDepth = 200;

class Filler {
public:
    Filler(const Node& defaults, const Node* arguments, std::ptrdiff_t& budget, Problems& problems)
        : m_defaults(defaults), m_arguments(arguments), m_budget(budget), m_problems(problems) {}

    void Fill(Node& node, int depth) {
        if (m_budget < 0) return;
        m_budget -= sizeof node;
        node.key = Splice(node.key, node);
        if (const Node* value = WholeValue(node)) {
            Charge(*value, depth);
            // The assignment replaces the whole node, so the key it already has is set aside and
            // put back.
            std::string key = std::move(node.key);
            node = *value;
            node.key = std::move(key);
            // The inserted value is not walked, so marks inside an argument stay as written and
            // cannot expand without end.
            return;
        }
        node.text = Splice(node.text, node);
        for (Node& item : node.items) Fill(item, depth + 1);
    }

private:
    const Node* ValueOf(std::string_view name) const {
        const Node* given = m_arguments ? m_arguments->Find(name) : nullptr;
        return given ? given : m_defaults.Find(name);
    }

    // A text that is one mark takes the value as a node, so lists and maps fit: "<<speed>>" looks
    // up "speed". "<<a>><<b>>" looks up "a>><<b", normally finds nothing and is left to `Splice`.
    const Node* WholeValue(const Node& node) const {
        const std::string_view text = node.text;
        return text.starts_with("<<") && text.ends_with(">>") ? ValueOf(text.substr(2, text.size() - 4)) : nullptr;
    }

    std::string Splice(std::string text, const Node& where) {
        for (std::size_t open = text.find("<<"); open != text.npos && m_budget >= 0; open = text.find("<<", open)) {
            const std::size_t close = text.find(">>", open);
            if (close == text.npos) break;
            const std::string name = text.substr(open + 2, close - open - 2);
            const Node* value = ValueOf(name);
            if (!value || value->IsList() || value->IsMap()) {
                m_problems.Add(where.where, value ? "\"{0}\" is not text" : "there is no parameter \"{0}\"", name);
                break;
            }
            text.replace(open, close + 2 - open, value->text);
            // Goes on behind the inserted text: "a<<x>>b" with x as "12" becomes "a12b", and the
            // search resumes at 3.
            open += value->text.size();
            m_budget -= std::ssize(value->text);
        }
        return text;
    }

    void Charge(const Node& node, int depth) {
        // Too deep a value sets the budget to -1. Later charges only subtract or set -1 again, so
        // the failure holds.
        m_budget = depth > MaxDepth ? -1 : m_budget - std::ptrdiff_t(sizeof node) - std::ssize(node.text);
        for (const Node& item : node.items) Charge(item, depth + 1);
    }

    const Node& m_defaults;
    const Node* m_arguments;
    std::ptrdiff_t& m_budget;
    Problems& m_problems;
};

}  // namespace

std::optional<Node> FillParameters(const Node& document, const Node* arguments, std::ptrdiff_t& budget,
                                   Problems& problems) {
    const Node none;
    const Node* declared = document.Find("parameters");
    const Node& defaults = declared ? *declared : none;
    for (const Node* map : {declared, arguments}) {
        if (map && !map->IsMap()) problems.Add(map->where, "{0}: expected a map, found {1}", map->key, map->Describe());
    }
    for (const Node& argument : (arguments && arguments->IsMap() ? *arguments : none).items) {
        if (!defaults.Find(argument.key)) {
            problems.Add(argument.where, "the template has no parameter \"{0}\"", argument.key);
        }
    }

    Node filled = document;
    if (declared) {
        // The defaults are read from `document`, so erasing them from the copy leaves them valid
        // during the fill.
        std::erase_if(filled.items, [](const Node& item) { return item.key == "parameters"; });
        Filler(defaults, arguments, budget, problems).Fill(filled, 0);
    }
    return budget >= 0 ? std::optional(std::move(filled)) : std::nullopt;
}

}  // namespace Engine
