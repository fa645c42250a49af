/*
 * Tests how agents are steered, from single formulas up to whole voyages and flocks. The lowest
 * level calls MoveTo and the Calculate functions on the fixture's own agent and data. Above that,
 * Launch builds a WeighPointFollow route with a FollowHandler boat on it, and SailUntil steps the
 * world until the boat arrives or time runs out. The flocking tests load scenes of boids instead,
 * and depend on the order in which random numbers are drawn.
 */
#include "engine/assets/content_check.h"
#include "engine/assets/scene_loading.h"
#include "framework/motion/flocking/behaviours.h"
#include "framework/motion/paths/follow_spline.h"
#include "framework/motion/paths/weigh_point_follow.h"
#include "framework/motion/steering/follow_handler.h"
#include "framework/motion/steering/locomotion_utils.h"
#include "tests/support/world_test.h"

using namespace LocomotionUtils;

namespace {

constexpr std::string_view Square = "[[0, 0, 0], [0, 0, 100], [100, 0, 100], [100, 0, 0]]";

class SteeringTest : public WorldTest {
protected:
    /// A boat on a route; each argument adds to the fields of the follower or of the boat.
    FollowHandler& Launch(std::string_view points, std::string_view follower, std::string_view boat = "m_auto: true") {
        // Doubled braces come out of Format as single ones. An empty boat argument leaves m_auto
        // unset, for tests that move an agent along the route by hand.
        return Spawn<FollowHandler>(Format(R"(
            children:
              - WeighPointFollow: {{m_locomotionSettings: {{m_turnSmoothing: 30}}, {1}}}
                name: route
                components: [WeighPointGroup: {{m_radius: 15, m_pathPoints: {0}}}]
              - FollowHandler: {{m_follow: $route, {2}}}
        )",
                                           points, follower, boat));
    }

    /// Steps at frame times between 0 and 0.1 s, some of them 0.
    bool SailUntil(const std::function<bool()>& arrived) {
        // The seed is fixed so that a failure repeats. About one frame in six is clamped to 0 s,
        // which would expose a division by the frame time.
        RandomGenerator random(3);
        // The limit turns a boat that never arrives into a failure instead of an endless loop.
        const float end = Time::Now() + 400;
        while (!arrived() && Time::Now() < end) Step(1, std::max(0.0f, random.Range(-0.02f, 0.1f)));
        return arrived();
    }

    LocomotionSettings& settings = CreateAsset<LocomotionSettings>();
    LocomotionAgent agent;
    // Has to stay below settings: that is a reference, and its address is taken here.
    LocomotionData data{.Agent = &agent, .Settings = &settings, .DesiredSpeed = 10};
};

TEST_F(SteeringTest, ATurnAheadCapsTheSpeed) {
    // The cap falls in proportion as the bearing grows: twice the angle, 60 for 30 degrees, halves
    // it. Just past 90 degrees nothing is left.
    for (const auto& [bearing, cap] : {std::pair(0.5f, 10.0f), {30, 4.97f}, {60, 2.49f}, {90.1f, 0}}) {
        EXPECT_NEAR(CalculateMaxSpeed(Axis::Forward, {}, Euler(0, bearing, 0) * Vector3(0, 0, 10), settings), cap,
                    0.01f);
    }
}

TEST_F(SteeringTest, AStepSpreadsTheChangeOfSpeedOverTheLegAndEasesIntoTheTurn) {
    data.DesiredDestination = {-100, 0, 0};
    MoveTo(agent, data, 0);
    EXPECT_EQ(agent.position(), Vector3());
    MoveTo(agent, data, 1);
    // Going from 0 to 10 over a leg of 100 takes 10² / (2 * 100) = 0.5 units a second squared,
    // hence 0.5 after one second. The position below shows that the agent turns before it
    // advances.
    EXPECT_FLOAT_EQ(data.CurrentSpeed, 0.5f);
    EXPECT_THAT(data.AngularVelocity, IsWithin(1e-3f, Vector3(0, -5, 0)));
    EXPECT_THAT(agent.position(), IsWithin(1e-3f, Euler(0, -5, 0) * Vector3(0, 0, 0.5f)));

    // A heading of 340 is 20 degrees to the left, so the turn has to come out negative, the short
    // way round.
    EXPECT_THAT(CalculateAngularVelocity({}, Euler(0, 340, 0), 30, 5, 1), IsWithin(1e-3f, Vector3(0, -10, 0)));
    // (10² - 5²) / (2 * 2) = 18.75 is cut to the limit of 10. With no distance left the same
    // formula would divide by 0; the result is full braking, even at equal speeds.
    EXPECT_EQ(CalculateAcceleration(5, 10, 2, settings), 10);
    EXPECT_EQ(CalculateAcceleration(5, 5, 0, settings), -10);
}

TEST_F(SteeringTest, WithItsDestinationAsternItBrakesHardAndHoldsItsHeading) {
    data.Velocity = {0, 0, 10};
    data.DesiredDestination = {0, 0, -500};
    // A destination past 90 degrees caps the speed at 0, so braking is at the full 10: 10 - 10 *
    // 0.5 = 5.
    MoveTo(agent, data, 0.5f);
    EXPECT_EQ(data.CurrentSpeed, 5);
    EXPECT_EQ(agent.forward(), Axis::Forward);
}

TEST_F(SteeringTest, AnOpenRouteIsSailedToItsEndAtUnevenFrameTimes) {
    FollowHandler& boat = Launch(Square, "m_mode: PingPong");
    const FollowablePath& route = *boat.Following()->Path();
    float progress = 0;
    EXPECT_TRUE(SailUntil([&] {
        const float now = route.GetNormalizedDistance(boat.position(), boat.Locomotion.ActivePoint);
        // Progress may stand still, as in a frame of 0 s, but must not fall back when the boat
        // rounds a corner.
        EXPECT_GE(now, progress - 1e-3f);
        progress = now;
        return boat.Finished();
    }));
    EXPECT_THAT(boat.position(), IsWithin(15.1f, Vector3(100, 0, 0)));
    // A point counts as reached at its radius of 15, so the boat finishes 15 units short of a
    // route of 300: 285 / 300 = 0.95.
    EXPECT_NEAR(progress, 0.95f, 0.01f);
    // The clock is compared as it stands, without subtracting a start, so no time may be stepped
    // before the launch.
    EXPECT_NEAR(Time::Now(), boat.Following()->Duration(), 2);
}

TEST_F(SteeringTest, ALoopIsSailedRoundAndRoundEvenWithOnlyTwoPoints) {
    for (const std::string_view points : {Square, std::string_view("[[0, 0, 0], [0, 0, 100]]")}) {
        const FollowHandler& boat = Launch(points, "m_mode: Loop");
        EXPECT_TRUE(SailUntil([&] { return boat.Locomotion.Laps == 2; })) << points;
        EXPECT_FALSE(boat.Finished());
    }
}

TEST_F(SteeringTest, SnapshotsAreFoundBySailingAndAHandlerReturnsToItsOwn) {
    FollowHandler& boat = Launch(Square, "m_snapshots: [2, {id: far, ScrubValue: 5.1}]", "m_auto: true, m_snapshot: 3");
    auto& route = Require(Cast<WeighPointFollow>(boat.Following()));
    // A snapshot is a time in seconds, and a bare number is short for its ScrubValue. At 10 units
    // a second, 2 lies at z = 20 and 5.1 at z = 51.
    EXPECT_THAT(route.GetSnapshotPosition(0), IsWithin(0.01f, Vector3(0, 0, 20)));
    route.JumpToSnapshot("far", data);
    EXPECT_THAT(agent.position(), IsWithin(0.01f, Vector3(0, 0, 51)));
    // The list ends at index 1, and an index beyond it puts the agent at the start of the route.
    route.JumpToSnapshot(2, data);
    EXPECT_EQ(agent.position(), Vector3());

    // The boat began at its own snapshot, 3 s or z = 30, and a second's sailing adds 10. The start
    // of a battle takes it back there.
    StepSeconds(1);
    EXPECT_THAT(boat.position(), IsWithin(0.01f, Vector3(0, 0, 40)));
    FollowHandler::OnBattleStarted()();
    EXPECT_THAT(boat.position(), IsWithin(0.01f, Vector3(0, 0, 30)));
}

TEST_F(SteeringTest, ASnapshotPastTheEndOfARouteThatEndsLiesAtItsEndAndOneOfALoopStaysOnTheRoute) {
    FollowHandler& once = Launch(Square, "m_snapshots: [1000]");
    const auto& ends = Require(Cast<WeighPointFollow>(once.Following()));
    EXPECT_THAT(once.Following()->GetSnapshotPosition(0), IsWithin(0.01f, ends.PathPoints().back().position()));

    FollowHandler& loop = Launch(Square, "m_mode: Loop, m_snapshots: [1000]");
    // A loop has no end to stop at, so 1000 s runs on through many laps. The exact spot is not
    // known beforehand, only that it must lie close to some recorded step.
    const Vector3 lapped = loop.Following()->GetSnapshotPosition(0);
    const std::vector<PathPoint>& sailed = Require(Cast<WeighPointFollow>(loop.Following())).PathPoints();
    EXPECT_TRUE(std::ranges::any_of(sailed, [&](const PathPoint& step) {
        return Distance(step.position(), lapped) < 3;
    })) << ToText(lapped);
}

TEST_F(SteeringTest, AHandlerThatWasNeverBoundStaysWhereItIs) {
    const std::string_view routes[] = {
        "{WeighPointFollow: {m_locomotionSettings: {}}, name: route, components: [WeighPointGroup: {m_pathPoints: "
        "[[0, 0, 0], [0, 0, 100], [100, 0, 100]]}]}",
        "{FollowSpline: {m_locomotionSettings: {}, m_startDistance: 30}, name: route, components: [Spline: "
        "{m_controlPoints: [[0, 0, 0], [0, 0, 30], [0, 0, 70], [0, 0, 100]]}]}",
    };
    for (const std::string_view route : routes) {
        FollowHandler& boat = Spawn<FollowHandler>(Format(R"(
            children:
              - {0}
              - FollowHandler: {{m_follow: $route, m_snapshot: 3}}
                position: [5, 0, 5]
        )",
                                                          route));
        // This frame passes with auto still off. None of the calls that follow may move the boat:
        // both routes run along x = 0 at snapshot 3, so a jump there would show against (5, 0, 5).
        Step();
        boat.SetAuto(true);
        FollowHandler::OnBattleStarted()();
        Step(5);
        boat.Reset();
        EXPECT_FALSE(boat.Auto()) << route;
        EXPECT_EQ(boat.position(), Vector3(5, 0, 5)) << route;
    }
}

TEST_F(SteeringTest, AStartDelayHoldsTheAgentAndThenSetsItOffSlowly) {
    FollowScript& route = *Launch(Square, "m_startDelay: 2", "").Following();
    route.Reset(data);
    route.Move(data, 1);
    EXPECT_EQ(agent.position(), Vector3());
    // This move uses up the delay of 2 s. The agent then covers 1 unit, not the 10 of full speed.
    route.Move(data, 1);
    EXPECT_THAT(agent.position(), IsWithin(1e-3f, Vector3(0, 0, 1)));
}

TEST_F(SteeringTest, TheCheckFindsARouteThatCannotBeSailedAndASnapshotOffItsEnd) {
    AddContent("Scenes/routes", R"(
        objects:
          - WeighPointFollow: {m_locomotionSettings: {}, m_snapshots: [900]}
            components: [WeighPointGroup: {m_pathPoints: [[0, 0, 0], [0, 0, 100]]}]
          - WeighPointFollow: {m_locomotionSettings: {}, m_startDelay: 1, m_mode: Loop}
            components: [WeighPointGroup: {m_pathPoints: [[0, 0, 0], {m_localposition: [0, 0, 900], m_speedMultiplier: 0}]}]
    )");
    // The numbers are lines of the scene text above, so adding a line there changes them. The
    // second route fails because a speed multiplier of 0 stops the agent at its far point.
    EXPECT_THAT(ContentCheck::Run(), testing::ElementsAre(testing::HasSubstr(":2: a snapshot at 900"),
                                                          testing::HasSubstr(":4: an agent does not get round")));
}

TEST_F(SteeringTest, AFlockSpreadsOverItsTargetsAndSpendsItsForceByPriority) {
    AddContent("Gull", R"(
        components:
          - Rigidbody: {kinematic: true}
          - Boid: {m_lockY: true}
          - Seek
          - Seperation: {m_priority: 1}
          - RandomTarget: {Targets: [$north, $south]}
    )");
    AddContent("Scenes/flock", R"(
        objects:
          - BoidManager:
            children: [{template: Gull, position: [-1, 0, 0]}, {template: Gull, position: [1, 0, 0]}]
          - {BoidTarget: , name: north, position: [0, 3, 200]}
          - {BoidTarget: , name: south, position: [0, 3, -200]}
    )");
    Scenes::LoadNow("flock");
    const std::vector gulls = FindObjectsOfType<Boids::Boid>();
    Step(1, Time::FixedDeltaTime);
    // So close together, keeping apart takes the whole budget of 100, which a mass of 10 turns into 10 units a second.
    EXPECT_THAT(gulls[0]->Velocity(), IsWithin(1e-3f, Vector3(-10, 0, 0)));
    for (const auto* target : FindObjectsOfType<Boids::BoidTarget>()) EXPECT_EQ(target->Boids.size(), 1u);

    const Transform& target = gulls[0]->GetComponent<Boids::Seek>()->Target()->GetTransform();
    // The targets float at y = 3 while m_lockY keeps the gulls at 0, so the distance cannot drop
    // below 3; a limit of 6 leaves room for that.
    EXPECT_TRUE(StepUntil([&] { return Distance(gulls[0]->GetTransform().Position(), target.Position()) < 6; }, 30));
    EXPECT_EQ(gulls[0]->GetTransform().Position().y, 0);
}

TEST_F(SteeringTest, EachTargetChoiceAlsoDrawsTheAgentsTimer) {
    AddContent("Scenes/pair", R"(
        objects:
          - {name: agent, components: [Rigidbody: {kinematic: true}, Boid, Seek, RandomTarget: {Targets: [$north, $south]}]}
          - {BoidTarget: , name: north, position: [0, 0, 200]}
          - {BoidTarget: , name: south, position: [0, 0, -200]}
    )");
    Scenes::LoadNow("pair");
    // Seeded after loading, so that nothing drawn by the load counts, and before the step in which
    // the target is chosen.
    Random().Seed(11);
    Step();
    // The choice between the two, then a timer in [5, 10]: the shared generator has moved on by both.
    RandomGenerator expected(11);
    const std::string chosen = expected.Range(0, 2) == 0 ? "north" : "south";
    // The value is not needed, but the draw is: without it the comparison of the next numbers
    // below would be one behind.
    expected.Range(5.0f, 10.0f);
    const Boids::Seek& seek = Require(Require(FindObjectNamed("agent")).GetComponent<Boids::Seek>());
    EXPECT_EQ(Require(seek.Target()).Name(), chosen);
    EXPECT_EQ(Random().Next(), expected.Next());
}

}  // namespace
