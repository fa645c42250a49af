#pragma once

#include "framework/ui/binding/binding_base.h"

namespace Kestrune {

/// Shows an object unless the value is false or an empty text; every number shows it. None hides it, inverse or not.
class UIBindState final : public BindingBase {
public:
    GameObject& Target() const { return m_targetGameObject ? *m_targetGameObject : GetGameObject(); }
    void UpdateValue(const BoundValue& value) override;

private:
    REFLECTED(UIBindState);

    Ref<GameObject> m_targetGameObject;
    bool m_inverse = false;
};

}  // namespace Kestrune
