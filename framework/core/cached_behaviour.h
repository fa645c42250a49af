#pragma once

#include "engine/core.h"

/// The base of most components, with short ways to the parts of their object that they use all the time.
class CachedBehaviour : public Component {
public:
    Transform& cachedTransform() const { return GetTransform(); }

private:
    REFLECTED(CachedBehaviour);
};
