#pragma once

#include "engine/scene/event_list.h"
#include "engine/ui/controls/selectable.h"

namespace Engine {

/// A control that each click switches on or off. Every change goes to its `on_changed` list, then to `OnChanged`.
class Toggle final : public Selectable {
public:
    Event<bool> OnChanged;

    bool IsOn() const { return m_isOn; }
    void SetIsOn(bool on);

private:
    REFLECTED(Toggle);
    void OnEnable() override;
    void Click() override;
    void ShowMarks();

    bool m_isOn = false;
    Ref<GameObject> m_onMark;   ///< Active only while it is on.
    Ref<GameObject> m_offMark;  ///< Active only while it is off.
    EventList m_onChanged;
};

/// Lets only one of the toggles below it be on; a click cannot switch that one off.
class ToggleGroup final : public Component {
    REFLECTED(ToggleGroup);
};

}  // namespace Engine
