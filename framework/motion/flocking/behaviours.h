#pragma once

#include "framework/motion/flocking/boid.h"

namespace Boids {

/// A place that members of a flock head for.
class BoidTarget final : public Component, public IGizmoSource {
public:
    /// Those that a `RandomTarget` has sent here.
    std::vector<Ref<Boid>> Boids;

private:
    REFLECTED(BoidTarget);
    void DrawGizmos(Gizmos& gizmos) override;
};

/// Steers towards a target at full speed.
class Seek final : public SteeringBehaviour, public IGizmoSource {
public:
    BoidTarget* Target() const { return m_target; }
    void SetTarget(BoidTarget* target) { m_target = target; }
    Vector3 Calculate() override;

private:
    REFLECTED(Seek);
    void DrawGizmos(Gizmos& gizmos) override;

    Ref<BoidTarget> m_target;
};

/// Pushes away from the rest of the flock: with 1 at the edge of its reach, and by the inverse square within it.
class Seperation final : public SteeringBehaviour, public IGizmoSource {
public:
    Vector3 Calculate() override;

private:
    REFLECTED(Seperation);
    void DrawGizmos(Gizmos& gizmos) override;

    static constexpr float m_seperationDistance = 50;
    static constexpr float m_seperationDistanceSqr = m_seperationDistance * m_seperationDistance;
};

/// Keeps its boid wandering: each time that it arrives, it is sent to one of the least crowded targets.
class RandomTarget final : public Component {
public:
    std::vector<Ref<BoidTarget>> Targets;

private:
    REFLECTED(RandomTarget);
    void Awake() override;
    void Start() override { SelectTarget(); }
    void Update() override;
    void SelectTarget();

    Ref<Seek> m_seek;
    Ref<Boid> m_boid;
    float m_timer = 0;  ///< Seconds, drawn anew with each target and counted down.
};

}  // namespace Boids

/// A developer's aid: moves a target to whatever the held pointer is on.
class BoidTest final : public Component {
    REFLECTED(BoidTest);
    void Update() override;

    Ref<Transform> m_target;
};
