/*
 * Holds a value between 0 and 1 and moves the fill and handle to match by their anchors. Presses
 * and drags go through SetValue, which clamps, drops repeats, shows the value and only then tells
 * listeners.
 */
#include "engine/ui/controls/slider.h"

#include "engine/reflection/reflect.h"

namespace Engine {

REFLECT(Slider, Selectable) {
    FIELD_AS(m_value, "value");
    FIELD_AS(m_fill, "fill");
    FIELD_AS(m_handle, "handle");
    FIELD_AS(m_onChanged, "on_changed");
    PROPERTY_AS(Value, "value");
    METHOD(SetValue);
}

void Slider::SetValue(float value) {
    // NaN differs even from itself, so it would count as a change on every call.
    value = std::isnan(value) ? 0 : Clamp01(value);
    if (std::exchange(m_value, value) == value) return;
    ShowValue();
    m_onChanged.Invoke(value);
    OnChanged(value);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    ShowValue();
}

void Slider::OnDrag(const Vector2& screenPoint) {
    const RectTransform& track = m_handle ? Require(m_handle->ParentRect()) : GetRect();
    const Rect rect = track.LocalRect();
    // On a track from -100 to 100, a local x of 50 gives 0.75.
    if (const auto local = track.ScreenToLocal(screenPoint)) SetValue(InverseLerp(rect.x, rect.Max().x, local->x));
}

void Slider::ShowValue() {
    if (m_fill) m_fill->SetAnchors({{0, 0}, {m_value, 1}});
    if (m_handle) {
        m_handle->SetPivot({0.5f, 0.5f});
        m_handle->SetAnchors({{m_value, 0.5f}, {m_value, 0.5f}});
    }
}

}  // namespace Engine
