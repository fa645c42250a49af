#pragma once

#include "engine/core.h"

namespace Engine {
class Rigidbody;
}

/// The base of most components, with short ways to the parts of their object that they use all the time.
class CachedBehaviour : public Component {
public:
    Transform& cachedTransform() const { return GetTransform(); }
    /// The body on its own object. While there is none, it is looked for again each time.
    Ref<Rigidbody> cachedRigidbody() const;

private:
    REFLECTED(CachedBehaviour);

    mutable Ref<Rigidbody> m_cachedRidigbody;
};
