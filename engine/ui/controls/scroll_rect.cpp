#include "engine/ui/controls/scroll_rect.h"

#include "engine/assets/content_check.h"
#include "engine/base/time.h"
#include "engine/reflection/reflect.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout/layout.h"

namespace Engine {
namespace {

constexpr float Friction = 2;        ///< A glide slows by a factor of e this many times a second.
constexpr float RestSpeed = 1;       ///< Units per second.
constexpr float SpringTime = 0.1f;   ///< Seconds.
constexpr float FlickMemory = 0.1f;  ///< Seconds of a drag that decide the speed at its release.
constexpr float Slack = 0.01f;       ///< Units beyond an end that count as none.
constexpr float WheelGain = 2;       ///< Units per pixel of pinch.

/// How far the content follows a pull beyond its end: ever less, and never by a whole view.
float Stretch(float pull, float viewLength) {
    return viewLength > 0 ? Sign(pull) * viewLength * (1 - 1 / (std::abs(pull) * 0.55f / viewLength + 1)) : 0;
}

}  // namespace

REFLECT(ScrollRect, UiComponent) {
    FIELD_AS(m_content, "content");
    FIELD_AS(m_horizontal, "horizontal");
    FIELD_AS(m_vertical, "vertical");
}

void ScrollRect::Check(ContentCheck& check) const {
    if (!m_content || m_content->GetTransform().Parent() != &GetTransform()) {
        check.Problem("a ScrollRect needs one of its own children as its content");
    }
}

float ScrollRect::NormalizedPosition(UiAxis axis) const {
    const float hidden = Hidden(axis);
    return hidden > Slack ? Offset(axis) / hidden : m_positionSet[axis].value_or(m_content->Pivot()[axis]);
}

void ScrollRect::SetNormalizedPosition(UiAxis axis, float position) {
    if (!std::isfinite(position)) return;
    Layout::RebuildNow();
    m_positionSet[axis] = position;
    const float offset = position * Hidden(axis);
    if (std::abs(offset - Offset(axis)) <= Slack) return;
    SetOffset(axis, offset);
    m_velocity[axis] = 0;
}

void ScrollRect::OnDisable() {
    m_velocity = {};
    m_drag.reset();
}

void ScrollRect::LateUpdate() {
    const float deltaTime = Time::UnscaledDeltaTime();
    if (m_drag || deltaTime <= 0) return;
    Layout::RebuildNow();
    for (const UiAxis axis : {AxisX, AxisY}) {
        if (Scrolls(axis)) Glide(axis, deltaTime);
    }
}

void ScrollRect::Glide(UiAxis axis, float deltaTime) {
    const float offset = Offset(axis);
    const float resting = Resting(axis, offset);
    float speed = -m_velocity[axis];
    if (std::abs(offset - resting) > Slack) {
        SetOffset(axis, SmoothDamp(offset, resting, speed, SpringTime, deltaTime));
    } else {
        speed *= std::exp(-Friction * deltaTime);
        if (std::abs(speed) < RestSpeed) speed = 0;
        if (speed != 0) SetOffset(axis, offset + speed * deltaTime);
    }
    m_velocity[axis] = -speed;
}

bool ScrollRect::TakesDrag(const Vector2& direction) const {
    if (!CanvasGroup::AllowsInteraction(*this)) return false;
    if (Scrolls(std::abs(direction.x) > std::abs(direction.y) ? AxisX : AxisY)) return true;
    // A drag that sets off across the list is its own too, unless there is a view around it to take that.
    return m_content && GetComponentsInParent<ScrollRect>().size() == 1;
}

void ScrollRect::OnBeginDrag(const Vector2& screenPoint) {
    if (const auto local = GetRect().ScreenToLocal(screenPoint)) m_drag = {*local, {Offset(AxisX), Offset(AxisY)}};
}

void ScrollRect::OnDrag(const Vector2& screenPoint) {
    const auto local = GetRect().ScreenToLocal(screenPoint);
    if (!m_drag || !local) return;
    const float deltaTime = Time::UnscaledDeltaTime();
    for (const UiAxis axis : {AxisX, AxisY}) {
        if (!Scrolls(axis)) continue;
        const float pulled = m_drag->startOffset[axis] - (*local - m_drag->startPointer)[axis];
        const float resting = Resting(axis, pulled);
        const float offset = resting + Stretch(pulled - resting, GetRect().Size()[axis]);
        if (deltaTime > 0) {
            m_velocity[axis] = Lerp(m_velocity[axis], (Offset(axis) - offset) / deltaTime, deltaTime / FlickMemory);
        }
        SetOffset(axis, offset);
    }
}

bool ScrollRect::OnWheel(float pixels) {
    const UiAxis axis = m_vertical ? AxisY : AxisX;
    if (!Scrolls(axis) || !CanvasGroup::AllowsInteraction(*this)) return false;
    SetOffset(axis, Resting(axis, Offset(axis) + WheelGain * (axis == AxisX ? pixels : -pixels)));
    m_velocity = {};
    return true;
}

float ScrollRect::Hidden(UiAxis axis) const { return m_content->Size()[axis] - GetRect().Size()[axis]; }

float ScrollRect::Offset(UiAxis axis) const {
    const float contentEdge = m_content->GetTransform().LocalPosition()[axis] + m_content->LocalRect().Min()[axis];
    return GetRect().LocalRect().Min()[axis] - contentEdge;
}

void ScrollRect::SetOffset(UiAxis axis, float offset) {
    Vector2 position = m_content->AnchoredPosition();
    // Places the content first, should it never have been active.
    m_content->SetAnchoredPosition(position);
    position[axis] += Offset(axis) - offset;
    m_content->SetAnchoredPosition(position);
}

float ScrollRect::Resting(UiAxis axis, float offset) const {
    const float hidden = Hidden(axis);
    return hidden > Slack ? Clamp(offset, 0, hidden) : hidden * Clamp01(NormalizedPosition(axis));
}

}  // namespace Engine
