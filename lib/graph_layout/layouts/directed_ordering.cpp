#include <algorithm>

#include "engine/base/containers.h"
#include "lib/graph_layout/layouts/directed.h"
#include "lib/graph_layout/layouts/insertion_sort.h"

namespace Lattenby::Layouts {
namespace {

using Engine::CountOf;
using Internal::Link;
using Internal::Node;
using Internal::Plug;

constexpr int MaxPasses = 24;
constexpr float NoMedian = -1;

void NumberPositions(const std::vector<Node*>& layer) {
    for (int i = 0; i < CountOf(layer); ++i) layer[i]->Position = i;
}

/// -1, 0 or 1 as `a` comes before, with or after `b` along their layer. On one node the plugs' offsets decide.
int CompareEnds(const Plug& a, const Plug& b, int axis) {
    const auto compare = [](auto first, auto second) { return (first > second) - (first < second); };
    if (a.Node == b.Node) return compare(a.NodeLocation[axis], b.NodeLocation[axis]);
    return compare(a.Node->Position, b.Node->Position);
}

/// For two links between the same two layers. Those that join the same two nodes never count.
bool Cross(const Link& a, const Link& b, int axis) {
    if (a.Tail->Node == b.Tail->Node && a.Head->Node == b.Head->Node) return false;
    return CompareEnds(*a.Tail, *b.Tail, axis) * CompareEnds(*a.Head, *b.Head, axis) < 0;
}

int CrossingsBetween(const std::vector<Link*>& some, const std::vector<Link*>& others, int axis) {
    int count = 0;
    for (const Link* a : some) {
        if (a->Length() != 1) continue;
        for (const Link* b : others) count += b->Length() == 1 && Cross(*a, *b, axis);
    }
    return count;
}

/// Among the links from one layer to the next.
int CrossingsAmong(const std::vector<Link*>& links, int axis) {
    int count = 0;
    for (std::size_t i = 0; i < links.size(); ++i) {
        for (std::size_t j = i + 1; j < links.size(); ++j) count += Cross(*links[i], *links[j], axis);
    }
    return count;
}

/// Goes once along the layer, exchanging neighbours wherever that lowers the crossings among their links on one side.
/// An exchange only affects pairs with one link from each of the two nodes, so only those are counted.
bool ExchangeNeighbours(std::vector<Node*>& layer, std::vector<Link*> Node::*side, int axis) {
    bool exchanged = false;
    for (std::size_t i = 1; i < layer.size(); ++i) {
        Node& v = *layer[i - 1];
        Node& w = *layer[i];
        const int before = CrossingsBetween(v.*side, w.*side, axis);
        if (before == 0) continue;
        std::swap(v.Position, w.Position);
        if (CrossingsBetween(v.*side, w.*side, axis) < before) {
            std::swap(layer[i - 1], layer[i]);
            exchanged = true;
        } else {
            std::swap(v.Position, w.Position);
        }
    }
    return exchanged;
}

/// Between the two middle positions it leans to the side where the others lie closer together.
float WeightedMedian(const std::vector<int>& sorted) {
    if (sorted.empty()) return NoMedian;
    const std::size_t middle = sorted.size() / 2;
    if (sorted.size() % 2 == 1) return static_cast<float>(sorted[middle]);
    if (sorted.size() == 2) return static_cast<float>(sorted[0] + sorted[1]) * 0.5f;
    const int left = sorted[middle - 1] - sorted.front();
    const int right = sorted.back() - sorted[middle];
    return static_cast<float>(sorted[middle - 1] * right + sorted[middle] * left) / static_cast<float>(left + right);
}

}  // namespace

void Directed::Order() {
    add_dummy_nodes();
    init_order();
    std::vector<Layer> best = StoreBest();
    int fewest = crossings();
    for (int iter = 0; iter < MaxPasses && fewest > 0; ++iter) {
        median(iter);
        transpose(iter);
        if (const int count = crossings(); count < fewest) {
            best = StoreBest();
            fewest = count;
        }
    }
    RankNodes = std::move(best);
    for (const Layer& layer : RankNodes) NumberPositions(layer);
}

void Directed::init_order() {
    const std::vector<Node*>& nodes = m_Graph->Nodes;
    const int lowest = nodes.empty() ? 0 : std::ranges::min(nodes, {}, &Node::Rank)->Rank;
    for (Node* node : nodes) node->Rank -= lowest;
    HighestRank = nodes.empty() ? 0 : std::ranges::max(nodes, {}, &Node::Rank)->Rank;
    NumRanks = HighestRank + 1;

    RankNodes.assign(NumRanks, {});
    for (Node* node : nodes) {
        if (node->InLinks.empty()) AddNodesToRanks(*node, RankNodes);
    }
    // The links of a rank set can form a cycle that no source leads to.
    for (Node* node : nodes) AddNodesToRanks(*node, RankNodes);

    RankLinks.assign(HighestRank, {});
    for (int layer = 0; layer < HighestRank; ++layer) {
        for (const Node* node : RankNodes[layer]) {
            for (Link* link : node->OutLinks) {
                if (link->Length() == 1) RankLinks[layer].push_back(link);
            }
        }
    }
}

void Directed::AddNodesToRanks(Node& node, std::vector<Layer>& order) {
    Layer& layer = order[node.Rank];
    if (Engine::HasIndex(layer, node.Position) && layer[node.Position] == &node) return;
    node.Position = CountOf(layer);
    layer.push_back(&node);
    for (const Link* link : node.OutLinks) AddNodesToRanks(link->HeadNode(), order);
}

int Directed::crossings() const {
    int count = 0;
    for (const std::vector<Link*>& links : RankLinks) count += CrossingsAmong(links, BreadthAxis());
    return count;
}

int Directed::crossings(int rank_index) const {
    int count = 0;
    if (rank_index > 0 && Engine::HasIndex(RankLinks, rank_index - 1))
        count += CrossingsAmong(RankLinks[rank_index - 1], BreadthAxis());
    if (rank_index < NumRanks - 1 && Engine::HasIndex(RankLinks, rank_index))
        count += CrossingsAmong(RankLinks[rank_index], BreadthAxis());
    return count;
}

/// Odd passes go from the last layer back, but they too sort by the layer before.
void Directed::median(int iter) {
    for (int step = 1; step < NumRanks; ++step) {
        Layer& layer = RankNodes[iter % 2 == 0 ? step : NumRanks - step];
        for (Node* node : layer) calculate_median(*node);
        InsertionSort(layer, NodeMedianComparer);
        NumberPositions(layer);
    }
}

void Directed::calculate_median(Node& node) {
    std::vector<int> positions;
    for (const Link* link : node.InLinks) {
        if (link->Length() == 1) positions.push_back(link->TailNode().Position);
    }
    std::ranges::sort(positions);
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    node.Median = WeightedMedian(positions);
}

int Directed::NodeMedianComparer(const Node* a, const Node* b) {
    if (a->Median == NoMedian || b->Median == NoMedian) return 0;
    return (a->Median > b->Median) - (a->Median < b->Median);
}

/// Even passes fit each layer to the one before it and odd passes to the one after, whatever that does on its other
/// side.
void Directed::transpose(int iter) {
    const bool odd = iter % 2 == 1;
    // Entry i is for layers i and i + 1, which need another look only once one of them has changed.
    std::vector<bool> unsettled(HighestRank, true);
    while (Engine::Contains(unsettled, true)) {
        for (int pair = 0; pair < HighestRank; ++pair) {
            if (!unsettled[pair]) continue;
            const int layer = odd ? pair : pair + 1;
            unsettled[pair] =
                ExchangeNeighbours(RankNodes[layer], odd ? &Node::OutLinks : &Node::InLinks, BreadthAxis());
            const int otherPair = odd ? pair - 1 : pair + 1;
            if (unsettled[pair] && Engine::HasIndex(unsettled, otherPair)) unsettled[otherPair] = true;
        }
    }
}

}  // namespace Lattenby::Layouts
