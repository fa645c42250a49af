#pragma once

#include "framework/core/cached_behaviour.h"

/// What can be shot in a battle: ships, forts, boats, buildings, debris.
class Destructable : public CachedBehaviour {
public:
    /// When its health runs out: the object, and what destroyed it, if anything.
    Event<Destructable&, Transform*> OnDestroyed;

private:
    REFLECTED(Destructable);
};
