#include "lib/graph_layout/layouts/layout.h"

#include <stdexcept>

#include "lib/graph_layout/layouts/directed.h"

namespace Lattenby::Layouts {

using namespace Internal;

namespace {

Vector2 LeastCorner(const Graph& graph) {
    Vector2 least(1'000'000);
    for (const Node* node : graph.Nodes) least = glm::min(least, node->Location());
    return least;
}

/// What stands for the node among the group's members: itself, the child group around it, or none if it is outside.
Node* MemberFor(Node& node, const Group& group) {
    if (node.Group == &group) return &node;
    Group* around = node.Group;
    while (around && around->ParentGroup != &group) around = around->ParentGroup;
    return around;
}

/// The plug itself if it is on the member, else a passing one at the same point of the page.
Plug& PlugOn(Node& member, Plug& end) {
    if (end.Node == &member) return end;
    Plug& plug = member.NewPlug();
    plug.Static = false;
    plug.LocalLocation = end.Node->Location() + end.LocalLocation - member.Location();
    plug.CalculateLocations();
    return plug;
}

/// Gives `members` the links that join two members of the group. Returns those it had to make to reach a child group.
std::vector<Link*> LinkMembers(const Graph& whole, const Group& group, Graph& members) {
    std::vector<Link*> crossing;
    for (Link* link : whole.Links) {
        Node* tail = MemberFor(link->TailNode(), group);
        Node* head = MemberFor(link->HeadNode(), group);
        if (tail == link->Tail->Node && head == link->Head->Node) {
            members.Links.push_back(link);
        } else if (tail && head && tail != head) {
            crossing.push_back(&members.NewLink(PlugOn(*tail, *link->Tail), PlugOn(*head, *link->Head)));
        }
    }
    return crossing;
}

}  // namespace

void Layout::Process(IGraph& sourceGraph) {
    if (!m_Settings) throw std::invalid_argument("A layout needs settings.");
    m_ownGraphs.clear();
    MainGraph = m_Graph = &m_ownGraphs.emplace_back(sourceGraph);
    MainSettings = m_Settings;
    FreshenGraph();

    m_root = std::make_unique<Group>();
    m_root->LayoutSettings = MainSettings;
    for (Node* node : MainGraph->Nodes) {
        m_root->Add(*node);
        node->Group = m_root.get();
    }
    ProcessGroups(*m_root);
    m_root->Nodes.clear();

    FitToView();
    for (const Node* node : MainGraph->Nodes) {
        if (node->Source) node->Source->SetLocation(node->Location());
    }
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): the signature that layouts override, which may keep the settings
void Layout::Run(Graph&, std::shared_ptr<LayoutSettings>) {}

void Layout::ProcessGroups(Group& group) {
    for (Group* child : group.ChildGroups) ProcessGroups(*child);

    Graph& members = m_ownGraphs.emplace_back();
    members.Nodes = group.Nodes;
    const std::vector<Link*> crossing = LinkMembers(*MainGraph, group, members);

    std::vector<Group*> children;
    for (Node* node : members.Nodes) {
        if (auto* child = dynamic_cast<Group*>(node)) children.push_back(child);
    }
    for (Group* child : children) child->OldLocation = child->Location();
    if (!members.Nodes.empty()) LayOutMembers(group, members);
    members.DeleteLinks(crossing);
    for (Group* child : children) child->SetLocation(child->OldLocation);
}

void Layout::LayOutMembers(Group& group, Graph& members) {
    const auto settings = group.LayoutSettings ? group.LayoutSettings : MainSettings;
    if (group.LayoutMethod == LayoutMethod::Inherit) {
        Run(members, settings);
    } else if (group.LayoutMethod == LayoutMethod::Directed) {
        Directed(m_View).Run(members, settings);
    } else if (group.LayoutMethod == LayoutMethod::Custom && group.Layout) {
        group.Layout->Run(members, settings);
    } else {
        return;
    }
    group.SetLocation(LeastCorner(members) - Vector2(settings->Padding().Left, settings->Padding().Top));
    group.AllDirty = true;
}

void Layout::FreshenGraph() {
    m_Graph->BuildNodeRelationships();
    for (Node* node : m_Graph->Nodes) {
        for (Plug* plug : node->Plugs) plug->CalculateLocations();
    }
}

void Layout::FitToView() {
    // Both margins of an axis go before the graph.
    const Vector2 margin(MainSettings->Padding().Horizontal(), MainSettings->Padding().Vertical());
    const Vector2 shift = m_View.Min() + margin - LeastCorner(*MainGraph);
    for (Node* node : MainGraph->Nodes) node->SetLocation(node->Location() + shift);
}

void Layout::acyclic() {
    for (Node* node : m_Graph->Nodes) node->Marked = false;
    for (Node* node : m_Graph->Nodes) dfs(*node);
}

void Layout::dfs(Node& node) {
    if (node.Marked) return;
    node.Marked = node.OnStack = true;
    // By index, because reversing takes links out of this list and puts others in.
    for (std::size_t i = 0; i < node.OutLinks.size();) {
        Link& link = *node.OutLinks[i];
        if (link.HeadNode().OnStack) {
            reverse_link(link);
        } else {
            dfs(link.HeadNode());
            ++i;
        }
    }
    node.OnStack = false;
}

void Layout::reverse_link(Link& link) {
    link.Detach();
    link.Reversed = true;
    std::swap(link.Tail, link.Head);
    link.Attach();
}

void Layout::restore_reversed_links() {
    for (Link* link : m_Graph->Links) {
        if (link->Reversed) reverse_link(*link);
        link->Reversed = false;
    }
}

}  // namespace Lattenby::Layouts
