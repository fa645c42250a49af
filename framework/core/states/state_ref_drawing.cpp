// What a drawing of a graph needs of a node.

#include "framework/core/states/state_def.h"

std::string StateRef::ShortName() const {
    // A short name of A.B is drawn on two lines, and for a proxy a star goes in front and a third
    // line below.
    const std::string name = ReplaceAll(GraphNode::ShortName(), ".", "\n");
    return m_stateDefinition && m_stateDefinition->IsProxy() ? "*" + name + "\n(proxy)" : name;
}

Color StateRef::FillColor() const {
    // The order of these tests decides: a debug-only proxy is red, and a proxy with children is
    // green, not yellow.
    if (debugOnly) return Color::Red * 0.5f;
    if (m_stateDefinition && m_stateDefinition->IsProxy()) return Color::Green * 0.5f;
    if (m_stateDefinition && !m_stateDefinition->StateRefs.empty()) return Color::Yellow * 0.5f;
    return GraphNode::FillColor();
}

bool StateRef::HitTest(const Vector2& point) const { return GetStatePointRef(point) || GraphNode::HitTest(point); }

Vector2 StateRef::GetSize() const {
    Vector2 size = Size();
    for (const StatePointRef& handle : StatePointRefs()) {
        // At x 100 with a width of 60, a handle that reaches x 180 widens the result to 80.
        size = glm::max(size, handle.Bounds().Max() - Vector2(Position));
    }
    return size;
}

void StateRef::UpdateStatePointRefs() {
    StatePointRefs().clear();
    if (!m_stateDefinition) return;
    // Each handle points into the definition's own vector, so the handles must be built again if
    // that vector reallocates.
    for (StatePoint& point : m_stateDefinition->StatePoints()) StatePointRefs().emplace_back(point);
}

StatePointRef* StateRef::GetStatePointRef(int index) {
    if (StatePointRefs().empty()) UpdateStatePointRefs();
    if (HasIndex(StatePointRefs(), index)) return &StatePointRefs()[index];
    Log::Error("Point index{0} out of range {1}", index, Name());
    return nullptr;
}

StatePointRef* StateRef::GetStatePointRef(const Vector2& point) const {
    return FindIf(StatePointRefs(), [&](const StatePointRef& handle) { return handle.HitTest(point); });
}

int StateRef::PointIndex(const Vector2& point) const {
    const StatePointRef* handle = GetStatePointRef(point);
    // Handles are made in the order of the definition's points, so the offset in the vector is the
    // point's index.
    return handle ? static_cast<int>(handle - StatePointRefs().data()) : -1;
}
