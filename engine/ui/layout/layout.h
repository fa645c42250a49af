#pragma once

#include "engine/ui/rect_transform.h"

namespace Engine {

/// The role of a component whose content has a size of its own: a text, a picture, a layout group.
class LayoutSource {
public:
    virtual ~LayoutSource() = default;
    /// Widths are settled before heights are asked for.
    virtual float ContentLength(UiAxis axis) const = 0;
};

/// The base of the components that size their own rectangle or arrange their children's.
class LayoutController : public UiComponent {
public:
    /// Sizes its own rectangle. It runs before the children are arranged.
    virtual void FitSelf(UiAxis) {}
    virtual void ArrangeChildren(UiAxis) {}

protected:
    void OnEnable() override;

private:
    REFLECTED(LayoutController);
};

/// Tells a layout group or a size fitter more about its object than the rectangle's size does.
class LayoutElement final : public UiComponent {
public:
    Vector2 MinSize() const { return m_minSize; }
    void SetMinSize(const Vector2& size);
    /// Its share of the room that a row or column has left over; with 0 it keeps its own length.
    float Flex() const { return m_flex; }
    /// A group leaves it to its anchors, as suits a background.
    bool Ignored() const { return m_ignored; }

private:
    REFLECTED(LayoutElement);

    Vector2 m_minSize;
    float m_flex = 0;
    bool m_ignored = false;
};

/// Layout runs once in a frame, just before drawing, and only where something has changed.
namespace Layout {

/// Something that decides the size of this rectangle, or the places of its children, has changed.
void MarkDirty(RectTransform& rect);
/// Lays out everything that is due, before it returns.
void RebuildNow();

/// What the object's content asks for, and at least its `LayoutElement`'s minimum.
float ContentLength(const RectTransform& rect, UiAxis axis);
/// The length that the rectangle was given, or without one that of its content.
float PreferredLength(const RectTransform& rect, UiAxis axis);

}  // namespace Layout
}  // namespace Engine
