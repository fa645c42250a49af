#pragma once

#include <array>
#include <optional>

#include "engine/base/event.h"
#include "engine/scene/game_object.h"
#include "engine/ui/placing.h"

namespace Engine {

/// The longest that a size or a distance in a canvas may be authored, in its pixels: some screens' worth.
inline constexpr float MaxUiLength = 10000;

/// A rectangle of the UI, placed within the nearest one above it. It sets the x and y of its object's local position,
/// which is where its pivot lies; a position written to the transform is taken over as the anchored position.
///
///     - RectTransform: {anchor: top_left, position: [20, -20], size: [200, 60]}
///     - RectTransform: {anchor: fill, inset: 12}
class RectTransform final : public Component {
public:
    /// A stretch of one axis.
    struct Span {
        float start = 0;
        float length = 0;
        bool operator==(const Span&) const = default;
    };

    /// Raised on an active object as soon as its size has changed, for whatever reason.
    Event<> OnResized;

    const Anchors& GetAnchors() const { return m_anchors; }
    void SetAnchors(const Anchors& anchors);
    /// Unless one is given it is the middle of the anchors, so a rectangle anchored to a corner lies inside it.
    Vector2 Pivot() const { return m_pivot ? m_pivot->point : (m_anchors.min + m_anchors.max) * 0.5f; }
    void SetPivot(const Vector2& pivot);

    /// From the anchor to the pivot.
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(const Vector2& position);
    /// The size it has. The size that is set counts only along an axis that nothing stretches, fits or lays out.
    Vector2 Size() const { return {Length(AxisX), Length(AxisY)}; }
    void SetSize(const Vector2& size);
    float Width() const { return Length(AxisX); }
    void SetWidth(float width) { SetSize({width, m_size.y}); }
    float Height() const { return Length(AxisY); }
    void SetHeight(float height) { SetSize({m_size.x, height}); }

    /// In the object's own space, so around the pivot.
    Rect LocalRect() const;
    /// None for a canvas. Objects without a rectangle are passed over.
    RectTransform* ParentRect() const;

    /// Where a window pixel meets the rectangle's plane, in the object's own space; none when it does not.
    std::optional<Vector2> ScreenToLocal(const Vector2& screenPoint) const;
    bool ContainsScreenPoint(const Vector2& screenPoint) const;
    /// The window pixels that it spans.
    Rect ScreenRect() const { return ScreenRect(LocalRect()); }
    /// The window pixels that a rectangle in the object's own space spans, such as a part of its own.
    Rect ScreenRect(const Rect& local) const;

    // For layout.

    /// The size that was set, or 0 along an axis that stretches.
    float GivenLength(UiAxis axis) const { return m_anchors.Stretches(axis) ? 0 : m_size[axis]; }
    /// The room that its anchors or its layout group give it, before any fitting.
    float SlotLength(UiAxis axis) const;
    /// Overrides the anchors with a stretch measured from the parent's left or top edge.
    void Place(UiAxis axis, std::optional<Span> span);
    /// Overrides the length, around the pivot.
    void Fit(UiAxis axis, std::optional<float> length);

private:
    REFLECTED(RectTransform);
    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;

    float Length(UiAxis axis) const { return m_fitted[axis] ? *m_fitted[axis] : SlotLength(axis); }
    Vector2 AnchorPoint(const RectTransform& parent) const;
    bool WasMovedDirectly() const;
    void Apply();
    void ApplyPosition();
    static void ApplyBelow(const Transform& transform);

    Anchors m_anchors;
    std::optional<Alignment> m_pivot;
    Padding m_inset;  ///< Shrinks the parent's rectangle before the anchors are laid on it.
    Vector2 m_position;
    Vector2 m_size;

    std::array<std::optional<Span>, 2> m_placed;
    std::array<std::optional<float>, 2> m_fitted;
    Ref<Transform> m_placedUnder;
    std::optional<Vector2> m_appliedPosition;
    std::optional<Rect> m_appliedRect;
    Vector2 m_appliedSlot;
};

/// The base of the components that work on their object's rectangle.
class UiComponent : public Component {
public:
    /// An object that has no rectangle gets one that fills its parent.
    RectTransform& GetRect() const;

protected:
    void Awake() override { GetRect(); }

private:
    REFLECTED(UiComponent);

    mutable Ref<RectTransform> m_rect;
};

}  // namespace Engine
