#pragma once

#include "engine/core.h"
#include "framework/motion/flocking/behaviours.h"

/// A flock of boats that roam between targets inside the box collider on its object. It sets itself up once, when it
/// wakes, and its boats and targets then stay for the level.
class BoatsGroup final : public Component {
public:
    const std::vector<Ref<Boids::BoidTarget>>& Targets() const { return m_targets; }
    const std::vector<Ref<Boids::Boid>>& Boats() const { return m_boats; }

private:
    REFLECTED(BoatsGroup);
    void Awake() override;

    std::vector<Ref<Boids::Boid>> m_boatPrefabs;
    int m_numBoats = 10;
    int m_numTargets = 10;  ///< 0: those placed below it.
    std::vector<Ref<Boids::BoidTarget>> m_targets;
    std::vector<Ref<Boids::Boid>> m_boats;
};
