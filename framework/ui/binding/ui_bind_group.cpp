/*
 * Passes a text on as a group name and an int as a group index; a value of another type leaves the
 * groups as they are.
 */
#include "framework/ui/binding/ui_bind_group.h"

#include "engine/reflection/reflect.h"

REFLECT(UIBindGroup, Kestrune::BindingBase) { FIELD(m_groups); }

void UIBindGroup::Awake() {
    if (!m_groups) m_groups = GetComponent<GameObjectGroups>();
}

void UIBindGroup::UpdateValue(const BoundValue& value) {
    if (!m_groups) return;
    if (const auto* name = value.If<std::string>()) m_groups->SetCurrentGroupName(*name);
    if (const int* index = value.If<int>()) m_groups->SetSelectedIndex(*index);
}
