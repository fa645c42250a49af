#pragma once

#include "engine/core.h"

/// A thrown object: volumes on a ship can collect it and deflectors can push it away.
class IThrowable {
public:
    virtual ~IThrowable() = default;
    /// The object to treat as the throwable.
    virtual GameObject& RootObject() = 0;
    /// While true it does not expire.
    virtual bool KeepAlive() const = 0;
    virtual void SetKeepAlive(bool keepAlive) = 0;
    virtual void Deflect(const Vector3& direction, float force) = 0;
    /// Back to the projectile pool.
    virtual void ReturnInstance() = 0;
};
