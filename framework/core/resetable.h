#pragma once

/// The role of an object that can be put back as it was at the start.
class IResetable {
public:
    virtual ~IResetable() = default;
    virtual void Reset() = 0;
};
