/*
 * Steps rigid bodies through flight, rest, explosions, joints and bad numbers, and compares them
 * with results worked out by hand. A fixed step lasts 0.02 s, so 50 of them make one second.
 * Bodies are spawned from scene text or by SpawnBall(), changed through their own methods, and
 * then advanced with FixedSteps(). The last test steps by frames instead, to see the poses that
 * are drawn between fixed steps.
 */
#include "engine/physics/drawn_poses.h"
#include "engine/physics/joint.h"
#include "tests/engine/physics/physics_test.h"

namespace {

using BodyTest = PhysicsTest;

TEST_F(BodyTest, FreeFlightFollowsTheFormula) {
    const Vector3 start(100, 5, -300), velocity(10, 21, 45);
    Rigidbody& ball = SpawnBall(start, {}, true);
    // Leaving the world and coming back must not upset a body that is set moving afterwards.
    ball.GetGameObject().SetActive(false);
    ball.GetGameObject().SetActive(true);
    ball.SetVelocity(velocity);
    ball.SetAngularVelocity(Cross(velocity, Axis::Up));
    FixedSteps(200);
    // 200 steps are 4 s, so gravity counts half of 4 squared, 8 times. Adding gravity to the
    // velocity and then moving by it, once a step, would miss by 0.04 times gravity (half of 4 s
    // times 0.02 s), more than the tolerance allows.
    EXPECT_THAT(ball.Position(), IsWithin(0.02f, start + velocity * 4.0f + Physics::Gravity() * 8.0f));
    EXPECT_THAT(ball.Velocity(), IsWithin(0.01f, velocity + Physics::Gravity() * 4.0f));
}

TEST_F(BodyTest, AShotThatWasStoppedAndPooledFliesAgainAsItIsFired) {
    Rigidbody& ball = SpawnBall({0, 50, 0}, {0, 0, 30}, true);
    Collider& collider = *ball.GetComponent<Collider>();
    FixedSteps(10);
    // Stopped where it struck, and put back in the pool.
    ball.Sleep();
    ball.SetKinematic(true);
    ball.SetUseGravity(false);
    collider.SetEnabled(false);
    FixedSteps(1);
    ball.GetGameObject().SetActive(false);
    FixedSteps(5);

    // Taken out again and fired from elsewhere.
    const Vector3 start(20, 3, -7), velocity(0, 15, 40);
    // Placed while still inactive, so the body enters the world at its new start and not where it
    // was put away.
    ball.GetTransform().SetPosition(start);
    ball.GetGameObject().SetActive(true);
    ball.SetKinematic(false);
    ball.SetUseGravity(true);
    collider.SetEnabled(true);
    ball.SetVelocity(velocity);
    FixedSteps(50);
    EXPECT_THAT(ball.Position(), IsWithin(0.01f, start + velocity + Physics::Gravity() * 0.5f));

    // Flown by hand for a while, then let go with the velocity it had.
    ball.SetKinematic(true);
    Vector3 flown = velocity;
    for (int i = 0; i < 10; ++i) {
        ball.MovePosition(ball.Position() + flown * Time::FixedDeltaTime);
        // The flight by hand loses 0.02 of its upward speed a step, so 15 has become 14.8 after
        // the ten steps.
        flown.y -= Time::FixedDeltaTime;
        FixedSteps(1);
    }
    const Vector3 released = ball.Position();
    ball.SetKinematic(false);
    ball.SetVelocity(flown);
    FixedSteps(25);
    EXPECT_THAT(ball.Position(), IsWithin(0.01f, released + flown * 0.5f + Physics::Gravity() * 0.125f));
}

TEST_F(BodyTest, ShapesComeToRestOnTheGroundAndFallWhenItGoes) {
    GameObject& ground = SpawnGround();
    // Each height is that of the body's origin at rest, not of the shape's centre. The sphere
    // reaches to 0.5 - 1 = -0.5 below its body, which therefore rests at 0.5; the convex shape has
    // its base at the origin and rests at 0.
    const std::pair<std::string, float> shapes[] = {
        {"BoxCollider: {size: [2, 1, 2]}", 0.5f},
        {"SphereCollider: {radius: 1, center: [0, 0.5, 0]}", 0.5f},
        {"CapsuleCollider: {along: X, height: 3}", 0.5f},
        {"ConvexCollider: {points: [[-1, 0, -1], [1, 0, -1], [1, 0, 1], [-1, 0, 1], [0, 1, 0]]}", 0},
    };
    std::vector<Rigidbody*> bodies;
    for (const auto& [shape, height] : shapes) {
        const int x = 10 * CountOf(bodies);
        bodies.push_back(
            &Spawn<Rigidbody>(Format("{{position: [{0}, 6, 0], components: [Rigidbody, {1}]}}", x, shape)));
    }
    FixedSteps(250);
    for (int i = 0; i < CountOf(bodies); ++i) {
        EXPECT_NEAR(bodies[i]->Position().y, shapes[i].second, 0.05f) << shapes[i].first;
        EXPECT_NEAR(bodies[i]->Position().x, 10 * i, 1.5f) << shapes[i].first;
    }
    // The bodies have come to rest by now, and losing the ground has to set them moving again.
    Destroy(&ground);
    FixedSteps(50);
    for (Rigidbody* body : bodies) EXPECT_LT(body->Position().y, -3);
}

TEST_F(BodyTest, AnExplosionFallsOffLinearlyAndActsForOneStep) {
    const auto pushedAt = [&](float x, float upwards) {
        auto& body = Spawn<Rigidbody>("components: [Rigidbody: {mass: 2, gravity: false}]");
        body.GetTransform().SetPosition({x, 0, 0});
        body.AddExplosionForce(1000, {}, 10, upwards);
        // A force that lasted for all five steps would give five times the velocity.
        FixedSteps(5);
        return body.Velocity();
    };
    // One step at full force gives 1000 / 2 * 0.02 = 10. At 2 of 10 units 0.8 of that is left,
    // hence 8. Lifting the push by 4 changes its direction but not its strength: x = 3 leaves 7,
    // pointing along (3, 4) / 5. At the very centre the push goes straight up.
    EXPECT_THAT(pushedAt(2, 0), IsWithin(1e-3f, Vector3(8, 0, 0)));
    EXPECT_THAT(pushedAt(-5, 0), IsWithin(1e-3f, Vector3(-5, 0, 0)));
    EXPECT_THAT(pushedAt(3, 4), IsWithin(1e-3f, Vector3(0.6f, 0.8f, 0) * 7.0f));
    EXPECT_THAT(pushedAt(0, 0), IsWithin(1e-3f, Vector3(0, 10, 0)));
    EXPECT_EQ(pushedAt(11, 0), Vector3());
}

TEST_F(BodyTest, APieceTakenFromAKinematicShipBecomesABodyOfItsOwn) {
    SpawnGround();
    GameObject& ship = Spawn(R"(
        position: [0, 5, 0]
        components: [Rigidbody: {kinematic: true}]
        children: [{name: plank, components: [BoxCollider]}]
    )");
    FixedSteps(10);
    Transform& plank = *ship.GetTransform().Find("plank");
    // Until now the plank's collider belonged to the ship's body; the new body takes it over and
    // falls with it.
    plank.GetGameObject().AddComponent<Rigidbody>();
    FixedSteps(150);
    EXPECT_THAT(plank.Position(), IsWithin(0.1f, Vector3(0, 0.5f, 0)));
    EXPECT_EQ(ship.GetTransform().Position(), Vector3(0, 5, 0));
}

TEST_F(BodyTest, AMastSwingsOnItsHingeFromWhereItWasReleasedUntilTheHingeBreaks) {
    auto& mast = Spawn<Rigidbody>(R"(
        components:
          - Rigidbody: {kinematic: true}
          - BoxCollider: {center: [0, 4, 0], size: [0.5, 8, 0.5]}
          - HingeJoint
    )");
    const Ref<HingeJoint> hinge = mast.GetComponent<HingeJoint>();
    FixedSteps(2);
    // Moved after the joint was made but before the release, so the hinge has to hold the mast at
    // 50 and not at the origin.
    mast.GetTransform().SetPosition({50, 0, 0});
    mast.SetKinematic(false);
    hinge->SetAxis(Axis::Forward);
    mast.AddForce({2, 0, 2}, ForceMode::Impulse);
    ASSERT_TRUE(StepUntil([&] { return Angle(mast.GetTransform().Up(), Axis::Up) > 60; }));
    EXPECT_THAT(mast.Position(), IsWithin(0.1f, Vector3(50, 0, 0)));
    // Half of the push went along the hinge's axis, and the hinge has to withstand it.
    EXPECT_NEAR(mast.GetTransform().Up().z, 0, 0.02f);

    hinge->SetBreakForce(0);
    FixedSteps(100);
    // A joint that breaks is destroyed, and the Ref to it then tests as false.
    EXPECT_FALSE(hinge);
    EXPECT_LT(mast.Position().y, -10);
}

TEST_F(BodyTest, ARagDollStaysInOnePieceAndWithinItsLimits) {
    auto& hips = Spawn<Rigidbody>(R"(
        components: [Rigidbody: {kinematic: true}, BoxCollider]
        children:
          - name: arm
            position: [0.5, 0, 0]
            components: [Rigidbody, BoxCollider: {center: [0.5, 0, 0], size: [1.2, 0.3, 0.3]}, BallJoint: {swing: 30}]
    )");
    Transform& arm = *hips.GetTransform().Find("arm");
    FixedSteps(150);
    // The arm sinks under its weight until the joint's limit of 30 degrees holds it.
    EXPECT_NEAR(Angle(arm.Right(), Axis::Right), 30, 3);

    SpawnGround().GetTransform().SetPosition({0, -5, 0});
    hips.SetKinematic(false);
    hips.AddExplosionForce(1250, {1, -4, 1}, 12);
    FixedSteps(400);
    EXPECT_NEAR(hips.Position().y, -4.5f, 0.3f);
    // Measured from the hips, so this shows that the joint held wherever the blast threw the two.
    EXPECT_THAT(arm.LocalPosition(), IsWithin(0.1f, Vector3(0.5f, 0, 0)));
}

TEST_F(BodyTest, TwoRunsWithOneSeedAreIdentical) {
    const auto run = [&] {
        // This has to bring the random numbers back to their start as well, since the poses below
        // are drawn from them.
        Restart();
        SpawnGround();
        std::vector<Rigidbody*> pile;
        for (int i = 0; i < 40; ++i) {
            auto& body = Spawn<Rigidbody>(Format("components: [Rigidbody, {0}Collider]", i % 2 ? "Box" : "Sphere"));
            body.GetTransform().SetPosition(Random().InsideUnitSphere() * 3.0f + Vector3(0, 5, 0));
            body.GetTransform().SetRotation(Random().Rotation());
            pile.push_back(&body);
        }
        FixedSteps(150);
        std::vector<Vector3> positions;
        for (Rigidbody* body : pile) positions.push_back(body->Position());
        return positions;
    };
    const std::vector<Vector3> first = run();
    // Compared without a tolerance: the smallest difference in rounding or in the order of
    // contacts would count.
    EXPECT_EQ(run(), first);
    for (const Vector3& position : first) EXPECT_GT(position.y, 0.4f);
}

TEST_F(BodyTest, WhatIsNotANumberHarmsNoOtherBody) {
    SpawnGround();
    Rigidbody& sound = SpawnBall({5, 2, 0}, {}, true);
    Rigidbody& wild = SpawnBall({0, 2, 0}, {NAN, 0, 0}, true);
    SpawnBall({NAN, 0, 0}, {}, true);
    FixedSteps(100);
    EXPECT_THAT(sound.Position(), IsWithin(0.05f, Vector3(5, 0.3f, 0)));
    // The velocity that is not a number is not taken on, so the ball drops straight down and rests
    // at its radius, 0.3.
    EXPECT_THAT(wild.Position(), IsWithin(0.05f, Vector3(0, 0.3f, 0)));
    EXPECT_EQ(TakeWarnings().size(), 1u);
}

TEST_F(BodyTest, ABodyIsDrawnMovingEvenlyBetweenSteps) {
    Rigidbody& ball = SpawnBall({}, {0, 0, 60});
    // Three frames of 1/60 s contain two fixed steps, which gives two poses to draw between.
    Step(3);
    std::vector<float> drawn;
    for (int i = 0; i < 12; ++i) {
        Step();
        // While this lives, positions read as they are drawn; it goes at the end of each pass,
        // before the next step.
        const DrawnPoses poses;
        drawn.push_back(ball.Position().z);
    }
    // 60 units a second are 1 unit a frame. The fixed poses alone would move by either 0 or 1.2.
    for (int i = 1; i < CountOf(drawn); ++i) EXPECT_NEAR(drawn[i] - drawn[i - 1], 1, 0.01f);
    // The 15 frames last 0.25 s, which holds 12 whole fixed steps of 1.2 units each.
    EXPECT_NEAR(ball.Position().z, 12 * 1.2f, 0.001f);
}

}  // namespace
