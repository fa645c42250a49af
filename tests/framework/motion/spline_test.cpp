/*
 * Spawns splines and spline followers from scene text and checks them against lengths and
 * positions that can be worked out by hand. Some tests sample or edit a Spline directly; others
 * let a FollowSpline drive a bare LocomotionAgent. There Reset comes first, to put the agent at
 * its start distance, and each Move carries on from the LocomotionData that the last one left.
 */
#include "framework/motion/paths/follow_spline.h"
#include "tests/support/world_test.h"

namespace {

using SplineTest = WorldTest;

TEST_F(SplineTest, EqualStepsOfUAreEqualStepsOfArcLength) {
    for (const char* kind : {"CatmullRom", "Bezier"}) {
        const Spline& spline = Spawn<Spline>(Format(R"(
            Spline:
              m_splineType: {0}
              m_controlPoints: [[0, 0, 0], [0, 0, 30], [10, 5, 45], [40, 0, 50], [90, 0, 60], [120, 0, 20], [120, 0, -60]]
            position: [5, 1, 0]
            rotation: [0, 90, 0]
        )",
                                                    kind));
        // Chords of a thousandth of a section add up to a length that owes nothing to Length() or
        // to the even spacing under test.
        float dense = 0;
        for (int section = 0; section < spline.NumSections(); ++section) {
            const Spline::Points pts = spline.getSection(section);
            for (float i = 0; i < 1000; ++i)
                dense += Distance(spline.getPosition(pts, i / 1000), spline.getPosition(pts, (i + 1) / 1000));
        }
        EXPECT_NEAR(spline.Length(), dense, dense / 1000);
        // Parameters outside 0 to 1 are held at the ends. The object's position shifts the curve
        // but its rotation does not turn it: (120, 0, -60) comes out at (125, 1, -60).
        EXPECT_THAT(spline.getPosition(-1), IsWithin(1e-3f, Vector3(5, 1, 0)));
        EXPECT_THAT(spline.getPosition(2), IsWithin(1e-3f, Vector3(125, 1, -60)));

        for (float i = 0; i < 50; ++i) {
            Vector3 up;
            Vector3 dir;
            const Vector3 step = spline.getPosition((i + 1) / 50) - spline.getPosition(i / 50);
            EXPECT_NEAR(Length(step), dense / 50, dense / 50 * 0.03f);
            const Vector3 middle = spline.getPosition((i + 0.5f) / 50, up, dir);
            EXPECT_LT(Angle(dir, step), 5);
            EXPECT_THAT(spline.getPositionQuick((i + 0.5f) / 50, up, dir), IsWithin(4, middle));
        }
    }
}

TEST_F(SplineTest, AFollowerTrailsItsDistanceByAStepAndFinishesOnlyOnce) {
    const std::tuple<const char*, float, bool> cases[] = {
        {"Once", 100, true}, {"Loop", 20, false}, {"PingPong", 80, false}};
    for (const auto& [mode, z, finished] : cases) {
        auto& follower = Spawn<FollowSpline>(Format(R"(
            FollowSpline: {{m_mode: {0}, m_interpType: Linear, m_startDistance: 30}}
            children: [Spline: {{m_splineType: CatmullRom, m_controlPoints: [[0, 0, 0], [0, 0, 100]]}}]
        )",
                                                    mode));
        LocomotionAgent agent;
        LocomotionData data{.Agent = &agent, .DesiredSpeed = 40};
        // A frame of 0.25 s at speed 40 makes 10 units a move. Move places the agent before adding
        // its step, so ten moves from 30 show 120: Loop wraps that to 20, PingPong turns it back
        // to 80 and Once stops at 100.
        Step(1, 0.25f);
        follower.Reset(data);
        EXPECT_NEAR(agent.position().z, 30, 0.01f);
        for (int i = 0; i < 10; ++i) follower.Move(data, 0);
        EXPECT_NEAR(agent.position().z, z, 0.01f) << mode;
        EXPECT_EQ(data.Finished, finished) << mode;
    }
}

TEST_F(SplineTest, ASplineOfNoLengthHoldsItsAgentInPlace) {
    // Two points make no curve for the default type, although CatmullRom above gets 100 units out
    // of two.
    for (const char* points : {"[]", "[[0, 0, 0], [9, 9, 9]]", "[[0, 0, 0], [0, 0, 0], [0, 0, 0], [0, 0, 0]]"}) {
        auto& follower = Spawn<FollowSpline>(Format(
            "{{FollowSpline: {{m_mode: Loop}}, position: [1, 2, 3], components: [Spline: {{m_controlPoints: {0}}}]}}",
            points));
        LocomotionAgent agent;
        LocomotionData data{.Agent = &agent, .DesiredSpeed = 1};
        follower.Reset(data);
        follower.Move(data, 1);
        EXPECT_NEAR(follower.Length(), 0, 1e-4f);
        EXPECT_THAT(agent.position(), IsWithin(1e-4f, Vector3(1, 2, 3)));
        EXPECT_THAT(agent.forward(), IsWithin(1e-4f, Axis::Forward));
    }
}

TEST_F(SplineTest, EditingKeepsAnAnchorsHandlesInLine) {
    Spline& spline = Spawn<Spline>("{Spline: , position: [0, 0, 10]}");
    spline.addControlPoint({0, 0, 10});
    spline.addControlPoint({100, 0, 10});
    EXPECT_THAT(spline.ControlPoints()[1].p, IsWithin(1e-3f, Vector3(33, 0, 0)));
    EXPECT_NEAR(spline.Length(), 100, 0.01f);

    spline.addControlPoint({100, 0, 210});
    // The handles lie along the direction halfway between the two legs, each at 0.33 of its own
    // leg: 33 and 66 units, which is 23.33 and 46.67 on each axis.
    EXPECT_THAT(spline.ControlPoints()[2].p, IsWithin(0.01f, Vector3(76.67f, 0, -23.33f)));
    EXPECT_THAT(spline.ControlPoints()[4].p, IsWithin(0.01f, Vector3(146.67f, 0, 46.67f)));
    EXPECT_TRUE(spline.CheckForClosure({0, 0, 500}));

    spline.removeSection(0);
    spline.removeSection(0);
    EXPECT_TRUE(spline.ControlPoints().empty());
    EXPECT_EQ(spline.Length(), 0);
}

}  // namespace
