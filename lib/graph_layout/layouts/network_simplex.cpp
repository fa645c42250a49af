#include "lib/graph_layout/layouts/network_simplex.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/base/containers.h"

namespace Lattenby::Layouts {
namespace {

using Engine::CountOf;
using Internal::Link;
using Internal::Node;

constexpr int MaxSteps = (1 << 24) - 1;
constexpr int MaxSlack = (1 << 24) - 1;
constexpr int MaxCandidates = 30;

bool InSubtree(const Node& node, const Node& top) { return top.Low <= node.Lim && node.Lim <= top.Lim; }

/// Whether the tail is the end of this tree link that is further from the root.
bool TailIsBelow(const Link& link) { return link.TailNode().Lim < link.HeadNode().Lim; }

/// Calls `visit(child, link)` over the node's tree links other than `par`, those that leave it first.
template <class Visit>
void ForEachTreeChild(const Node& node, const Link* par, Visit visit) {
    for (Link* link : node.OutTreeLinks) {
        if (link != par) visit(link->HeadNode(), *link);
    }
    for (Link* link : node.InTreeLinks) {
        if (link != par) visit(link->TailNode(), *link);
    }
}

}  // namespace

bool NetworkSimplex::Solve(Internal::Graph& graph) {
    Graph = &graph;
    if (!init_graph()) init_rank();
    feasible_tree();
    for (int step = 0; step < MaxSteps; ++step) {
        Link* leaving = leave_edge();
        Link* entering = leaving ? enter_edge(*leaving) : nullptr;
        if (!entering) break;
        update(*leaving, *entering);
    }
    LR_balance();
    return true;
}

bool NetworkSimplex::init_graph() {
    S_i = 0;
    m_TreeNodes.clear();
    m_TreeLinks.clear();
    bool feasible = true;
    for (Node* node : Graph->Nodes) {
        node->Marked = false;
        node->Priority = CountOf(node->InLinks);
        node->Low = node->Lim = 0;
        node->Par = nullptr;
        node->InTreeLinks.clear();
        node->OutTreeLinks.clear();
        for (Link* link : node->InLinks) {
            link->CutValue = 0;
            link->TreeIndex = -1;
            if (link->Slack() < 0) feasible = false;
        }
    }
    return feasible;
}

void NetworkSimplex::init_rank() {
    std::vector<Node*> queue;
    for (Node* node : Graph->Nodes) {
        if (node->Priority == 0) queue.push_back(node);
    }
    for (std::size_t next = 0; next < queue.size(); ++next) {
        Node& node = *queue[next];
        node.Rank = 0;
        for (const Link* link : node.InLinks) node.Rank = std::max(node.Rank, link->TailNode().Rank + link->MinLength);
        for (const Link* link : node.OutLinks) {
            if (--link->HeadNode().Priority < 1) queue.push_back(&link->HeadNode());
        }
    }
    if (queue.size() == Graph->Nodes.size()) return;
    std::fputs("Toruble in Init_Rank().", stdout);
    for (const Node* node : Graph->Nodes) {
        if (node->Priority != 0) std::fputs("Offending node.", stdout);
    }
}

void NetworkSimplex::feasible_tree() {
    if (Graph->Nodes.size() < 2) return;
    while (tight_tree() < CountOf(Graph->Nodes)) {
        Link* nearest = nullptr;
        for (const Node* node : Graph->Nodes) {
            for (Link* link : node->OutLinks) {
                if (incident(*link) && (!nearest || link->Slack() < nearest->Slack())) nearest = link;
            }
        }
        if (!nearest) return;
        const int shift = incident(*nearest) == &nearest->HeadNode() ? -nearest->Slack() : nearest->Slack();
        for (Node* node : m_TreeNodes) node->Rank += shift;
    }
    init_cutvalues();
}

/// Builds the tree anew from the first node that has a tight link, and returns its number of nodes.
int NetworkSimplex::tight_tree() {
    for (Node* node : m_TreeNodes) {
        node->Marked = false;
        node->InTreeLinks.clear();
        node->OutTreeLinks.clear();
    }
    for (Link* link : m_TreeLinks) link->TreeIndex = -1;
    m_TreeNodes.clear();
    m_TreeLinks.clear();
    for (Node* node : Graph->Nodes) {
        treesearch(*node);
        if (!m_TreeLinks.empty()) break;
    }
    return CountOf(m_TreeNodes);
}

/// True once the tree spans the graph.
bool NetworkSimplex::treesearch(Node& root) {
    const auto follow = [this](Link& link, Node& next) {
        if (next.Marked || link.Slack() != 0) return false;
        add_tree_edge(link);
        return m_TreeLinks.size() + 1 == Graph->Nodes.size() || treesearch(next);
    };
    for (Link* link : root.OutLinks) {
        if (follow(*link, link->HeadNode())) return true;
    }
    for (Link* link : root.InLinks) {
        if (follow(*link, link->TailNode())) return true;
    }
    return false;
}

void NetworkSimplex::add_tree_edge(Link& e) {
    e.TreeIndex = CountOf(m_TreeLinks);
    m_TreeLinks.push_back(&e);
    for (Node* end : {&e.TailNode(), &e.HeadNode()}) {
        if (!std::exchange(end->Marked, true)) m_TreeNodes.push_back(end);
    }
    e.TailNode().OutTreeLinks.push_back(&e);
    e.HeadNode().InTreeLinks.push_back(&e);
}

/// The link's end in the tree, when exactly one is.
Node* NetworkSimplex::incident(const Link& link) {
    if (link.TailNode().Marked == link.HeadNode().Marked) return nullptr;
    return link.TailNode().Marked ? &link.TailNode() : &link.HeadNode();
}

void NetworkSimplex::init_cutvalues() {
    dfs_range(*Graph->Nodes.front(), nullptr, 1);
    dfs_cutval(*Graph->Nodes.front(), nullptr);
}

/// Numbers the subtree in post-order from `low`, and returns the next number.
int NetworkSimplex::dfs_range(Node& node, Link* par, int low) {
    node.Par = par;
    node.Low = low;
    int lim = low;
    ForEachTreeChild(node, par, [&](Node& child, Link& link) { lim = dfs_range(child, &link, lim); });
    node.Lim = lim;
    return lim + 1;
}

void NetworkSimplex::dfs_cutval(Node& node, Link* par) {
    ForEachTreeChild(node, par, [](Node& child, Link& link) { dfs_cutval(child, &link); });
    if (par) x_cutval(*par);
}

/// Needs the cut values of the tree links below `f`.
void NetworkSimplex::x_cutval(Link& f) {
    const int dir = f.TailNode().Par == &f ? 1 : -1;
    const Node& below = dir > 0 ? f.TailNode() : f.HeadNode();
    int sum = 0;
    for (const Link* link : below.OutLinks) sum += x_val(*link, below, dir);
    for (const Link* link : below.InLinks) sum += x_val(*link, below, dir);
    f.CutValue = sum;
}

/// What `e`, a link of `v`, adds to the cut value of the tree link above `v`, which leaves `v` if `dir` is 1.
int NetworkSimplex::x_val(const Link& e, const Node& v, int dir) {
    const bool leaves = &e.TailNode() == &v;
    const bool crossing = !InSubtree(leaves ? e.HeadNode() : e.TailNode(), v);
    const int value = crossing ? e.Weight : e.Weight - (e.TreeLink() ? e.CutValue : 0);
    return leaves == (dir > 0) ? value : -value;
}

/// The most negative cut value among the next few that are negative, going round the list.
Link* NetworkSimplex::leave_edge() {
    const int start = S_i;
    const int count = CountOf(m_TreeLinks);
    Link* best = nullptr;
    int candidates = 0;
    for (int i = start; i < start + count; ++i) {
        S_i = i < count ? i : i - count;
        Link* link = m_TreeLinks[S_i];
        if (link->CutValue >= 0) continue;
        if (!best || link->CutValue < best->CutValue) best = link;
        if (++candidates == MaxCandidates) return best;
    }
    S_i = start;
    return best;
}

/// The link that would first become tight if `e` were stretched.
Link* NetworkSimplex::enter_edge(const Link& e) {
    const Node& below = TailIsBelow(e) ? e.TailNode() : e.HeadNode();
    Enter = nullptr;
    Slack = MaxSlack;
    Low = below.Low;
    Lim = below.Lim;
    if (TailIsBelow(e)) {
        dfs_enter_inedge(below);
    } else {
        dfs_enter_outedge(below);
    }
    return Enter;
}

void NetworkSimplex::dfs_enter_outedge(const Node& v) {
    for (Link* link : v.OutLinks) {
        if (!link->TreeLink()) {
            ConsiderEntering(*link, link->HeadNode());
        } else if (link->HeadNode().Lim < v.Lim) {
            dfs_enter_outedge(link->HeadNode());
        }
    }
    for (const Link* link : v.InTreeLinks) {
        if (Slack > 0 && link->TailNode().Lim < v.Lim) dfs_enter_outedge(link->TailNode());
    }
}

void NetworkSimplex::dfs_enter_inedge(const Node& v) {
    for (Link* link : v.InLinks) {
        if (!link->TreeLink()) {
            ConsiderEntering(*link, link->TailNode());
        } else if (link->TailNode().Lim < v.Lim) {
            dfs_enter_inedge(link->TailNode());
        }
    }
    for (const Link* link : v.OutTreeLinks) {
        if (Slack > 0 && link->HeadNode().Lim < v.Lim) dfs_enter_inedge(link->HeadNode());
    }
}

void NetworkSimplex::ConsiderEntering(Link& link, const Node& farEnd) {
    if (Low <= farEnd.Lim && farEnd.Lim <= Lim) return;
    if (Enter && link.Slack() >= Slack) return;
    Enter = &link;
    Slack = link.Slack();
}

/// Puts `f` into the tree in place of `e`.
void NetworkSimplex::update(Link& e, Link& f) {
    if (f.Slack() > 0) Stretch(e, f.Slack());
    const int cutvalue = e.CutValue;
    // Both walks end at the lowest node that has both ends of `f` under it.
    Node& ancestor = treeupdate(f.TailNode(), f.HeadNode(), cutvalue, 1);
    treeupdate(f.HeadNode(), f.TailNode(), cutvalue, 0);
    f.CutValue = -cutvalue;
    e.CutValue = 0;
    exchange_tree_edges(e, f);
    dfs_range(ancestor, ancestor.Par, ancestor.Low);
}

/// Climbs from `v` until `w` is in the subtree, adjusting the cut values on the way.
Node& NetworkSimplex::treeupdate(Node& v, const Node& w, int cutvalue, int dir) {
    Node* node = &v;
    while (!InSubtree(w, *node)) {
        Link& par = *node->Par;
        const bool atTail = node == &par.TailNode();
        par.CutValue += atTail == (dir == 1) ? cutvalue : -cutvalue;
        node = atTail ? &par.HeadNode() : &par.TailNode();
    }
    return *node;
}

/// Lengthens a tree link by moving the subtree below it.
void NetworkSimplex::Stretch(const Link& e, int amount) {
    if (TailIsBelow(e)) {
        rerank(e.TailNode(), amount);
    } else {
        rerank(e.HeadNode(), -amount);
    }
}

void NetworkSimplex::rerank(Node& v, int fall) {
    v.Rank -= fall;
    ForEachTreeChild(v, v.Par, [fall](Node& child, Link&) { rerank(child, fall); });
}

void NetworkSimplex::exchange_tree_edges(Link& e, Link& f) {
    f.TreeIndex = std::exchange(e.TreeIndex, -1);
    m_TreeLinks[f.TreeIndex] = &f;
    Engine::RemoveFirst(e.TailNode().OutTreeLinks, &e);
    Engine::RemoveFirst(e.HeadNode().InTreeLinks, &e);
    f.TailNode().OutTreeLinks.push_back(&f);
    f.HeadNode().InTreeLinks.push_back(&f);
}

/// Moves each subtree that can move at no cost halfway into its free room.
void NetworkSimplex::LR_balance() {
    for (const Link* link : m_TreeLinks) {
        if (link->CutValue != 0) continue;
        const Link* limit = enter_edge(*link);
        if (limit && limit->Slack() >= 2) Stretch(*link, limit->Slack() / 2);
    }
}

}  // namespace Lattenby::Layouts
