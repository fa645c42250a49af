#pragma once

#include <unordered_map>

#include "framework/scripting/interaction/state_configuration.h"

/// What the two controllers share: a machine over interaction states. Its transitions are tested when a provider that
/// they name changes, and the timed ones every frame too, but none on entering a state.
class InteractionMachine {
public:
    const std::vector<StateConfiguration>& StateConfigurations() const { return m_stateConfigurations; }
    /// False for the current state and for one without a configuration.
    virtual bool RequestState(InteractionState* state) = 0;

protected:
    InteractionMachine();
    ~InteractionMachine() = default;

    void MapStates(const SceneElement& owner);
    void CheckStates(ContentCheck& check) const;

    /// Makes the state's configuration the current one and runs its events, which may change the state again. A state
    /// without one is logged at that level and gives false.
    bool EnterConfiguration(InteractionState& state, Log::Level missingLevel);
    void LeaveConfiguration();
    void BindAnyState();
    void UnBindAll();
    void EvaluateTimed();
    InteractionState* ConfiguredState() const { return m_currentConfig ? m_currentConfig->State() : nullptr; }

    /// Its transitions hold in every state, and their time-outs never restart.
    StateConfiguration m_anyStateConfiguration;
    std::vector<StateConfiguration> m_stateConfigurations;

private:
    void Evaluate();

    StateConfiguration* m_currentConfig = nullptr;
    std::unordered_map<const InteractionState*, StateConfiguration*> m_stateMapping;
    StateListener m_listener;
};

/// A machine that is a provider itself, so that others can watch it.
class InteractionController final : public InteractionStateProvider, public InteractionMachine {
public:
    InteractionState* CurrentState() const override { return ConfiguredState(); }
    StateList AvailableStates() override;
    bool ChangeState(InteractionState* desiredState) override;
    bool RequestState(InteractionState* state) override { return ChangeState(state); }
    void Reset() override;

private:
    REFLECTED(InteractionController);
    void Check(ContentCheck& check) const override;
    void Awake() override { MapStates(*this); }
    void Start() override { Reset(); }
    void Update() override { EvaluateTimed(); }
    void OnDestroy() override { UnBindAll(); }

    Ref<InteractionState> m_startState;
};

/// A machine that drives another provider. It does not see changes that the provider makes by other means.
class InteractionStateController final : public Component, public InteractionMachine {
public:
    bool RequestState(InteractionState* state) override;
    /// Enters no state.
    void Reset();

private:
    REFLECTED(InteractionStateController);
    void Check(ContentCheck& check) const override;
    void Awake() override { MapStates(*this); }
    void Start() override { Reset(); }
    void Update() override { EvaluateTimed(); }
    void OnDestroy() override { UnBindAll(); }

    Ref<InteractionStateProvider> m_provider;
};
