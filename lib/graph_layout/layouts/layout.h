#pragma once

#include <list>
#include <memory>

#include "lib/graph_layout/internal/graph.h"
#include "lib/graph_layout/internal/group.h"
#include "lib/graph_layout/layouts/layout_settings.h"

namespace Lattenby::Layouts {

/// The frame of every layout: it copies a caller's graph, has each group laid out, and writes the places back.
class Layout {
public:
    virtual ~Layout() = default;

    const std::shared_ptr<LayoutSettings>& Settings() const { return m_Settings; }
    void SetSettings(std::shared_ptr<LayoutSettings> settings) { m_Settings = std::move(settings); }
    /// Only its corner counts: the result is moved there, never scaled.
    const Rect& View() const { return m_View; }
    void SetView(const Rect& view) { m_View = view; }

    /// Sets the location of each of the caller's nodes. Throws when there are no settings.
    void Process(IGraph& sourceGraph);

    /// Lays out the members of one group.
    virtual void Run(Internal::Graph& graph, std::shared_ptr<LayoutSettings> settings);

protected:
    Layout() = default;

    /// Lays out the group and those inside it, the innermost first.
    void ProcessGroups(Internal::Group& group);
    void FreshenGraph();
    void FitToView();

    /// Reverses the links that close a cycle. There must be no link from a node to itself.
    void acyclic();
    void restore_reversed_links();

    std::shared_ptr<LayoutSettings> m_Settings = std::make_shared<LayoutSettings>();
    Rect m_View;
    Internal::Graph* m_Graph = nullptr;  ///< Of the current run.
    Internal::Graph* MainGraph = nullptr;
    std::shared_ptr<LayoutSettings> MainSettings;

private:
    void LayOutMembers(Internal::Group& group, Internal::Graph& members);
    static void dfs(Internal::Node& node);
    static void reverse_link(Internal::Link& link);

    std::list<Internal::Graph> m_ownGraphs;
    std::unique_ptr<Internal::Group> m_root;
};

}  // namespace Lattenby::Layouts
