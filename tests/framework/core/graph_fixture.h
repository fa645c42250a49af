#pragma once

#include "framework/core/states/state.h"
#include "framework/core/states/state_behaviour.h"
#include "framework/core/states/state_machine.h"
#include "tests/support/world_test.h"

/// A test that runs a graph whose states write down every call they get.
class GraphTest : public WorldTest {
protected:
    /// Adds the graph, and starts a machine on it. `rest` is more of the machine's object, such as its children.
    StateMachine& Run(std::string_view graph, std::string_view rest = "");
    /// Below the machine that was started last, by a path of names such as "inner/a".
    StateRef& NodeAt(std::string_view path) const;
    /// The calls since this was last asked, such as "a.Load a.Enter".
    static std::string Calls();

private:
    Ref<StateMachine> m_machine;
    int m_graphs = 0;
};

/// Notes the call, and then does what the node's data says under that key: requests that exit.
void Record(StateRef* node, std::string_view call);

/// Gives a base of states the calls that `Record`. With "slow" in its data it is loaded only when `Ready`.
template <class Base>
class Recording : public Base {
public:
    bool Ready = false;

    void Load() override { Record(this->stateReference(), "Load"); }
    void UnLoad() override { Record(this->stateReference(), "UnLoad"); }
    void Enter() override { Record(this->stateReference(), "Enter"); }
    void Execute() override { Record(this->stateReference(), "Execute"); }
    void Exit() override { Record(this->stateReference(), "Exit"); }
    bool IsLoaded() const override { return Ready || !this->stateReference()->GetValue("slow"); }
    bool OnMessage(std::string_view name, const Value&) override {
        Record(this->stateReference(), "OnMessage");
        return this->stateReference()->GetValue("takes") == name;
    }
};

class Spy final : public Recording<State<Component>> {
    STATE(Spy) {}
};

class SpyBehaviour : public Recording<StateBehaviour> {
public:
    int Pings = 0;

private:
    REFLECTED(SpyBehaviour);
    /// Passes the message on under the same name.
    void Ping();
};
