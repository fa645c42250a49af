/*
 * Checks the scalar, vector and rotation helpers, mostly with values worked out by hand. Many
 * cases sit where a plain formula fails: NaN, overflow, zero length, opposite directions, and
 * angles that cross 0 or 360. Rotation tests compare the turn itself or its effect on a vector,
 * because different Euler angles can describe the same rotation.
 */
#include "engine/base/maths.h"

#include <gtest/gtest.h>

#include "engine/base/random.h"

namespace Engine {
namespace {

// The tolerance bounds the distance between the two points, not the difference of each coordinate.
testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    if (Distance(actual, expected) <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "got " << actual.x << ", " << actual.y << ", " << actual.z;
}

TEST(Maths, ConvertsToIntegersSafely) {
    constexpr int most = std::numeric_limits<int>::max(), least = std::numeric_limits<int>::min();
    // Halves round to the even neighbour, so 1.5 and 2.5 both give 2. NaN gives 0, and values
    // outside the range of int stop at its ends, where a plain cast would be undefined.
    const struct {
        float value;
        int truncated, rounded, floor, ceil;
    } cases[] = {{0.5f, 0, 0, 0, 1},
                 {1.5f, 1, 2, 1, 2},
                 {2.5f, 2, 2, 2, 3},
                 {-2.7f, -2, -3, -3, -2},
                 {NAN, 0, 0, 0, 0},
                 {3e9f, most, most, most, most},
                 {-Infinity, least, least, least, least}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(ToInt(c.value), c.truncated);
        EXPECT_EQ(RoundToInt(c.value), c.rounded);
        EXPECT_EQ(FloorToInt(c.value), c.floor);
        EXPECT_EQ(CeilToInt(c.value), c.ceil);
    }
}

TEST(Maths, InterpolationClampsAndStepsStopAtTheTarget) {
    EXPECT_EQ(Lerp(2.0f, 4.0f, 3), 4);
    EXPECT_EQ(InverseLerp(4, 2, 2.5f), 0.75f);
    EXPECT_EQ(InverseLerp(2, 2, 5), 0);
    // 0.25 * 0.25 * (3 - 2 * 0.25) = 0.15625, and 32 times that is 5.
    EXPECT_EQ(SmoothStep(0, 32, 0.25f), 5);
    EXPECT_EQ(MoveTowards(5.0f, 1.0f, 3), 2);
    EXPECT_EQ(MoveTowards(5.0f, 1.0f, 9), 1);
    EXPECT_TRUE(Near(MoveTowards(Vector3(), Vector3(3, 4, 0), 2.5f), {1.5f, 2, 0}));
    EXPECT_TRUE(Near(ClampLength(Vector3(0, 3, 4), 1), {0, 0.6f, 0.8f}));
}

TEST(Maths, AnglesWrapTheShortWay) {
    EXPECT_EQ(Repeat(-30, 360), 330);
    // Adding 360 to so small a negative number rounds to 360 in float, which lies outside the
    // range, so the result must be 0.
    EXPECT_EQ(Repeat(-1e-9f, 360), 0);
    EXPECT_EQ(PingPong(5, 3), 1);
    EXPECT_EQ(DeltaAngle(350, 10), 20);
    EXPECT_EQ(DeltaAngle(180, 0), 180);
    EXPECT_EQ(LerpAngle(10, 350, 0.25f), 5);
    // The short way from 10 to 350 is -20 degrees. A step of 15 gives -5 without wrapping, while a
    // step of 25 reaches the target and returns it as given, 350 and not -10.
    EXPECT_EQ(MoveTowardsAngle(10, 350, 15), -5);
    EXPECT_EQ(MoveTowardsAngle(10, 350, 25), 350);
}

TEST(Maths, SmoothDampArrivesWithoutOvershootingOrSpeeding) {
    float value = 0, velocity = 3;
    // A frame of zero length must change neither value nor velocity, and must not divide by the
    // zero time.
    EXPECT_EQ(SmoothDamp(value, 10, velocity, 0.3f, 0), 0);
    EXPECT_EQ(velocity, 3);
    for (int frame = 0; frame < 300; ++frame) {
        // The last argument caps the speed at 5 units a second, so a frame may move 0.1 at most;
        // the factor 1.01 below allows for float rounding.
        const float next = SmoothDamp(value, 10, velocity, 0.3f, 0.02f, 5);
        ASSERT_LE(next, 10);
        ASSERT_LE(next - value, 5 * 0.02f * 1.01f);
        value = next;
    }
    EXPECT_NEAR(value, 10, 1e-3);

    velocity = 1000;
    // At this velocity the step would pass 10, so the value stops on the target and the velocity
    // is cleared.
    EXPECT_EQ(SmoothDamp(9.0f, 10, velocity, 1, 0.1f), 10);
    EXPECT_EQ(velocity, 0);
}

TEST(Maths, OneSmoothDampStepFollowsTheSpringsCubicDecay) {
    // From 0 towards 100 with a smoothing time of 0.1 s, at 60 frames a second, at 20, and at the 1/3 s cap.
    const struct {
        // For the first row the rate is 2 / 0.1 = 20 and x = 20 / 60. The decay is 1 / (1 + x +
        // 0.48x^2 + 0.235x^3) = 0.7167, and 100 - (100 + 33.33) * 0.7167 gives 4.446.
        float deltaTime, value, velocity;
    } cases[] = {{1.0f / 60, 4.4459f, 477.770f}, {0.05f, 26.3352f, 736.648f}, {1.0f / 3, 92.2268f, 135.186f}};
    for (const auto& c : cases) {
        float velocity = 0;
        EXPECT_NEAR(SmoothDamp(0.0f, 100, velocity, 0.1f, c.deltaTime), c.value, 1e-3f) << c.deltaTime;
        EXPECT_NEAR(velocity, c.velocity, 1e-2f) << c.deltaTime;
        Vector3 rate;
        EXPECT_NEAR(SmoothDamp(Vector3(), Vector3(0, 0, 100), rate, 0.1f, c.deltaTime).z, c.value, 1e-3f);
    }
}

TEST(Maths, NoiseIsSmoothAndVaries) {
    float least = 1, most = 0;
    for (float x = -20; x < 20; x += 0.01f) {
        const float value = PerlinNoise(x, 0.3f);
        ASSERT_NEAR(value, PerlinNoise(x + 0.01f, 0.3f), 0.02f);
        least = std::min(least, value);
        most = std::max(most, value);
    }
    EXPECT_LT(least, 0.3f);
    EXPECT_GT(most, 0.7f);
}

TEST(Maths, AVectorWithoutDirectionGivesFiniteAnswers) {
    // Short enough to count as zero, though not exactly zero, so a test against 0 alone would let
    // it through.
    const Vector3 tiny(5e-6f, 0, 0);
    EXPECT_EQ(Normalized(tiny), Vector3());
    EXPECT_EQ(Angle(tiny, Axis::Right), 90);
    EXPECT_EQ(Project(Axis::Right, tiny), Vector3());
    EXPECT_EQ(RotateTowards(Axis::Up, tiny, 10), Axis::Up);
    for (const Quaternion& turn : {LookRotation(tiny), AngleAxis(30, tiny), FromToRotation(tiny, Axis::Up)}) {
        EXPECT_EQ(turn, Quaternion(1, 0, 0, 0));
    }
}

TEST(Maths, SpaceIsLeftHandedAndEulerAnglesApplyZThenXThenY) {
    EXPECT_TRUE(Near(Euler(0, 90, 0) * Axis::Forward, Axis::Right));
    EXPECT_TRUE(Near(Euler(90, 0, 0) * Axis::Forward, Axis::Down));
    // The X turn takes up to forward, then the Y turn takes forward to right. In the other order
    // the result would be forward.
    EXPECT_TRUE(Near(Euler(90, 90, 0) * Axis::Up, Axis::Right));
    EXPECT_TRUE(Near(Euler(90, 0, 90) * Axis::Right, Axis::Forward));
    EXPECT_EQ(SignedAngle(Axis::Forward, Axis::Left, Axis::Up), -90);
    EXPECT_TRUE(Near(MultiplyPoint(Compose({1, 2, 3}, Euler(0, 90, 0), {1, 1, 5}), Axis::Forward), {6, 2, 3}));
}

TEST(Maths, EulerAnglesReadBack) {
    // At a pitch of 90 or -90, yaw and roll turn about the same line, so roll reads back as 0 and
    // yaw takes both: 50 - 20 = 30, or 50 + 20 = 70.
    const std::pair<Vector3, Vector3> cases[] = {{{10, 200, 30}, {10, 200, 30}},
                                                 {{-10, -20, -30}, {350, 340, 330}},
                                                 {{90, 50, 20}, {90, 30, 0}},
                                                 {{-90, 50, 20}, {270, 70, 0}}};
    for (const auto& [given, read] : cases) EXPECT_TRUE(Near(EulerAngles(Euler(given)), read, 0.01f));
}

TEST(Maths, RotationsAgreeWithEachOther) {
    RandomGenerator random(1);
    for (int i = 0; i < 500; ++i) {
        const Quaternion turn = random.Rotation();
        ASSERT_LT(Angle(Euler(EulerAngles(turn)), turn), 0.01f);
        ASSERT_LT(Angle(LookRotation(turn * Axis::Forward * 3.0f, turn * Axis::Up), turn), 0.01f);
        const Vector3 from = random.OnUnitSphere();
        // The same and the opposite direction have no cross product to serve as an axis, and
        // looking along up leaves the usual up vector useless.
        for (const Vector3& to : {random.OnUnitSphere(), from, -from, Axis::Up}) {
            ASSERT_TRUE(Near(FromToRotation(from, to) * from, to));
            ASSERT_TRUE(Near(LookRotation(to) * Axis::Forward, to));
        }
    }
}

TEST(Maths, TurnsAreFineGrainedAndTakeTheShortWay) {
    // The cosine of so small an angle rounds to 1 in float, so an Angle built on the arc cosine
    // alone would return 0.
    EXPECT_NEAR(Angle(Euler(0, 40, 0), Euler(0, 40.02f, 0)), 0.02f, 1e-3f);
    const Quaternion from = Euler(0, 350, 0), to = Euler(0, 30, 0);
    for (const Quaternion& half : {Lerp(from, to, 0.5f), Slerp(from, to, 0.5f), RotateTowards(from, to, 20)}) {
        EXPECT_LT(Angle(half, Euler(0, 10, 0)), 0.01f);
    }
    EXPECT_EQ(RotateTowards(from, to, 41), to);
    EXPECT_TRUE(Near(RotateTowards(Axis::Forward * 2.0f, Axis::Back, 90), {2, 0, 0}));
    // Direction and length are blended apart: a third of 90 degrees is 30, and a third of the way
    // from 1 to 4 is 2, giving (2 cos 30, 2 sin 30).
    EXPECT_TRUE(Near(Slerp(Axis::Right, Axis::Up * 4.0f, 1 / 3.0f), {std::sqrt(3.0f), 1, 0}));
}

}  // namespace
}  // namespace Engine
