#pragma once

#include <vector>

#include "lib/graph_layout/internal/graph.h"

namespace Lattenby::Layouts {

/// Gives the nodes integer ranks that make every link at least its `MinLength` long, at the least weighted total
/// length.
///
/// It spans the graph with a tree of tight links (those without slack), and then, while stretching some tree link
/// would lower the cost, stretches it until another link becomes tight and takes its place in the tree.
class NetworkSimplex {
public:
    /// Needs the relationships built, no link from a node to itself, and no cycle unless the ranks already hold.
    /// Ranks that hold are the starting point, and the result need not start at 0. Nothing is optimised when the graph
    /// is in several pieces or no link is tight. Always true.
    bool Solve(Internal::Graph& graph);

    const std::vector<Internal::Node*>& TreeNodes() const { return m_TreeNodes; }
    const std::vector<Internal::Link*>& TreeLinks() const { return m_TreeLinks; }

private:
    using Node = Internal::Node;
    using Link = Internal::Link;

    /// Whether the present ranks hold.
    bool init_graph();
    void init_rank();

    void feasible_tree();
    int tight_tree();
    bool treesearch(Node& root);
    void add_tree_edge(Link& e);
    static Node* incident(const Link& link);

    void init_cutvalues();
    static int dfs_range(Node& node, Link* par, int low);
    static void dfs_cutval(Node& node, Link* par);
    static void x_cutval(Link& f);
    static int x_val(const Link& e, const Node& v, int dir);

    Link* leave_edge();
    Link* enter_edge(const Link& e);
    void dfs_enter_outedge(const Node& v);
    void dfs_enter_inedge(const Node& v);
    void ConsiderEntering(Link& link, const Node& farEnd);

    void update(Link& e, Link& f);
    static Node& treeupdate(Node& v, const Node& w, int cutvalue, int dir);
    static void Stretch(const Link& e, int amount);
    static void rerank(Node& v, int fall);
    void exchange_tree_edges(Link& e, Link& f);
    void LR_balance();

    Internal::Graph* Graph = nullptr;
    int S_i = 0;  ///< Where in `m_TreeLinks` the next search for a leaving link starts.
    std::vector<Node*> m_TreeNodes;
    std::vector<Link*> m_TreeLinks;

    // The search for an entering link: the best so far, and the numbers of the subtree that it must reach out of.
    Link* Enter = nullptr;
    int Slack = 0;
    int Low = 0;
    int Lim = 0;
};

}  // namespace Lattenby::Layouts
