#pragma once

#include "framework/ui/binding/binding_base.h"

/// Hands each value to a component that has `METHOD(BindValue)`.
///
///     - UIBindCustom: {path: Owned, m_valueReciever: ".:GameObjectGroups"}
class UIBindCustom final : public Kestrune::BindingBase {
public:
    void UpdateValue(const BoundValue& value) override;
    void UpdateValue(std::string_view, int, const BoundValue& value) override { UpdateValue(value); }

private:
    REFLECTED(UIBindCustom);
    void Check(ContentCheck& check) const override;
    const Method* FindMethod() const;

    Ref<Component> m_valueReciever;
    const Method* m_method = nullptr;
};
