/*
 * Switches a pair of marks with a flag and keeps toggles under one group exclusive. The flag is
 * stored first, then the others go off, and only then does this one show and report its change.
 */
#include "engine/ui/controls/toggle.h"

#include "engine/reflection/reflect.h"

namespace Engine {

REFLECT(Toggle, Selectable) {
    FIELD_AS(m_isOn, "is_on");
    FIELD_AS(m_onMark, "on_mark");
    FIELD_AS(m_offMark, "off_mark");
    FIELD_AS(m_onChanged, "on_changed");
    METHOD(SetIsOn);
}
REFLECT(ToggleGroup, Component) {}

void Toggle::SetIsOn(bool on) {
    if (std::exchange(m_isOn, on) == on) return;
    if (const ToggleGroup* group = on ? GetComponentInParent<ToggleGroup>(Inactive::Include) : nullptr) {
        for (Toggle* other : group->GetComponentsInChildren<Toggle>(Inactive::Include)) {
            // Switching off looks up no group, so this goes one level deep.
            if (other != this) other->SetIsOn(false);
        }
    }
    ShowMarks();
    m_onChanged.Invoke(on);
    OnChanged(on);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowMarks();
}

// Within a group the result is always true, so clicking the toggle that is on changes nothing.
void Toggle::Click() { SetIsOn(!m_isOn || GetComponentInParent<ToggleGroup>()); }

void Toggle::ShowMarks() {
    if (m_onMark) m_onMark->SetActive(m_isOn);
    if (m_offMark) m_offMark->SetActive(!m_isOn);
}

}  // namespace Engine
