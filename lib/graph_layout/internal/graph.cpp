/*
 * Copies a caller's graph into working nodes and links, and edits and queries that copy. The Links
 * list is the authority: queries scan it, while the link, parent and child lists in the nodes are
 * derived from it by BuildNodeRelationships. Making, adding or removing a single link leaves those
 * derived lists stale until the next rebuild, which the Delete functions do themselves.
 */
#include "lib/graph_layout/internal/graph.h"

#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/containers.h"

namespace Lattenby::Internal {
namespace {

template <class Test>
std::vector<Link*> LinksWithEnd(const std::vector<Link*>& links, PlugConnectionType type, Test matches) {
    std::vector<Link*> found;
    for (Link* link : links) {
        // Input matches the head, since a link enters a node there, and Output matches the tail.
        // With Any, a link from a node to itself passes both tests but is listed once.
        const bool input = type != PlugConnectionType::Output && link->Head && matches(*link->Head);
        const bool output = type != PlugConnectionType::Input && link->Tail && matches(*link->Tail);
        if (input || output) found.push_back(link);
    }
    return found;
}

bool LacksAnEnd(const Link* link) { return !link->Tail || !link->Head || !link->Tail->Node || !link->Head->Node; }

}  // namespace

Graph::Graph(IGraph& source) : m_source(&source) {
    std::unordered_map<const INode*, Node*> copies;
    for (const auto& node : source.Nodes()) {
        if (!node) throw std::invalid_argument("The graph's node list holds an empty entry.");
        copies.emplace(node.get(), &NewNode(*node));
    }

    const auto copyOf = [&](const std::shared_ptr<IPlug>& plug) -> Plug& {
        const auto node = plug ? copies.find(plug->Node()) : copies.end();
        // A copied node has its plugs in the order of the source, so the index in the source's
        // list finds the matching copy. An empty plug, a node outside the graph and a plug missing
        // from its node's list all give -1.
        const int index = node == copies.end() ? -1 : Engine::IndexOf(plug->Node()->Plugs(), plug);
        if (index < 0) throw std::out_of_range("A link ends at a plug that is not on a node of the graph.");
        return *node->second->Plugs[index];
    };
    for (const auto& link : source.Links()) {
        if (!link) throw std::invalid_argument("The graph's link list holds an empty entry.");
        NewLink(copyOf(link->Tail()), copyOf(link->Head()));
    }
}

Link& Graph::NewLink(Plug& tail, Plug& head) {
    // The deque does not move its elements when it grows at the end, so the pointers in Links stay
    // valid.
    return *Links.emplace_back(&m_ownLinks.emplace_back(Link{.Tail = &tail, .Head = &head}));
}

void Graph::Add(Node& node) {
    if (!Engine::Contains(Nodes, &node)) Nodes.push_back(&node);
}

void Graph::Add(Link& link) {
    if (!Engine::Contains(Links, &link)) Links.push_back(&link);
}

void Graph::Remove(Link& link) {
    // The link must leave the list first, or it would still count as attached and its plugs would
    // never be dropped.
    Engine::RemoveFirst(Links, &link);
    for (Plug* plug : {link.Tail, link.Head}) {
        if (plug && plug->Node && !plug->Static && GetLinksAttachedTo(*plug).empty()) plug->Node->Remove(*plug);
    }
}

void Graph::Remove(Node& node) {
    // Done while the node is still listed, so that the rebuild refreshes this node's own lists
    // too.
    DeleteLinks(GetLinksAttachedTo(node));
    Engine::RemoveFirst(Nodes, &node);
}

std::vector<Link*> Graph::GetLinksAttachedTo(const Node& node, PlugConnectionType type) const {
    return LinksWithEnd(Links, type, [&](const Plug& end) { return end.Node == &node; });
}

std::vector<Link*> Graph::GetLinksAttachedTo(const Plug& plug, PlugConnectionType type) const {
    return LinksWithEnd(Links, type, [&](const Plug& end) { return &end == &plug; });
}

std::vector<Link*> Graph::GetLinksAttachedTo(const std::vector<Node*>& nodes, PlugConnectionType type) const {
    // A set makes each lookup quick, as both ends of every link are tested.
    const std::unordered_set<Node*> wanted(nodes.begin(), nodes.end());
    return LinksWithEnd(Links, type, [&](const Plug& end) { return wanted.contains(end.Node); });
}

void Graph::DeleteLinks(const std::vector<Link*>& toDelete) {
    for (Link* link : toDelete) {
        if (link->Deletable) Remove(*link);
    }
    BuildNodeRelationships();
}

void Graph::DeleteLinks(const Plug& plug) { DeleteLinks(GetLinksAttachedTo(plug)); }

void Graph::DeleteNodes(const std::vector<Node*>& toDelete) {
    DeleteLinks(GetLinksAttachedTo(toDelete));
    for (Node* node : toDelete) {
        if (node->Deletable) Engine::RemoveFirst(Nodes, node);
    }
    BuildNodeRelationships();
}

void Graph::BuildNodeRelationships() {
    for (Node* node : Nodes) {
        node->NodeParents.clear();
        node->NodeChildren.clear();
        node->InLinks.clear();
        node->OutLinks.clear();
    }
    // Must come before the loop, which follows both ends to their nodes without a check.
    std::erase_if(Links, LacksAnEnd);
    for (Link* link : Links) {
        // Two links between the same nodes give two entries, so parents and children match the
        // link lists in number.
        link->TailNode().NodeChildren.push_back(&link->HeadNode());
        link->HeadNode().NodeParents.push_back(&link->TailNode());
        link->Attach();
    }
}

}  // namespace Lattenby::Internal
