/*
 * Drives a position, rotation, scale or tint from one shared value. Each component's `Update`
 * reads `Value` at most once and interpolates between its two ends. In real-time mode the timer is
 * not consulted, so `ResetTween` and `SetTimer` have no effect on the motion.
 */
#include "framework/ui/effects/tweens.h"

#include "engine/reflection/reflect.h"

namespace Kestrune {

REFLECT(TweenValue, Component) {
    FIELD(m_duration);
    FIELD(m_type);
    FIELD(m_interp);
    FIELD(m_useRealtime);
    PROPERTY(Timer);
    METHOD(ResetTween);
}

REFLECT(TweenPosition, TweenValue) { FIELD(m_offset); }

REFLECT(TweenRotate, TweenValue) {
    FIELD(m_axis);
    FIELD(m_from);
    FIELD(m_to);
    FIELD(m_snap);
}

REFLECT(TweenScale, TweenValue) {
    FIELD(m_from);
    FIELD(m_to);
}

REFLECT(TweenUIColor, TweenValue) {
    FIELD(m_from);
    FIELD(m_to);
    FIELD(m_image);
}

float TweenValue::Value() {
    if (m_useRealtime) return TweenUtils::Tween(m_duration, m_type, m_interp);
    return TweenUtils::Tween(m_timer, Time::DeltaTime(), m_duration, m_type, m_interp);
}

void TweenPosition::OnEnable() {
    ResetTween();
    m_rect = GetComponent<RectTransform>();
    // Taken afresh at each enabling, in the same space that `Place` writes to: anchored for a
    // rectangle, local otherwise.
    m_startPos = m_rect ? Vector3(m_rect->AnchoredPosition(), 0) : GetTransform().LocalPosition();
}

void TweenPosition::Place(const Vector3& position) {
    if (m_rect) {
        m_rect->SetAnchoredPosition(position);
    } else {
        GetTransform().SetLocalPosition(position);
    }
}

void TweenRotate::Update() {
    const float angle = Lerp(m_from, m_to, Value());
    // Truncation rounds towards zero: with a step of 45, an angle of 100 gives 90 and -100 gives
    // -90.
    GetTransform().SetLocalRotation(AngleAxis(m_snap > 0 ? m_snap * std::trunc(angle / m_snap) : angle, m_axis));
}

void TweenUIColor::Awake() {
    if (!m_image) m_image = GetComponent<Image>();
}

void TweenUIColor::Update() {
    if (m_image) m_image->SetTint(Lerp(m_from, m_to, Value()));
}

}  // namespace Kestrune
