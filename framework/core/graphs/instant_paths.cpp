/*
 * Searches a graph for children that can start one another without waiting. Walk follows links
 * from child to child and asks InstantExits which exits a child can reach at once; for a nested
 * graph that takes an inner Walk, chained to the outer one through m_outer. FindLoop starts the
 * search and returns the first loop found.
 */
#include "framework/core/graphs/instant_paths.h"

#include "framework/core/states/state_attributes.h"
#include "framework/core/states/state_def.h"

namespace InstantPaths {
namespace {

/// A depth-first walk through one graph.
class Walk {
public:
    /// `outer` is the walk of the enclosing graph, if this one is made on its behalf.
    explicit Walk(const StateDef& graph, const Walk* outer = nullptr) : m_graph(graph), m_outer(outer) {}

    std::vector<std::string> Exits;  ///< Those of the graph that it got to.
    std::vector<const StateRef*> Loop;

    void Follow(const std::vector<StateLink>& links, std::string_view from) {
        for (const StateLink& link : links) {
            if (!EqualsIgnoreCase(link.From, from)) continue;
            if (const StateRef* child = m_graph.GetStateReference(link.StateID)) {
                Enter(*child, ToLower(link.Dest));
            } else {
                Exits.push_back(link.Dest);
            }
        }
    }

private:
    using Arrival = std::pair<const StateRef*, std::string>;

    void Enter(const StateRef& child, const std::string& entry) {
        const Arrival arrival(&child, entry);
        // This test must come before the one on m_seen, which also holds everything on the path.
        // With A, B and C on the path, arriving at B again gives the loop B, C.
        if (const int start = IndexOf(m_path, arrival); start >= 0 && Loop.empty()) {
            for (int i = start; i < CountOf(m_path); ++i) Loop.push_back(m_path[i].first);
        }
        if (!child.StateDef() || Contains(m_seen, arrival)) return;
        m_seen.push_back(arrival);
        m_path.push_back(arrival);
        for (const std::string& exit : InstantExits(*child.StateDef(), entry)) Follow(child.Links(), exit);
        m_path.pop_back();
    }

    std::vector<std::string> InstantExits(const StateDef& definition, std::string_view entry) const {
        // A graph that is already being walked gives no exits, which ends the recursion when
        // graphs contain each other.
        if (definition.IsProxy() || IsInside(definition)) return {};
        if (LeavesAtOnce(definition)) return definition.PointNames(StatePointType::Exit);
        Walk inner(definition, this);
        inner.Follow(definition.EntryLinks, entry);
        return inner.Exits;
    }

    bool IsInside(const StateDef& graph) const { return &m_graph == &graph || (m_outer && m_outer->IsInside(graph)); }

    const StateDef& m_graph;
    const Walk* m_outer;
    std::vector<Arrival> m_path;
    // Arrivals already expanded, so that each pair of child and entry is followed once.
    std::vector<Arrival> m_seen;
};

}  // namespace

bool LeavesAtOnce(const StateDef& definition) {
    return definition.StateType() && definition.StateType()->Attribute<StateLeavesAtOnce>();
}

std::vector<const StateRef*> FindLoop(const StateDef& graph) {
    Walk walk(graph);
    for (const auto& child : graph.StateRefs) {
        // Starts from every exit of every child, since a state that waits may still leave by any
        // of them later.
        for (const std::string& exit : child->GetExitNames()) walk.Follow(child->Links(), exit);
    }
    return walk.Loop;
}

}  // namespace InstantPaths
