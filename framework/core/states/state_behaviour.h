#pragma once

#include "framework/core/cached_behaviour.h"
#include "framework/core/states/state_attributes.h"
#include "framework/core/states/state_ref.h"

/// A component that is itself a state: a manager or a screen, often the owner of a whole flow.
class StateBehaviour : public CachedBehaviour, public IState {
public:
    bool IsLoaded() const override { return true; }
    void Load() override { ++m_referenceCount; }
    void UnLoad() override { --m_referenceCount; }
    void Enter() override {}
    void Execute() override {}
    void Exit() override {}
    bool OnMessage(std::string_view, const Value&) override { return false; }
    Ref<StateRef> stateReference() const override { return m_stateReference; }
    void SetStateReference(StateRef* node) override { m_stateReference = node; }

    /// Offers a message to every active state below its node's parent, this one included.
    virtual void ProcessMessage(std::string_view name, const Value& data = {});
    /// When it returns, the state has exited and those that follow have been entered.
    virtual void RequestExit(std::string_view name);
    /// None until it has been entered.
    virtual std::optional<std::string> EntryName() const;

    /// The loads that no unload has matched yet.
    int ReferenceCount() const { return m_referenceCount; }

protected:
    int m_referenceCount = 0;

private:
    REFLECTED(StateBehaviour);

    Ref<StateRef> m_stateReference;
};
