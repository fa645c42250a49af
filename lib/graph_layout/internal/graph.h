#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "lib/graph_layout/internal/node.h"

namespace Lattenby::Internal {

/// Lists of nodes and links. It owns those that it made, listed or not, and only borrows those that were added.
class Graph {
public:
    Graph() = default;
    /// Everything keeps its place in its list. Throws `std::out_of_range` for a link with an end outside the graph.
    explicit Graph(IGraph& source);

    IGraph* Source() const { return m_source; }

    /// Both append what they make to its list.
    template <class Kind = Node, class... Arguments>
    Kind& NewNode(Arguments&... arguments) {
        Nodes.push_back(m_ownNodes.emplace_back(std::make_unique<Kind>(arguments...)).get());
        return static_cast<Kind&>(*Nodes.back());
    }
    Link& NewLink(Plug& tail, Plug& head);

    void Add(Node& node);
    void Add(Link& link);
    /// Also drops a plug that is not static and has no other link. The nodes' link lists are left as they are.
    void Remove(Link& link);
    void Remove(Node& node);

    std::vector<Link*> GetLinksAttachedTo(const Node& node, PlugConnectionType type = PlugConnectionType::Any) const;
    std::vector<Link*> GetLinksAttachedTo(const Plug& plug, PlugConnectionType type = PlugConnectionType::Any) const;
    std::vector<Link*> GetLinksAttachedTo(const std::vector<Node*>& nodes,
                                          PlugConnectionType type = PlugConnectionType::Any) const;

    /// These spare what is not `Deletable`, and rebuild the relationships.
    void DeleteLinks(const std::vector<Link*>& toDelete);
    void DeleteLinks(const Plug& plug);
    void DeleteNodes(const std::vector<Node*>& toDelete);

    /// Refills every node's lists of links, parents and children, and drops the links that lack an end.
    void BuildNodeRelationships();

    std::vector<Node*> Nodes;
    std::vector<Link*> Links;

private:
    IGraph* m_source = nullptr;
    std::vector<std::unique_ptr<Node>> m_ownNodes;
    std::deque<Link> m_ownLinks;
};

}  // namespace Lattenby::Internal
