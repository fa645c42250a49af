#pragma once

#include "engine/core.h"

/// A member of a set that takes turns: a fort cannon, a sea turret, a pop-up platform.
class IGroupItem {
public:
    using GroupItemCompleteEventHandler = Event<IGroupItem&>;

    virtual ~IGroupItem() = default;
    /// Raised by the member when it has finished its turn by itself.
    virtual GroupItemCompleteEventHandler& OnComplete() = 0;
    /// Whether it can take a turn.
    virtual bool Available() const = 0;
    /// Starts its turn; true when it started.
    virtual bool Activate() = 0;
    virtual bool Deactivate() = 0;
};
