#pragma once

#include "framework/scripting/trees/node.h"

namespace Actions {

/// What an action does to something that can be on or off.
enum class FeatureMode { Disabled, Enabled, Leave };
REFLECT_ENUM(FeatureMode, Disabled, Enabled, Leave);

/// Enables or disables components.
class ComponentAction final : public Kestrune::BT::ActionNode {
public:
    void TickNode() override;

private:
    REFLECTED(ComponentAction);

    struct ComponentState {
        Ref<Component> behaviour;
        FeatureMode state = FeatureMode::Leave;

        void Apply() const;
        REFLECTED_RECORD(ComponentState);
    };

    Ref<Component> m_behaviour;
    FeatureMode m_state = FeatureMode::Leave;
    std::vector<ComponentState> m_states;
};

/// Activates or deactivates an object, and fails without one.
class GameObjectAction final : public Kestrune::BT::ActionNode {
public:
    void TickNode() override;

private:
    REFLECTED(GameObjectAction);

    Ref<GameObject> m_gameObject;
    FeatureMode m_state = FeatureMode::Leave;
};

}  // namespace Actions
