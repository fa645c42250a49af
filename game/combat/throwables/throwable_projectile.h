#pragma once

#include "game/combat/projectiles/projectile.h"
#include "game/combat/throwables/throwable.h"

class EffectsData;

/// A thrown object that blows up when an enemy shot strikes it, knocking the shot out.
class ThrowableProjectile final : public Projectile, public IThrowable {
public:
    /// Every knock-out of a shot by a thrown object: the throwable, the shot's object and where they met.
    static inline WorldLocal<Event<IThrowable&, GameObject&, Vector3>> OnDeflection;
    /// Whether a thrown object that meets this shot knocks it out: only the enemy's shots, not a guard turret's
    /// interceptors.
    static bool KnocksOut(const GameObject& shot) { return shot.HasTag("player_projectile"); }

    /// Plays its destruction effect, facing against its flight, then returns to the pool.
    void BlowUp() override;
    void OnHitTarget(GameObject& other, const Vector3& position) override;

    GameObject& RootObject() override { return GetGameObject(); }
    bool KeepAlive() const override { return m_keepAlive; }
    void SetKeepAlive(bool keepAlive) override { m_keepAlive = keepAlive; }
    /// A steady push along `direction`.
    void Deflect(const Vector3& direction, float force) override;
    void ReturnInstance() override;

private:
    REFLECTED(ThrowableProjectile);

    Ref<EffectsData> m_destroyEffect;
    bool m_keepAlive = false;
};

/// A trigger volume on a ship that holds the thrown objects lying in it, keeping them alive.
class ThrowableCollector final : public CachedBehaviour, public ContactListener {
public:
    Event<ThrowableCollector&> OnQuantityChanged;

    const std::vector<Ref<IThrowable>>& Throwables() const { return m_throwables; }
    /// Returns every one it holds to the pool, telling nobody.
    void Empty();

private:
    REFLECTED(ThrowableCollector);
    void Start() override { m_throwables.reserve(8); }
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    std::vector<Ref<IThrowable>> m_throwables;
};

/// Pushes away thrown objects that strike it from behind its face.
class ThrowableDeflector final : public Component, public ContactListener {
private:
    REFLECTED(ThrowableDeflector);
    void OnCollisionEnter(const Collision& collision) override;

    float m_deflectionForce = 5000;
};
