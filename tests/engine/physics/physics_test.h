#pragma once

#include "engine/physics/physics.h"
#include "tests/support/world_test.h"

/// A world that is stepped one fixed step at a time.
class PhysicsTest : public WorldTest {
protected:
    void FixedSteps(int count) { Step(count, Time::FixedDeltaTime); }

    Rigidbody& SpawnBall(const Vector3& position, const Vector3& velocity, bool gravity = false) {
        auto& ball = Spawn<Rigidbody>("{name: ball, components: [Rigidbody, {SphereCollider: {radius: 0.3}}]}");
        ball.GetTransform().SetPosition(position);
        ball.SetVelocity(velocity);
        ball.SetUseGravity(gravity);
        return ball;
    }

    /// Its top is at height 0.
    GameObject& SpawnGround() {
        return Spawn("{name: ground, components: [BoxCollider: {center: [0, -1, 0], size: [200, 2, 200]}]}");
    }
};
