#pragma once

#include <vector>

#include "engine/ui/layout/layout.h"

namespace Engine {

/// Sets its active children one after the other, each at its `Layout::PreferredLength`. Across the line, a child whose
/// anchors stretch fills the group.
class LayoutGroup : public LayoutController, public LayoutSource {
public:
    bool IsHorizontal() const { return m_axis == AxisX; }
    const Padding& GetPadding() const { return m_padding; }
    void SetPadding(const Padding& padding);
    float Spacing() const { return m_spacing; }
    void SetSpacing(float spacing);

    float ContentLength(UiAxis axis) const override;
    void ArrangeChildren(UiAxis axis) override;

protected:
    explicit LayoutGroup(UiAxis axis) : m_axis(axis) {}

private:
    REFLECTED(LayoutGroup);
    void OnDisable() override;
    void OnChildrenChanged() override;

    std::vector<RectTransform*> Members() const;
    void ArrangeAlong();
    void ArrangeAcross(UiAxis axis);
    /// From the left or top edge to something that leaves `spare` of the room inside the padding.
    float Lead(UiAxis axis, float spare) const;

    UiAxis m_axis;
    Padding m_padding;
    float m_spacing = 0;
    Alignment m_alignment;
};

/// A row, from left to right.
class HorizontalLayout final : public LayoutGroup {
public:
    HorizontalLayout() : LayoutGroup(AxisX) {}

private:
    REFLECTED(HorizontalLayout);
};

/// A column, from top to bottom.
class VerticalLayout final : public LayoutGroup {
public:
    VerticalLayout() : LayoutGroup(AxisY) {}

private:
    REFLECTED(VerticalLayout);
};

}  // namespace Engine
