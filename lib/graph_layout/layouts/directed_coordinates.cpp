#include <algorithm>
#include <utility>

#include "lib/graph_layout/layouts/directed.h"
#include "lib/graph_layout/layouts/network_simplex.h"

namespace Lattenby::Layouts {
namespace {

using Engine::ToInt;
using Internal::Graph;
using Internal::Link;
using Internal::Node;

bool RunsBackwards(LayoutSettings::LayoutFormat format) {
    return format == LayoutSettings::LayoutFormat::BottomToTop || format == LayoutSettings::LayoutFormat::RightToLeft;
}

void Place(Node& node, int axis, float coordinate) {
    Vector2 corner = node.Location();
    corner[axis] = coordinate;
    node.SetLocation(corner);
}

/// The least coordinate of a node in a layer that begins at `start` and reaches forwards or backwards from there.
float AlignInLayer(float start, float thickness, float size, Alignment alignment, bool backwards) {
    if (alignment == Alignment::Near) return backwards ? start - size : start;
    if (alignment == Alignment::Far) return backwards ? start - thickness : start + thickness - size;
    return (backwards ? start - thickness / 2 : start + thickness / 2) - size / 2;
}

void Constrain(Graph& auxiliary, Node& before, Node& after, int minLength, int weight) {
    Link& link = auxiliary.NewLink(*before.Plugs.front(), *after.Plugs.front());
    link.MinLength = minLength;
    link.Weight = weight;
}

/// Keeps each node of the layer clear of the one before it, at no cost, and starts them packed together.
void KeepApart(Graph& auxiliary, const std::vector<Node*>& layer, float gap, int axis) {
    for (std::size_t i = 1; i < layer.size(); ++i) {
        const Node& before = *layer[i - 1];
        const Node& after = *layer[i];
        const int distance = ToInt(gap + before.Size()[axis] * 0.5f + after.Size()[axis] * 0.5f);
        Constrain(auxiliary, *before.VirtualNode, *after.VirtualNode, distance, 0);
        after.VirtualNode->Rank = before.VirtualNode->Rank + distance;
    }
}

/// Ties both ends of the link to an anchor before them. The two ties are shortest when the link's plugs line up.
void PullIntoLine(Graph& auxiliary, const Link& link, int axis) {
    Node& tail = *link.TailNode().VirtualNode;
    Node& head = *link.HeadNode().VirtualNode;
    const int offset = ToInt(link.Head->NodeLocation[axis] - link.Tail->NodeLocation[axis]);
    const int toTail = std::max(offset, 0) + 1;
    const int toHead = std::max(-offset, 0) + 1;
    Node& anchor = auxiliary.NewNode<Internal::VirtualNode>();
    Constrain(auxiliary, anchor, tail, toTail, link.Weight);
    Constrain(auxiliary, anchor, head, toHead, link.Weight);
    anchor.Rank = std::min(tail.Rank - toTail, head.Rank - toHead);
}

}  // namespace

void Directed::positioning_depth() {
    const int axis = DepthAxis();
    const bool backwards = RunsBackwards(m_Settings->DepthFormat());
    float start = 0;
    for (const Layer& layer : RankNodes) {
        float thickness = 0;
        for (const Node* node : layer) {
            if (!node->Dummy) thickness = std::max(thickness, node->Size()[axis]);
        }
        for (Node* node : layer) {
            Place(*node, axis, AlignInLayer(start, thickness, node->Size()[axis], m_Settings->Alignment(), backwards));
        }
        const float advance = m_Settings->DepthSpacing() + thickness;
        start += backwards ? -advance : advance;
    }
}

void Directed::SolveBreadth() {
    Graph auxiliary = MakeVirtualGraph(*m_Graph);
    NetworkSimplex().Solve(auxiliary);
    int min = 100'000;
    int max = -100'000;
    for (Node* node : m_Graph->Nodes) {
        node->Rank = std::exchange(node->VirtualNode, nullptr)->Rank;
        min = std::min(min, node->Rank);
        max = std::max(max, node->Rank);
    }
    positioning_breadth(min, max);
}

/// A graph in which a node's rank is the breadth coordinate of the centre of the node it stands for.
Graph Directed::MakeVirtualGraph(const Graph& graph) const {
    Graph auxiliary;
    for (Node* node : graph.Nodes) node->VirtualNode = &auxiliary.NewNode<Internal::VirtualNode>();
    for (const Layer& layer : RankNodes) {
        KeepApart(auxiliary, layer, std::trunc(m_Settings->BreadthSpacing()), BreadthAxis());
    }
    for (const Link* link : graph.Links) PullIntoLine(auxiliary, *link, BreadthAxis());
    auxiliary.BuildNodeRelationships();
    return auxiliary;
}

void Directed::positioning_breadth(int min, int max) {
    const int axis = BreadthAxis();
    for (Node* node : m_Graph->Nodes) {
        if (RunsBackwards(m_Settings->BreadthFormat())) node->Rank = min + max - node->Rank;
        Place(*node, axis, static_cast<float>(node->Rank) - node->Size()[axis] / 2);
    }
}

}  // namespace Lattenby::Layouts
