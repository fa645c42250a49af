/*
 * Switches an object on or off by a bound value: text counts by being non-empty, and a value that
 * has no bool counts as on.
 */
#include "framework/ui/binding/ui_bind_state.h"

#include "engine/reflection/reflect.h"

namespace Kestrune {

REFLECT(UIBindState, BindingBase) {
    FIELD(m_targetGameObject);
    FIELD(m_inverse);
}

void UIBindState::UpdateValue(const BoundValue& value) {
    const auto* text = value.If<std::string>();
    const bool on = text ? !text->empty() : value.To<bool>().value_or(true);
    Target().SetActive(!value.IsNone() && on != m_inverse);
}

}  // namespace Kestrune
