#include <utility>

#include "lib/graph_layout/layouts/directed.h"
#include "lib/graph_layout/layouts/network_simplex.h"

namespace Lattenby::Layouts {

using Internal::Plug;

void Directed::rank() {
    for (Node* node : m_Graph->Nodes) node->Rank = 0;
    collapse_sets();
    acyclic();
    NetworkSimplex().Solve(*m_Graph);
    expand_sets();
}

void Directed::collapse_sets() {
    std::vector<int> numbers;
    for (Node* node : m_Graph->Nodes) {
        if (node->RankGroup < 0) continue;
        if (!sets.contains(node->RankGroup)) numbers.push_back(node->RankGroup);
        sets[node->RankGroup].push_back(node);
    }
    if (sets.empty()) return;

    std::map<int, Plug*> setPlugs;
    for (int number : numbers) {
        const std::vector<Node*>& members = sets[number];
        for (Link* link : m_Graph->GetLinksAttachedTo(members)) links_removed.push_back(link);
        m_Graph->DeleteNodes(members);
        auto& setNode = m_Graph->NewNode<Internal::VirtualNode>();
        setNode.SetLocation(members.front()->Location());
        setNode.Tag = number;
        temp_nodes.push_back(&setNode);
        setPlugs[number] = &setNode.Plug;
    }

    const auto collapsed = [&](Plug* plug) {
        return plug->Node->RankGroup < 0 ? plug : setPlugs[plug->Node->RankGroup];
    };
    for (const Link* link : links_removed) {
        Plug* tail = collapsed(link->Tail);
        Plug* head = collapsed(link->Head);
        if (tail != head) temp_links.push_back(&m_Graph->NewLink(*tail, *head));
    }
    m_Graph->BuildNodeRelationships();
}

void Directed::expand_sets() {
    if (sets.empty()) return;
    m_Graph->DeleteLinks(temp_links);
    m_Graph->DeleteNodes(temp_nodes);
    for (const Node* setNode : temp_nodes) {
        for (Node* member : sets[std::any_cast<int>(setNode->Tag)]) {
            member->Rank = setNode->Rank;
            m_Graph->Add(*member);
        }
    }
    // These missed the cycle breaking, so one may run along or against the layers. It then only pulls across them.
    for (Link* link : links_removed) {
        m_Graph->Add(*link);
        for (Plug* plug : {link->Head, link->Tail}) {
            if (!plug->Static) plug->Node->Add(*plug);
        }
    }
    m_Graph->BuildNodeRelationships();
    sets.clear();
    links_removed.clear();
    // These were links of this run's graph; a later run of the same layout must not try to delete them from its own.
    temp_links.clear();
    temp_nodes.clear();
}

void Directed::add_dummy_nodes() {
    for (const Link* link : std::vector(m_Graph->Links)) {
        if (link->Length() >= 2) SplitLink(*link);
    }
}

/// The long link stays beside its chain: the ordering passes over it, but it still pulls its two ends into line.
void Directed::SplitLink(const Link& link) {
    const Node& tail = link.TailNode();
    const Vector2 span = link.HeadNode().Location() - tail.Location();
    Plug* previous = link.Tail;
    for (int i = 1; i < link.Length(); ++i) {
        Node& dummy = m_Graph->NewNode();
        dummy.SetLocation(tail.Location() + span * static_cast<float>(i) / static_cast<float>(link.Length()));
        dummy.Rank = tail.Rank + i;
        dummy.Dummy = true;
        DummyNodes.push_back(&dummy);
        Plug& plug = dummy.NewPlug();
        m_Graph->NewLink(*previous, plug).Attach();
        previous = &plug;
    }
    m_Graph->NewLink(*previous, *link.Head).Attach();
}

void Directed::remove_dummy_nodes_and_links() {
    // Every link of a chain touches a dummy, and goes with it.
    m_Graph->DeleteNodes(std::exchange(DummyNodes, {}));
}

}  // namespace Lattenby::Layouts
