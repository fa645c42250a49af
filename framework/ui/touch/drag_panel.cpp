/*
 * Moves a panel by drags, glides and automatic scrolls, all of which pass through one position
 * update that holds it to its area. A drag leaves a velocity behind, and the glide starts at the
 * first update with no new drag. A drag also cancels an automatic scroll.
 */
#include "framework/ui/touch/drag_panel.h"

#include "engine/device/screen.h"
#include "engine/reflection/reflect.h"

namespace Kestrune {

REFLECT(DragPanel, Component) {
    FIELD(m_areaBounds);
    FIELD(m_deceleration);
    FIELD(m_scrollDirection);
    FIELD(m_autoScrollSpeed);
    PROPERTY(DraggingEnabled);
    METHOD(SetDraggingEnabled);
    METHOD(OnPress);
    METHOD(OnDrag);
    METHOD(JumpTo);
    METHOD(ScrollTo);
}

// A narrow panel from -2 to 2 in an area from 0 to 10 gets +2. A wide one from 1 to 21 gets -1, so
// that no gap opens at the low edge. Equal sizes take the wide case and are aligned.
float DragPanel::Limit(float min, float max, float area_min, float area_max) {
    const bool narrow = max - min < area_max - area_min;
    if (narrow ? min < area_min : min > area_min) return area_min - min;
    if (narrow ? max > area_max : max < area_max) return area_max - max;
    return 0;
}

void DragPanel::Awake() {
    m_manualScreenWidth = Screen::Size().x;
    m_manualScreenHeight = Screen::Size().y;
    m_canvasBounds = GetComponent<BoxCollider>();
    // Needs the screen size read above, and gives a jump or scroll before the first press an area
    // to keep to.
    EvaluateArea();
    m_draggingEnabled = true;
}

void DragPanel::EvaluateArea() {
    if (m_areaBounds) {
        const Bounds area = m_areaBounds->WorldBounds();
        m_areaMin = area.Min();
        m_areaMax = area.Max();
    } else {
        const Vector3 half(m_manualScreenWidth / 2, m_manualScreenHeight / 2, 0);
        m_areaMin = GetTransform().TransformPoint(-half);
        m_areaMax = GetTransform().TransformPoint(half);
    }
}

void DragPanel::OnPress(bool pressed) {
    if (Enabled() && pressed) EvaluateArea();
}

void DragPanel::OnDrag(const Vector2& delta) {
    if (!Enabled() || !m_draggingEnabled) return;
    // Dividing and multiplying by the same step moves the panel by exactly the delta, while 33
    // pixels leave a speed of 1000 for the glide.
    m_velocity = ClampVelocity(Vector3(delta, 0) / TimeDelta);
    UpdatePosition(m_velocity * TimeDelta);
    m_dragging = true;
    m_autoScroll = false;
}

void DragPanel::ScrollTo(const Transform& t) {
    m_autoScroll = true;
    m_scrollTo = -t.Position();
}

void DragPanel::Update() {
    if (m_autoScroll) {
        AutoScroll();
    } else if (!m_dragging) {
        Glide();
    }
    m_dragging = false;
}

void DragPanel::AutoScroll() {
    // The distance left serves as the speed, up to the limit: 800 away moves at 500 a second, 100
    // away at 100, so the panel slows as it arrives.
    const Vector3 way = m_scrollTo - GetTransform().LocalPosition();
    m_velocity = ClampVelocity({Clamp(way.x, -m_autoScrollSpeed, m_autoScrollSpeed),
                                Clamp(way.y, -m_autoScrollSpeed, m_autoScrollSpeed), way.z});
    UpdatePosition(m_velocity * Time::DeltaTime());
}

void DragPanel::Glide() {
    // The fixed step takes 1000 * 0.033 = 33 off the speed at each update, so a speed of 1000 ends
    // after 31 updates.
    m_velocity.x = UpdateVelocity(m_velocity.x, m_deceleration * TimeDelta);
    m_velocity.y = UpdateVelocity(m_velocity.y, m_deceleration * TimeDelta);
    UpdatePosition(m_velocity * TimeDelta);
}

void DragPanel::UpdatePosition(const Vector3& delta) {
    Transform& transform = GetTransform();
    transform.SetPosition(transform.Position() + ClampVelocity(delta));
    // Read after the move, since the correction must fit the new place.
    const Bounds panel = m_canvasBounds->WorldBounds();
    const Vector3 correction(Limit(panel.Min().x, panel.Max().x, m_areaMin.x, m_areaMax.x),
                             Limit(panel.Min().y, panel.Max().y, m_areaMin.y, m_areaMax.y), 0);
    transform.SetPosition(transform.Position() + correction);
}

Vector3 DragPanel::ClampVelocity(Vector3 v) const {
    if (m_scrollDirection == ScrollDirection::Vertical) v.x = 0;
    if (m_scrollDirection == ScrollDirection::Horizontal) v.y = 0;
    return v;
}

}  // namespace Kestrune
