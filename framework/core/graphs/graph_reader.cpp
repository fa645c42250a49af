/*
 * Fills a state definition from one graph node, in a fixed order. The class gives the first set of
 * points, "in" and "out" may replace them, "states" adds the children, and "links" comes last
 * because its lines are checked against those children. A child can hold a whole graph of its own,
 * which ReadDefinition passes back to the reader as an embedded StateDef. A faulty point name,
 * state or data value is reported through m_reader and its neighbours are still read.
 */
#include "framework/core/graphs/graph_reader.h"

#include "engine/reflection/reflect.h"
#include "framework/core/graphs/graph_links.h"
#include "framework/core/states/state_attributes.h"
#include "framework/core/states/state_def.h"

namespace {

/// The keys that belong to one use of a definition, and not to the definition.
constexpr std::string_view UseKeys[] = {"data", "object", "debugOnly"};

}  // namespace

void GraphReader::Read(const Node& graph) {
    // A null node is accepted as a graph that writes nothing of its own.
    if (!graph.IsMap() && !graph.IsNull()) return m_reader.Expected(graph, "a graph");
    if (const Node* name = graph.Find("class")) {
        m_definition.SetStateType(ReadClass(*name));
        m_definition.TakePointsFromClass();
    }
    m_reader.ReadFields(graph, m_definition, {"class", "in", "out", "states", "links"});
    ReadPoints(graph);
    if (const Node* states = graph.Find("states")) {
        if (!states->IsMap()) return m_reader.Expected(*states, "a map of states by name");
        for (const Node& state : states->items) ReadState(state);
    }
    if (const Node* links = graph.Find("links")) m_definition.m_writtenLinks->Read(m_reader, *links, m_definition);
}

// Returns null only after reporting a problem, so callers need not report again. A name that finds
// no single class is looked up once more with FindAll, just to tell an ambiguous name from an
// unknown one.
const Type* GraphReader::ReadClass(const Node& name) {
    const Type* type = StateDef::FindStateClass(name.text);
    if (type && type->CanCreate()) return type;
    if (type) {
        m_reader.Problem(name, "the state class {0} cannot be made", name.Describe());
    } else if (Type::FindAll(name.text).size() > 1) {
        m_reader.Problem(name, "{0} could be several classes; write it as Owner+state_Name", name.Describe());
    } else {
        m_reader.Problem(name, "there is no state class {0}", name.Describe());
    }
    return nullptr;
}

void GraphReader::ReadPoints(const Node& graph) {
    // Starts from the names that the definition already has, so a graph without "in" or "out"
    // keeps them.
    std::vector<std::string> entries = m_definition.PointNames(StatePointType::Entry);
    std::vector<std::string> exits = m_definition.PointNames(StatePointType::Exit);
    ReadPointNames(graph.Find("in"), entries);
    ReadPointNames(graph.Find("out"), exits);
    m_definition.SetStatePoints(entries, exits);

    // The class's code counts on the names and the order of the points that it declares.
    const auto requireFirst = [&](std::string_view key, const auto* declared, const std::vector<std::string>& names) {
        const Node* written = graph.Find(key);
        if (!written || !declared) return;
        // The declared names must all be matched, in order and ignoring case, before the written
        // list may add its own. If the class declares a and b, then "A, b, c" passes, while "b, a"
        // and "a" alone are reported.
        if (std::ranges::mismatch(declared->names, names, EqualsIgnoreCase).in1 == declared->names.end()) return;
        m_reader.Problem(*written, "\"{0}\" must begin with what the class declares: {1}", key,
                         Join(declared->names, ", "));
    };
    if (const Type* type = m_definition.StateType()) {
        requireFirst("in", type->Attribute<StateEntries>(), entries);
        requireFirst("out", type->Attribute<StateExits>(), exits);
    }
}

void GraphReader::ReadPointNames(const Node* list, std::vector<std::string>& names) {
    if (!list) return;
    if (!list->IsList()) return m_reader.Expected(*list, "a list of names");
    // A written list replaces the earlier names instead of adding to them. A node that is not a
    // list has already returned and left them alone.
    names.clear();
    for (const Node& item : list->items) {
        if (!item.IsScalar() || !GraphLinks::IsName(item.text)) {
            m_reader.Expected(item, "a name of letters, digits and underscores");
        } else if (FindIf(names, [&](const std::string& name) { return EqualsIgnoreCase(name, item.text); })) {
            m_reader.Problem(item, "{0} is listed twice", item.Describe());
        } else {
            names.push_back(item.text);
        }
    }
}

// The key becomes both the name and the unique ID of the child. It must be a plain name that is
// not reserved, because link lines give a meaning to dots, commas, "+" and words such as "in".
void GraphReader::ReadState(const Node& state) {
    if (!GraphLinks::IsName(state.key) || GraphLinks::IsReserved(state.key)) {
        return m_reader.Problem(state, "a state cannot be named \"{0}\"", state.key);
    }
    auto child = std::make_unique<StateRef>(ReadDefinition(state));
    child->SetName(state.key);
    child->SetUniqueID(state.key);
    child->Source = state.where;
    m_reader.Read(state, "debugOnly", child->debugOnly);
    Ref<Object> dataObject;
    m_reader.Read(state, "object", dataObject);
    child->SetDataObject(dataObject);
    if (const Node* data = state.Find("data")) ReadData(*data, *child);

    // A child that the definition already holds under this key gives way to the new one, which
    // goes to the end of the list.
    std::erase_if(m_definition.StateRefs, [&](const auto& inherited) { return inherited->UniqueID() == state.key; });
    m_definition.StateRefs.push_back(std::move(child));
}

// Takes three forms: a bare name or path, a map whose "state" key holds one, and a map that is
// itself a graph. The result can be null, and the child is then made without a definition.
StateDef* GraphReader::ReadDefinition(const Node& state) {
    if (!state.IsMap()) return ReadNamedDefinition(state);
    if (const Node* name = state.Find("state")) {
        m_reader.AllowOnly(state, {"state", "data", "object", "debugOnly"});
        return ReadNamedDefinition(*name);
    }
    // Works on a copy, because ReadState still has to find "data", "object" and "debugOnly" in the
    // original node.
    Node graph = state;
    std::erase_if(graph.items, [](const Node& item) { return Contains(UseKeys, item.key); });
    Node embedded = Node::Map();
    embedded.where = state.where;
    embedded.Set("StateDef", std::move(graph));
    auto* definition = Cast<StateDef>(m_reader.ReadReference(embedded, Wanted::Of<StateDef>()));
    if (definition) definition->SetName(state.key);
    return definition;
}

StateDef* GraphReader::ReadNamedDefinition(const Node& name) {
    if (!name.IsScalar()) {
        m_reader.Expected(name, "a state class, the path of a graph, or a graph");
        return nullptr;
    }
    // A slash is what tells the path of a graph from the name of a class.
    if (ContainsText(name.text, "/")) return Cast<StateDef>(m_reader.ReadReference(name, Wanted::Of<StateDef>()));
    if (const Type* type = ReadClass(name)) return &StateDef::OfClass(*type);
    // Reported, and then a state that does nothing, with the usual entry and exit, so that the graph still runs.
    auto& structural = CreateAsset<StateDef>();
    structural.SetName(name.text);
    return &structural;
}

void GraphReader::ReadData(const Node& data, StateRef& child) {
    if (!data.IsMap()) return m_reader.Expected(data, "a map of values by key");
    for (const Node& item : data.items) {
        if (item.IsScalar()) {
            // Numbers are kept as the text that was written.
            child.Data().push_back({item.key, item.text});
        } else {
            m_reader.Expected(item, "a text or a number");
        }
    }
}
