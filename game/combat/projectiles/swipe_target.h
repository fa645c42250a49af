#pragma once

#include "engine/core.h"

/// Something in the air that a swipe may throw at: an enemy shot, or an authored target of the scene.
class ISwipeTarget {
public:
    virtual ~ISwipeTarget() = default;
    virtual Vector3 position() const = 0;
    virtual Vector3 velocity() const = 0;
    /// Where it will be after `t` seconds.
    virtual Vector3 PredictPosition(float t) const = 0;
    /// Set once something has been thrown at it.
    virtual bool Targeted() const = 0;
    virtual void SetTargeted(bool targeted) = 0;
};
