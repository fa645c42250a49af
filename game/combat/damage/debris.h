#pragma once

#include "framework/core/cached_behaviour.h"
#include "framework/core/pools/pool_manager.h"

class Destructable;
class IDestructable;

/// Keeps a floating body at the sea surface while it is enabled: below its float height the body is held up against
/// gravity and lifted further in proportion to its depth there, and its rise and fall are damped.
class Buoyancy final : public Component {
private:
    REFLECTED(Buoyancy);
    void FixedUpdate() override;

    float m_height = 0.1f;  ///< Where its origin floats, above the sea.
    float m_lift = 3;       ///< Upward acceleration per unit of depth, in units of gravity.
    float m_damping = 2;    ///< Per second, on vertical speed below the surface.
    Ref<Rigidbody> m_body;
};

/// A piece of floating wreckage that vanishes when it is shot and floats again when it is reset.
class Debri final : public CachedBehaviour {
private:
    REFLECTED(Debri);
    void Awake() override;
    void HandleDestroyed(IDestructable&, Transform*);
    void HandleReset(IDestructable&);

    Ref<GameObject> m_model;
    Ref<Destructable> m_destructable;
    Ref<Buoyancy> m_buoyancy;
};

/// The pool of wreckage pieces; its sources are authored on it.
class DebriManager final : public PoolManager<DebriManager, Debri> {
private:
    REFLECTED(DebriManager);
};

/// Throws pieces of wreckage to one side or the other at random intervals.
class DebriSpawner final : public Component {
private:
    REFLECTED(DebriSpawner);
    void Update() override;

    float m_minDelay = 3;  ///< Seconds.
    float m_maxDelay = 5;
    float m_throwStrength = 20;  ///< The speed given to a piece.
    float m_timer = 0;           ///< Seconds to the next throw.
};
