#pragma once

#include "engine/core.h"

class StateRef;

/// The role of whatever does the work of a node in a state graph.
class IState {
public:
    virtual ~IState() = default;

    virtual void Load() = 0;
    virtual void UnLoad() = 0;
    virtual void Enter() = 0;
    /// Once a frame, after the node's children. It can come once more in the frame in which the state exited.
    virtual void Execute() = 0;
    /// After the node's children. It comes twice on a reset, and without `Enter` to a state that was still loading.
    virtual void Exit() = 0;
    /// Gives whether it handled the message.
    virtual bool OnMessage(std::string_view name, const Value& data) = 0;

    /// The node that last called into it; none while it is unbound.
    virtual Ref<StateRef> stateReference() const = 0;
    virtual void SetStateReference(StateRef* node) = 0;
    /// The node is not entered until this holds.
    virtual bool IsLoaded() const = 0;
};

namespace Kestrune {

/// The role of a state that works for a component.
class IStateOwner {
public:
    virtual ~IStateOwner() = default;
    virtual Component* ComponentOwner() = 0;
};

}  // namespace Kestrune
