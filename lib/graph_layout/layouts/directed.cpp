/*
 * Runs the layered layout as a fixed chain of passes over one working graph. Run sets the graph
 * and settings that the passes share, takes out self links, ranks and orders the nodes, and then
 * solves depth and breadth. Afterwards it removes the helpers and puts the self links back. Tidy
 * wraps this for a caller's graph and returns the layout object.
 */
#include "lib/graph_layout/layouts/directed.h"

#include <algorithm>
#include <iterator>

namespace Lattenby::Layouts {

Directed::Directed(const Rect& view) { m_View = view; }

Directed::Directed(const Rect& view, std::shared_ptr<LayoutSettings> settings) : Directed(view) {
    m_Settings = std::move(settings);
}

std::unique_ptr<Directed> Directed::Tidy(IGraph& graph, const Rect& view, LayoutSettings::LayoutFormat format,
                                         float spacing) {
    auto settings = std::make_shared<LayoutSettings>(format);
    settings->SetDepthSpacing(spacing);
    return Tidy(graph, view, std::move(settings));
}

std::unique_ptr<Directed> Directed::Tidy(IGraph& graph, const Rect& view, std::shared_ptr<LayoutSettings> settings) {
    auto layout = std::make_unique<Directed>(view, std::move(settings));
    layout->Process(graph);
    return layout;
}

void Directed::Run(Internal::Graph& graph, std::shared_ptr<LayoutSettings> settings) {
    m_Graph = &graph;
    m_Settings = std::move(settings);
    FreshenGraph();
    // Both ends of a self link have the same rank, so its length is 0 and could never reach a
    // minimum of 1.
    const std::vector<Link*> selfLinks = TakeOutSelfLinks();

    rank();
    Order();
    // Must precede SolveBreadth, after which Rank holds a breadth coordinate and no longer the
    // layer.
    ExportLayers();
    positioning_depth();
    SolveBreadth();

    remove_dummy_nodes_and_links();
    restore_reversed_links();
    graph.Links.insert(graph.Links.end(), selfLinks.begin(), selfLinks.end());
    // Comes last so that the nodes' lists include the restored self links.
    graph.BuildNodeRelationships();
}

std::vector<Internal::Link*> Directed::TakeOutSelfLinks() {
    const auto isSelfLink = [](const Link* link) { return link->Tail->Node == link->Head->Node; };
    std::vector<Link*> selfLinks;
    std::ranges::copy_if(m_Graph->Links, std::back_inserter(selfLinks), isSelfLink);
    std::erase_if(m_Graph->Links, isSelfLink);
    for (Link* link : selfLinks) link->Detach();
    return selfLinks;
}

void Directed::ExportLayers() const {
    for (const Node* node : m_Graph->Nodes) {
        // A node without a source gives a null cast and is skipped.
        if (auto* ranked = dynamic_cast<IRank*>(node->Source)) ranked->SetRank(node->Rank);
    }
}

}  // namespace Lattenby::Layouts
