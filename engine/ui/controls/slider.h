#pragma once

#include "engine/scene/event_list.h"
#include "engine/ui/controls/selectable.h"
#include "engine/ui/ui_events.h"

namespace Engine {

/// A value from 0 at the left to 1 at the right, which the pointer can set; when it is not interactable, a gauge.
/// Every change goes to its `on_changed` list, then to `OnChanged`.
class Slider final : public Selectable, public DragHandler {
public:
    Event<float> OnChanged;

    float Value() const { return m_value; }
    void SetValue(float value);

private:
    REFLECTED(Slider);
    void OnEnable() override;
    void OnPress(const Vector2& screenPoint) override { OnDrag(screenPoint); }
    bool TakesDrag(const Vector2&) const override { return IsInteractable(); }
    void OnDrag(const Vector2& screenPoint) override;
    void ShowValue();

    float m_value = 0;
    Ref<RectTransform> m_fill;    ///< Stretched from the left of its parent to the value.
    Ref<RectTransform> m_handle;  ///< Moved along its parent, which is then the track that the pointer works on.
    EventList m_onChanged;
};

}  // namespace Engine
