#pragma once

#include "engine/physics/private/collider_proxy.h"

namespace Engine {

/// A change between two colliders that their listeners have yet to hear of.
struct ContactReport {
    enum class Kind { TriggerExit, TriggerEnter, CollisionEnter };

    float time;  ///< The share of the step at which it happened.
    Kind kind;
    const ColliderProxy* a;
    const ColliderProxy* b;

    bool operator<(const ContactReport& other) const {
        return time != other.time ? time < other.time : kind < other.kind;
    }

    /// Does nothing when either collider has been disabled since.
    void Deliver() const;
};

}  // namespace Engine
