#pragma once

#include "framework/core/cached_behaviour.h"
#include "game/combat/projectiles/shot_roles.h"
#include "game/combat/projectiles/swipe_target.h"

namespace Engine {
class Texture;
}
class Projectile;

/// Turns the player's swipe into a throw from the ship: it picks the swipe target that lies nearest the swipe on the
/// screen, works out where it will be, and throws something that arrives there at that moment.
class DeflectorSwipe : public CachedBehaviour, public IShotBy {
public:
    /// After every throw: what was thrown, and at what.
    Event<Projectile&, ISwipeTarget&> OnSwipe;

    /// The present player ship's.
    static DeflectorSwipe* Instance() { return *s_instance; }
    static void SetInstance(DeflectorSwipe* deflector) { *s_instance = deflector; }

    /// From where the touch went down to where it was let go, in screen pixels, at the scene's swipe targets. True
    /// when something was thrown.
    bool Throw(const Vector2& startPos, const Vector2& endPos);
    /// The same over the given targets, in their order.
    bool Throw(const Vector2& startPos, const Vector2& endPos, const std::vector<ISwipeTarget*>& targets);

    /// Throws inherit no ship motion.
    Vector3 Velocity() const override { return {}; }
    GameObject* Owner() const override { return &GetGameObject(); }
    float Damage() const override { return 0; }
    float MinShotDistance() const override { return 100; }
    float MaxShotDistance() const override { return 200; }
    float MaxShotElevation() const override { return 45; }
    Vector3 CalculateVelocityVector(const Vector3& fireFrom, const Vector3& target) override;

protected:
    void OnEnable() override {}
    void OnDisable() override {}
    /// The throw itself.
    void ProcessTarget(ISwipeTarget& target);

private:
    REFLECTED(DeflectorSwipe);

    float m_tooEarlyTime = 6;     ///< The longest flight of a throw, in seconds.
    float m_tooLateTime = 0.25f;  ///< The shortest.
    std::vector<Ref<Projectile>> m_projectilePrefabs;
    float m_deflectorVelocity = 10;  ///< The nominal speed of a throw, in units per second.
    Ref<Transform> m_interceptionPoint;
    std::vector<Ref<Engine::Texture>> m_pirateTextures;
    static inline WorldLocal<Ref<DeflectorSwipe>> s_instance;
};
