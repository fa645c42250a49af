#pragma once

#include "engine/animation/animator.h"
#include "engine/core.h"
#include "engine/render/gizmos.h"

namespace Boids {

class Boid;

/// The base of the urges that steer the `Boid` on the same object.
class SteeringBehaviour : public Component {
public:
    /// Negative when `x` goes first, which the higher priority does.
    static int Compare(const SteeringBehaviour& x, const SteeringBehaviour& y);

    float Weight() const { return m_weight; }
    /// The force that it wants now, before its weight.
    virtual Vector3 Calculate() = 0;

protected:
    void Awake() override;

    Ref<Boid> m_boid;

private:
    REFLECTED(SteeringBehaviour);

    int m_priority = 0;
    float m_weight = 1;
};

/// The object above a flock. It knows the members that are active when it starts, and no later ones.
class BoidManager final : public Component {
public:
    const std::vector<Ref<Boid>>& Boids() const { return m_boids; }

private:
    REFLECTED(BoidManager);
    void Start() override;

    std::vector<Ref<Boid>> m_boids;
};

/// A member of a flock. In each fixed step its behaviours, by priority, share a budget of force that changes its
/// velocity, and it moves its body that way.
class Boid final : public Component, public IGizmoSource {
public:
    float MaxSpeed() const { return m_maxSpeed; }
    float MaxForce() const { return m_maxForce; }
    Vector3 Velocity() const { return m_velocity; }
    BoidManager* Manager() const { return m_manager; }

private:
    REFLECTED(Boid);
    void Check(ContentCheck& check) const override;
    void Awake() override;
    void Start() override { m_manager = GetComponentInParent<BoidManager>(); }
    void FixedUpdate() override;
    void DrawGizmos(Gizmos& gizmos) override;

    Vector3 Calculate() const;
    void Animate() const;

    float m_mass = 10;
    float m_maxSpeed = 10;
    float m_maxForce = 100;
    float m_maxTurnRate = 45;  ///< The degrees per second at which the animator's "direction" is 1.
    bool m_lockX = false;
    bool m_lockY = false;
    bool m_lockZ = false;
    Ref<Animator> m_animator;

    Vector3 m_velocity;
    Vector3 m_angularVelocity;
    Vector3 m_steeringForce;
    std::vector<Ref<SteeringBehaviour>> m_steeringBehaviours;  ///< Those that were enabled when it woke.
    Ref<BoidManager> m_manager;
};

}  // namespace Boids
