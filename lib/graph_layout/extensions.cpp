/*
 * Finds where plugs lie on the page and adds nodes, plugs and links to a caller's graph through
 * the model's interfaces. A plug's place is stored relative to its node, so page positions are
 * worked out on request. Adding a plug keeps two records in step, the node's list and the plug's
 * pointer to its node, and AddLink relies on that pointer.
 */
#include "lib/graph_layout/extensions.h"

#include <stdexcept>

#include "engine/base/containers.h"

namespace Lattenby::Extensions {

Vector2 DocumentLocation(const IPlug& plug) {
    return plug.Node() ? plug.Node()->Location() + plug.LocalLocation() : plug.LocalLocation();
}

Vector2 Normal(const IPlug& plug) {
    if (!plug.Node()) return {};
    // The larger offset from the centre picks the axis, and a tie goes to the vertical one. On a
    // 100 by 100 node, a plug at local (100, 50) has offset (50, 0) and normal (1, 0).
    const Vector2 offset = DocumentLocation(plug) - Center(*plug.Node());
    return Engine::Normalized(std::abs(offset.x) > std::abs(offset.y) ? Vector2(offset.x, 0) : Vector2(0, offset.y));
}

void CalculateLocations(IPlug& plug, PlugPosition position) {
    if (!plug.Node()) throw std::invalid_argument("A plug needs a node to be placed on.");
    if (const auto point = PointOnBox(position, plug.Node()->Size())) plug.SetLocalLocation(*point);
}

void Add(IGraph& graph, const std::shared_ptr<INode>& node) {
    if (!Engine::Contains(graph.Nodes(), node)) graph.Nodes().push_back(node);
}

void AddPlug(INode& node, const std::shared_ptr<IPlug>& plug) {
    if (Engine::Contains(node.Plugs(), plug)) return;
    node.Plugs().push_back(plug);
    plug->SetNode(&node);
}

void AddPlug(INode& node, const std::shared_ptr<IPlug>& plug, const Vector2& localLocation) {
    plug->SetLocalLocation(localLocation);
    AddPlug(node, plug);
}

void AddPlug(INode& node, const std::shared_ptr<IPlug>& plug, PlugPosition position) {
    // The plug must be on the node first, because CalculateLocations throws without one and
    // measures by its size.
    AddPlug(node, plug);
    CalculateLocations(*plug, position);
}

void Remove(INode& node, const std::shared_ptr<IPlug>& plug) { Engine::RemoveFirst(node.Plugs(), plug); }

std::shared_ptr<ILink> AddLink(IGraph& graph, const std::shared_ptr<IPlug>& from, const std::shared_ptr<IPlug>& dest) {
    if (!from || !dest || !from->Node() || !dest->Node()) return nullptr;
    std::shared_ptr<ILink> link = graph.CreateLink();
    link->SetTail(from);
    link->SetHead(dest);
    graph.Links().push_back(link);
    return link;
}

std::shared_ptr<ILink> AddLink(IGraph& graph, INode& source, INode& dest) {
    const std::shared_ptr<IPlug> tail = graph.CreatePlug(source);
    const std::shared_ptr<IPlug> head = graph.CreatePlug(dest);
    // CreatePlug may leave the plug out of the node's list, as Impl::Graph does; if it is listed
    // already, Add changes nothing.
    Add(source, tail);
    Add(dest, head);
    return AddLink(graph, tail, head);
}

}  // namespace Lattenby::Extensions
