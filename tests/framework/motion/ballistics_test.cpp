/*
 * Checks the launch and intercept formulas of ProjectileUtils against the physics engine and
 * against numbers worked out by hand. The fixture throws a real ball with the computed velocity,
 * steps the physics until it comes down, and reports where and when it landed. Most tests compare
 * that landing with the target the formula was given, so the two must agree on gravity and on
 * units.
 */
#include "engine/physics/physics.h"
#include "framework/motion/projectile_utils.h"
#include "tests/support/world_test.h"

using namespace ProjectileUtils;

namespace {

class BallisticsTest : public WorldTest {
protected:
    struct Landing {
        Vector3 place;
        float time;
    };

    /// Lets the physics fly a ball until it comes down through that height.
    Landing Fly(const Vector3& from, const Vector3& velocity, float height) {
        Rigidbody& ball = Spawn<Rigidbody>("components: [Rigidbody, SphereCollider]");
        ball.GetTransform().SetPosition(from);
        ball.SetVelocity(velocity);
        Vector3 before;
        float time = 0;
        // A ball below the height counts as flying while it still rises, which lets a shot reach a
        // target above the deck. The time limit ends a flight that never comes down.
        do {
            before = ball.Position();
            Step(1, Time::FixedDeltaTime);
            time += Time::FixedDeltaTime;
        } while (time < 30 && (ball.Position().y > height || ball.Velocity().y > 0));
        // The landing lies between two steps. With heights 0.3 and -0.1 around 0 the fraction is
        // 0.75, so a quarter of a step is taken off the time.
        const float fraction = InverseLerp(before.y, ball.Position().y, height);
        const Landing landing{Lerp(before, ball.Position(), fraction), time - (1 - fraction) * Time::FixedDeltaTime};
        DestroyNow(&ball.GetGameObject());
        return landing;
    }

    static float Elevation(const Vector3& velocity) { return 90 - Angle(velocity, Axis::Up); }

    const Vector3 deck{3, 10, -4};
};

TEST_F(BallisticsTest, EveryKindOfLaunchLandsOnAStillTarget) {
    // Seen from the deck at height 10 the targets lie 10 lower, 7 lower and 5 higher.
    for (const Vector3& target : {Vector3(120, 0, 60), Vector3(-40, 3, 20), Vector3(0, 15, -170)}) {
        const Vector3 launches[] = {
            CalculateVelocityVector(deck, target, 60, 200, 40), CalculateVelocityVector(deck, target, 200, 40),
            CalculateVelocityVectorGivenTime(deck, target, 4),
            LimitElevation(Normalized(Vector3(target.x - deck.x, 9999, target.z - deck.z)), 50) *
                DistanceToVelocity(deck, target, 50)};
        for (const Vector3& launch : launches) EXPECT_THAT(Fly(deck, launch, target.y).place, IsWithin(0.1f, target));
    }
}

TEST_F(BallisticsTest, AShotThatLeadsItsTargetLandsOnItsHull) {
    const Vector3 target(150, 0, 0);
    const Vector3 own(0, 0, 10);
    for (const Vector3& theirs : {own, Vector3(0, 0, 4), Vector3(0, 0, -2), Vector3(-3, 0, 12)}) {
        // The lead is worked out from the relative velocity, and the ship's own velocity is added
        // to the shot afterwards because the ball leaves a moving deck.
        ProjectileData data{deck, own - theirs, target, 200, 40};
        const Landing landing = Fly(deck, CalculateVelocityVector(deck, CalculateMovingTarget(data), 200, 40) + own, 0);
        // The lead assumes the flight of a shot at the uncorrected point, so it is near and not exact.
        EXPECT_THAT(landing.place, IsWithin(theirs == own ? 0.1f : 1.0f, target + theirs * landing.time));
        // With no relative motion the aim stays, and the flight is the distance at the shot's level speed.
        if (theirs == own) {
            EXPECT_NEAR(data.time, landing.time, 0.02f);
        }
    }
}

TEST_F(BallisticsTest, OutOfReachAShotGoesAsFarAsItsElevationAllows) {
    const Vector3 target(0, 0, 900);
    const Vector3 free = CalculateVelocityVector({}, target, 200, 60);
    EXPECT_NEAR(Elevation(free), 45, 0.01f);
    EXPECT_NEAR(Length(free), 50.61f, 0.01f);
    // Held to 25 degrees, the shot keeps its direction and comes down at the maximum distance of
    // 200.
    EXPECT_THAT(Fly({}, CalculateVelocityVector({}, target, 200, 25), 0).place, IsWithin(0.1f, Vector3(0, 0, 200)));

    ProjectileData data{deck, {}, target, 200, 25};
    // Writes the velocity, the flight time and the point that can really be reached back into
    // data.
    CalculateGroundTarget(data);
    const Landing landing = Fly(deck, data.velocity, 0);
    EXPECT_THAT(landing.place, IsWithin(0.1f, data.target));
    EXPECT_NEAR(landing.time, data.time, 0.01f);
}

TEST_F(BallisticsTest, RangesAndTimesAreAsWorkedOut) {
    // Only the level distance counts, so the height of 99 changes nothing, and the result stays
    // between 60 and 150.
    for (const auto& [distance, range] : {std::pair(30.f, 60.f), {100, 110}, {145, 150}, {400, 150}}) {
        EXPECT_EQ(CalculateReducedMaxDistance({}, {0, 99, distance}, 60, 150), range);
    }
    // At 45 degrees the speed is the root of 9.81 * 100, or 31.32. Half that distance needs
    // sin(2a) = 0.5, so a is 15 degrees.
    EXPECT_NEAR(DistanceToVelocity(100), 31.32f, 0.01f);
    EXPECT_NEAR(DistanceToLaunchAngle(50, 31.32f), 15, 0.01f);
    EXPECT_EQ(CalculateTime(10, 50, 0), 5);
    EXPECT_EQ(CalculateTime(0, 16, 2), 4);
    // 10t - t * t = 16 holds at 2 and at 8, and the earlier time is wanted.
    EXPECT_EQ(CalculateTime(10, 16, -2), 2);
}

TEST_F(BallisticsTest, AnInterceptorMeetsWhatItCanReachInTime) {
    const Vector3 ball(100, 20, 0);
    Vector3 impact;
    // After 2 s the ball is at x = 100 - 40 = 60 and y = 20 + 10 - 19.62 = 10.38, and 60 / 30 is 2
    // s as well.
    EXPECT_NEAR(CalculateInterceptPoint({}, 30, ball, {-20, 5, 0}, 0, 10, impact), 2, 0.01f);
    EXPECT_THAT(impact, IsWithin(0.3f, Vector3(60, 10.38f, 0)));
    EXPECT_NEAR(CalculateInterceptPoint({}, 50, ball, {0, -1, 0}, 0, 10, impact), 2, 0.01f);
    // For a ball at rest the time is the level distance over the speed, 100 / 25.
    EXPECT_EQ(CalculateInterceptPoint({}, 25, ball, {}, 0, 1, impact), 4);
    // The ball flees at 40 and the interceptor makes 30, so there is no meeting: the time is 0 and
    // the impact is the ball's own place.
    EXPECT_EQ(CalculateInterceptPoint({}, 30, ball, {40, 0, 0}, 0, 10, impact), 0);
    EXPECT_EQ(impact, ball);
}

}  // namespace
