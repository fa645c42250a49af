#pragma once

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_events.h"

namespace Engine {

/// A view onto a larger child, its content, which the pointer drags and flicks and the wheel turns. The content springs
/// back from beyond its ends. It runs on real time; disabled, it stands still but can be positioned.
class ScrollRect final : public UiComponent, public DragHandler {
public:
    RectTransform* Content() const { return m_content; }
    bool Scrolls(UiAxis axis) const { return m_content && (axis == AxisX ? m_horizontal : m_vertical); }

    /// 0 shows the left end and 1 the right; it passes those while the content is pulled beyond an end. Content that is
    /// shorter than the view lies at that fraction of the spare room.
    float HorizontalPosition() const { return NormalizedPosition(AxisX); }
    void SetHorizontalPosition(float position) { SetNormalizedPosition(AxisX, position); }
    /// 1 shows the top and 0 the bottom.
    float VerticalPosition() const { return NormalizedPosition(AxisY); }
    void SetVerticalPosition(float position) { SetNormalizedPosition(AxisY, position); }
    float NormalizedPosition(UiAxis axis) const;
    void SetNormalizedPosition(UiAxis axis, float position);

    /// Of the content, in canvas units per second.
    Vector2 Velocity() const { return m_velocity; }
    void SetVelocity(const Vector2& velocity) { m_velocity = velocity; }

private:
    REFLECTED(ScrollRect);
    void Check(ContentCheck& check) const override;
    void OnDisable() override;
    void LateUpdate() override;

    void OnGrab() override { m_velocity = {}; }
    bool TakesDrag(const Vector2& direction) const override;
    void OnBeginDrag(const Vector2& screenPoint) override;
    void OnDrag(const Vector2& screenPoint) override;
    void OnEndDrag() override { m_drag.reset(); }
    bool OnWheel(float pixels) override;

    /// How much longer the content is than the view.
    float Hidden(UiAxis axis) const;
    /// How far the view's left or bottom edge lies beyond the content's.
    float Offset(UiAxis axis) const;
    void SetOffset(UiAxis axis, float offset);
    /// The nearest offset at which the content may rest.
    float Resting(UiAxis axis, float offset) const;
    void Glide(UiAxis axis, float deltaTime);

    struct Drag {
        Vector2 startPointer;
        Vector2 startOffset;
    };

    Ref<RectTransform> m_content;
    bool m_horizontal = false;
    bool m_vertical = false;

    Vector2 m_velocity;
    std::optional<Drag> m_drag;
    std::array<std::optional<float>, 2> m_positionSet;
};

}  // namespace Engine
