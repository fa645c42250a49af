#pragma once

#include "game/combat/projectiles/projectile.h"
#include "game/combat/throwables/throwable.h"

namespace Engine {
class Animator;
}
class RagdollableCharacter;

/// A thrown pirate: it tumbles through the air playing its throw, and falls as a rag doll when an enemy shot strikes
/// it, knocking the shot out.
class PirateProjectile final : public Projectile, public IThrowable {
public:
    RagdollableCharacter* Character() const { return m_ragDoll; }
    bool RagDollMode() const;

    void Reset() override;
    void Stop() override;
    /// Turned to fly head first at a random angle, without spin.
    Vector3 Fire(const Vector3& fireFrom, Vector3 velocity) override;
    void BlowUp() override;
    void OnHitTarget(GameObject& other, const Vector3& position) override;

    GameObject& RootObject() override { return GetGameObject(); }
    bool KeepAlive() const override { return m_keepAlive; }
    void SetKeepAlive(bool keepAlive) override { m_keepAlive = keepAlive; }
    /// The push comes from the side opposite to `direction`.
    void Deflect(const Vector3& direction, float force) override;
    void ReturnInstance() override;

private:
    REFLECTED(PirateProjectile);
    void Update() override;

    Ref<Engine::Animator> m_animator;
    Ref<RagdollableCharacter> m_ragDoll;
    float m_ragDollForce = 500;
    bool m_splashMade = false;
    bool m_keepAlive = false;
};
