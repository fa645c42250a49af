#pragma once

#include "engine/core.h"
#include "engine/physics/collider.h"

namespace Kestrune {

/// A box collider that `FrontendInput` drags within an area, a world unit to the pixel, and that glides on afterwards.
class DragPanel final : public Component {
public:
    enum class ScrollDirection { Both, Horizontal, Vertical };

    /// The step of a drag and of a glide, whatever the frame rate, so that jitter does not show.
    static constexpr float TimeDelta = 0.033f;

    /// The correction that keeps a narrow panel inside the area, and the area covered by a wide one.
    static float Limit(float min, float max, float area_min, float area_max);
    static float UpdateVelocity(float v, float decel) { return MoveTowards(v, 0, decel); }

    bool DraggingEnabled() const { return m_draggingEnabled; }
    void SetDraggingEnabled(bool enabled) { m_draggingEnabled = enabled; }

    void OnPress(bool pressed);
    void OnDrag(const Vector2& delta);
    /// Both bring `t` to the world's origin. A scroll goes on until the next drag.
    void JumpTo(const Transform& t) { UpdatePosition(-t.Position()); }
    void ScrollTo(const Transform& t);

    void EvaluateArea();
    void UpdatePosition(const Vector3& delta);
    /// Without the part along which the panel does not scroll.
    Vector3 ClampVelocity(Vector3 v) const;

private:
    REFLECTED(DragPanel);
    void Awake() override;
    void Update() override;
    void AutoScroll();
    void Glide();

    Ref<BoxCollider> m_areaBounds;  ///< Without one, a rectangle of the screen's size around the panel.
    float m_deceleration = 1000;
    ScrollDirection m_scrollDirection = ScrollDirection::Both;
    float m_autoScrollSpeed = 500;
    Ref<BoxCollider> m_canvasBounds;
    Vector3 m_velocity;
    bool m_dragging = false;  ///< A drag has arrived since the last update.
    Vector3 m_areaMin;
    Vector3 m_areaMax;
    bool m_autoScroll = false;
    Vector3 m_scrollTo;
    float m_manualScreenWidth = 768;
    float m_manualScreenHeight = 1024;
    bool m_draggingEnabled = false;
};
REFLECT_ENUM(DragPanel::ScrollDirection, Both, Horizontal, Vertical);

}  // namespace Kestrune
