/*
 * Forwards each bound value to the receiver's `BindValue`, which is found by name through
 * reflection.
 */
#include "framework/ui/binding/ui_bind_custom.h"

#include "engine/assets/content_check.h"
#include "engine/reflection/reflect.h"

REFLECT(UIBindCustom, Kestrune::BindingBase) { FIELD(m_valueReciever); }

void UIBindCustom::Check(ContentCheck& check) const {
    if (m_valueReciever && !FindMethod()) {
        check.Problem("{0} has no BindValue; name the receiver's class, as in \".:GameObjectGroups\"",
                      m_valueReciever->GetType().Name());
    }
}

const Method* UIBindCustom::FindMethod() const { return m_valueReciever->GetType().FindMethod("BindValue"); }

void UIBindCustom::UpdateValue(const BoundValue& value) {
    if (!m_valueReciever) return;
    // Only a successful lookup is kept; without the method, each value searches again and is then
    // dropped.
    if (!m_method) m_method = FindMethod();
    if (m_method) m_method->call(*m_valueReciever, value);
}
