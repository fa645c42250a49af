#pragma once

#include <map>

#include "framework/ui/identifier.h"

/// Switches components off for as long as a button of its identifier would refuse clicks.
class ComponentFilter final : public Component {
public:
    void HandleFilterUpdated();

private:
    REFLECTED(ComponentFilter);
    void Start() override;

    Ref<Identifier> m_identifier;
    std::vector<Ref<Component>> m_behaviours;
    /// By instance id, the flags from before the refusal began.
    std::map<std::int64_t, bool> m_defaultStates;
};
