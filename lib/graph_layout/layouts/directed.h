#pragma once

#include <map>
#include <memory>
#include <vector>

#include "lib/graph_layout/layouts/layout.h"

namespace Lattenby::Layouts {

/// Lays a directed graph out in layers, with short links and few crossings.
class Directed : public Layout {
public:
    explicit Directed(const Rect& view);
    Directed(const Rect& view, std::shared_ptr<LayoutSettings> settings);

    /// Places every node of the graph, and tells each `IRank` its layer. `spacing` is the gap between layers.
    static std::unique_ptr<Directed> Tidy(IGraph& graph, const Rect& view, LayoutSettings::LayoutFormat format,
                                          float spacing);
    static std::unique_ptr<Directed> Tidy(IGraph& graph, const Rect& view, std::shared_ptr<LayoutSettings> settings);

    void Run(Internal::Graph& graph, std::shared_ptr<LayoutSettings> settings) override;

private:
    using Node = Internal::Node;
    using Link = Internal::Link;
    using Layer = std::vector<Node*>;

    std::vector<Link*> TakeOutSelfLinks();
    void ExportLayers() const;

    // directed_ranking.cpp
    void rank();
    void collapse_sets();
    void expand_sets();
    void add_dummy_nodes();
    void SplitLink(const Link& link);
    void remove_dummy_nodes_and_links();

    // directed_ordering.cpp
    void Order();
    void init_order();
    static void AddNodesToRanks(Node& node, std::vector<Layer>& order);
    std::vector<Layer> StoreBest() const { return RankNodes; }
    int crossings() const;
    /// Those of the layer with the layers on each side of it.
    int crossings(int rank_index) const;
    void median(int iter);
    static void calculate_median(Node& node);
    static int NodeMedianComparer(const Node* a, const Node* b);
    void transpose(int iter);

    // directed_coordinates.cpp
    void positioning_depth();
    void SolveBreadth();
    Internal::Graph MakeVirtualGraph(const Internal::Graph& graph) const;
    void positioning_breadth(int min, int max);
    /// The two passes above place the nodes; this has nothing left to do.
    void position() {}

    /// Indexes into a vector: 0 is x and 1 is y.
    int DepthAxis() const { return m_Settings->IsVertical() ? 1 : 0; }
    int BreadthAxis() const { return 1 - DepthAxis(); }

    int HighestRank = 0;
    int NumRanks = 0;
    std::vector<Node*> DummyNodes;
    std::vector<Layer> RankNodes;
    std::vector<std::vector<Link*>> RankLinks;  ///< List i runs from layer i to layer i + 1.

    // While the nodes of each rank group are ranked as one
    std::map<int, std::vector<Node*>> sets;
    std::vector<Link*> links_removed;
    std::vector<Link*> temp_links;
    std::vector<Node*> temp_nodes;  ///< One for each set, with the set's number as its `Tag`.
};

}  // namespace Lattenby::Layouts
