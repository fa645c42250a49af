/*
 * Splits a node's name for its labels and handles its box: setting bounds, hit testing and
 * drawing.
 */
#include "framework/core/states/graph_node.h"

#include "engine/render/gizmos.h"

// Gives "Owner" and "Wait" for "Owner+state_Wait"; ShortName puts them on two lines.
std::vector<std::string> GraphNode::NameParts() const { return Split(ReplaceAll(Name(), "state_", ""), "+"); }

std::string GraphNode::DisplayName() const {
    const std::vector<std::string> parts = NameParts();
    if (parts.size() == 2) return Format("{1} [{0}]", parts[0], parts[1]);
    return parts.empty() ? "" : parts[0];
}

std::string GraphNode::ShortName() const { return Join(NameParts(), "\n") + (debugOnly ? "\n(debug only)" : ""); }

void GraphNode::SetBounds(const Rect& bounds) {
    // Bounds are flat, so the z of both position and size is kept.
    Position = {bounds.Min(), Position.z};
    m_size = {bounds.Size(), m_size.z};
}

bool GraphNode::HitTest(const Vector2& point, const Vector3& position, const Vector3& size) {
    return Rect{position.x, position.y, size.x, size.y}.Contains(point);
}

void GraphNode::Draw(Gizmos& gizmos, Style style) const {
    gizmos.Tint = FillColor();
    if (style == Style::Filled) gizmos.Box(Center(), m_size);
    gizmos.WireBox(Center(), m_size);
}
