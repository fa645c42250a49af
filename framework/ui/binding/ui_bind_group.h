#pragma once

#include "framework/core/game_object_groups.h"
#include "framework/ui/binding/binding_base.h"

/// Shows the group of objects that a text names or an int indexes.
class UIBindGroup final : public Kestrune::BindingBase {
public:
    void UpdateValue(const BoundValue& value) override;

private:
    REFLECTED(UIBindGroup);
    void Awake() override;

    Ref<GameObjectGroups> m_groups;  ///< Those of its own object if none are given.
};
