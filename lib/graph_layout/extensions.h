#pragma once

#include "lib/graph_layout/model.h"
#include "lib/graph_layout/plug_position.h"

/// Measuring and building a caller's graph.
namespace Lattenby::Extensions {

inline Vector2 Center(const INode& node) { return node.Location() + node.Size() * 0.5f; }
inline float Left(const INode& node) { return node.Location().x; }
inline float Right(const INode& node) { return node.Location().x + node.Size().x; }
inline float Top(const INode& node) { return node.Location().y; }
inline float Bottom(const INode& node) { return node.Location().y + node.Size().y; }

/// The plug's point on the page.
Vector2 DocumentLocation(const IPlug& plug);
/// The side of its node that the plug is on, as a unit vector along one axis; zero at the centre or without a node.
Vector2 Normal(const IPlug& plug);
/// Moves the plug to that place on its node. Throws when it has none.
void CalculateLocations(IPlug& plug, PlugPosition position);

/// None of these adds a thing twice.
void Add(IGraph& graph, const std::shared_ptr<INode>& node);
void AddPlug(INode& node, const std::shared_ptr<IPlug>& plug);
void AddPlug(INode& node, const std::shared_ptr<IPlug>& plug, const Vector2& localLocation);
void AddPlug(INode& node, const std::shared_ptr<IPlug>& plug, PlugPosition position);
inline void Add(INode& node, const std::shared_ptr<IPlug>& plug) { AddPlug(node, plug); }
/// The plug still names the node, and its links stay.
void Remove(INode& node, const std::shared_ptr<IPlug>& plug);

/// None, and nothing changes, unless both plugs are on nodes.
std::shared_ptr<ILink> AddLink(IGraph& graph, const std::shared_ptr<IPlug>& from, const std::shared_ptr<IPlug>& dest);
/// Links a fresh plug on each node.
std::shared_ptr<ILink> AddLink(IGraph& graph, INode& source, INode& dest);

}  // namespace Lattenby::Extensions

namespace Lattenby {

/// Holds nothing: the helpers are the functions of `Extensions`.
class Helpers {
public:
    Helpers() = default;
};

}  // namespace Lattenby
