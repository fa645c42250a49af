#pragma once

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/combat/projectiles/projectile.h"
#include "game/combat/projectiles/swipe_target.h"

class WaterSplashEffectsData;

/// The ordinary cannon ball: it flies, splashes into the sea with a blast, and lingers a moment before it goes back to
/// the pool. A hit on anything of another tag blows it up; an enemy ball is a swipe target.
class CannonBall : public Projectile, public ISwipeTarget {
public:
    bool IsLive() const override;
    void Reset() override;
    /// Hides the model and the trail as well.
    void Stop() override;
    void BlowUp() override;
    void OnHitTarget(GameObject& other, const Vector3& position) override;

    ProjectileState State() const { return m_state; }
    void ChangeState(ProjectileState state);

    // ISwipeTarget
    Vector3 position() const override;
    Vector3 velocity() const override;
    Vector3 PredictPosition(float t) const override;
    bool Targeted() const override { return m_targeted; }
    /// Shows the targeted material, when the ball has a renderer and exactly two materials.
    void SetTargeted(bool targeted) override;
    void SetShotBy(IShotBy* shotBy) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    REFLECTED(CannonBall);

    Ref<GameObject> m_model;
    Ref<WaterSplashEffectsData> m_splashEffect;
    Ref<GameObject> m_trail;
    std::vector<Ref<Material>> m_targetedMaterials;  ///< Untargeted, then targeted.
    ProjectileState m_state = ProjectileState::Inactive;
    Ref<MeshRenderer> m_renderer;
    bool m_targeted = false;
};

/// What a sea creature spits: knocked up into the air by whatever is thrown at it, then falling back into the sea.
class CreatureProjectile : public Projectile, public ISwipeTarget {
public:
    enum class CannonBallState { Inactive = 0, Airbourne = 1, InWater = 2, Destroyed = 3 };

    bool IsLive() const override;
    void Reset() override;
    /// Does nothing: the creature's spit is only knocked away.
    void BlowUp() override {}
    void OnHitTarget(GameObject& other, const Vector3& position) override;

    CannonBallState State() const { return m_state; }
    void ChangeState(CannonBallState state);

    // ISwipeTarget
    Vector3 position() const override;
    Vector3 velocity() const override;
    Vector3 PredictPosition(float t) const override;
    bool Targeted() const override { return m_targeted; }
    void SetTargeted(bool targeted) override { m_targeted = targeted; }

    void SetShotBy(IShotBy* shotBy) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    REFLECTED(CreatureProjectile);

    Ref<GameObject> m_model;
    bool m_targeted = false;
    CannonBallState m_state = CannonBallState::Inactive;
};
REFLECT_ENUM(CreatureProjectile::CannonBallState, Inactive, Airbourne, InWater, Destroyed);
