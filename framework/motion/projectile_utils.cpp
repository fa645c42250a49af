/*
 * Works out drag-free flight: how to launch at a target, when and where a shot comes down, and
 * when two moving things can meet. A launch goes from range to speed, from speed to the flatter
 * arc, and then through the elevation cap. The functions that take a `ProjectileData` start from
 * that launch and overwrite its `target`, so the inputs must be filled in anew before each call.
 */
#include "framework/motion/projectile_utils.h"

#include "engine/physics/physics.h"

namespace ProjectileUtils {
namespace {

/// The elevation at which a shooter's range is reckoned.
constexpr float RangeElevation = 25;
/// How far past its target a shot could reach.
constexpr float RangeMargin = 10;

Vector3 Level(const Vector3& v) { return {v.x, 0, v.z}; }

Vector3 Launch(const Vector3& towards, float radians, float speed) {
    return (Normalized(Level(towards)) * std::cos(radians) + Axis::Up * std::sin(radians)) * speed;
}

// Reckons in a frame that moves with the shooter, where the target drifts by minus
// `relativeVelocity`. The caller's `relativeVelocity` loses its height.
void InternalCalculateMovingTarget(ProjectileData& data) {
    const Vector3 toTarget = Level(data.target - data.fireFrom);
    data.relativeVelocity.y = 0;
    const float d = Length(toTarget);
    const float r = Length(data.relativeVelocity);
    const float s = data.projectileSpeed;
    const float angle = Angle(data.relativeVelocity, toTarget);
    const float c = std::cos((angle > 90 ? 180 - angle : angle) * DegToRad);

    const float q = std::sqrt(s * s + r * r * (c * c - 1));
    // The two roots of one quadratic. When the shot outpaces the drift, the first is negative and
    // the second is taken: d = 100, r = 5, s = 25 and c = 1 give -5, then 2000 / 600 = 3.33
    // seconds.
    data.time = (d * q + r * d * c) / (r * r - s * s);
    if (data.time < 0) data.time = -(d * q - r * d * c) / (r * r - s * s);
    data.target -= data.relativeVelocity * data.time;
}

}  // namespace

Vector3 CalculateVelocityVector(const Vector3& fireFrom, const Vector3& target, float minDistance, float maxDistance,
                                float maxElevation) {
    const float range = CalculateReducedMaxDistance(fireFrom, target, minDistance, maxDistance);
    const float speed = DistanceToVelocity(range, RangeElevation);
    return LimitElevation(CalculateVelocityVectorGivenSpeed(fireFrom, target, speed), maxElevation);
}

Vector3 CalculateVelocityVector(const Vector3& fireFrom, const Vector3& target, float maxDistance, float maxElevation) {
    // With both limits equal, the reduced distance is `maxDistance` for any target, so the speed
    // never varies with range.
    return CalculateVelocityVector(fireFrom, target, maxDistance, maxDistance, maxElevation);
}

float CalculateReducedMaxDistance(const Vector3& fireFrom, const Vector3& target, float minDistance,
                                  float maxDistance) {
    const float distance = Length(Level(target - fireFrom));
    // With limits of 50 and 300, a target at 20 gives 50, one at 100 gives 110, and from 290 on it
    // is 300.
    return distance < maxDistance - RangeMargin ? std::max(distance + RangeMargin, minDistance) : maxDistance;
}

Vector3 CalculateVelocityVectorGivenSpeed(const Vector3& fromPos, const Vector3& toPos, float speed) {
    const Vector3 delta = toPos - fromPos;
    const float g = std::abs(Physics::Gravity().y);
    const float x = Length(Level(delta));
    const float v2 = speed * speed;
    // NaN when the speed cannot reach the point, which the checks below turn into 45 degrees. With
    // gravity 10 and speed 20, a level target 30 away gets 24 degrees rather than 66, and one 50
    // away is out of reach.
    const float root = std::sqrt(v2 * v2 - g * (g * x * x + 2 * delta.y * v2));
    const float steep = (v2 + root) / (g * x);
    const float flat = (v2 - root) / (g * x);
    const bool inReach = !std::isnan(steep) && !std::isnan(flat);
    return Launch(delta, inReach ? std::min(std::atan(steep), std::atan(flat)) : 45 * DegToRad, speed);
}

Vector3 CalculateVelocityVectorGivenTime(const Vector3& fromPos, const Vector3& toPos, float time) {
    return (toPos - fromPos) / time - 0.5f * Physics::Gravity() * time * time / time;
}

Vector3 LimitElevation(const Vector3& velocity, float maxElevation) {
    // Downward shots pass unchanged. A capped shot keeps its speed, so it may no longer come down
    // on its target.
    const float elevation = std::atan2(velocity.y, Length(Level(velocity))) * RadToDeg;
    return elevation > maxElevation ? Launch(velocity, maxElevation * DegToRad, Length(velocity)) : velocity;
}

float DistanceToVelocity(float distance, float launchAngle) {
    return std::sqrt(-Physics::Gravity().y * distance / std::sin(2 * launchAngle * DegToRad));
}

float DistanceToVelocity(const Vector3& from, const Vector3& to, float launchAngle) {
    const float x = Length(Level(to - from));
    const float cos = std::cos(launchAngle * DegToRad);
    const float sin = std::sin(launchAngle * DegToRad);
    // The path's height equation solved for speed. It has no finite answer when the target lies on
    // or above the straight line of launch.
    return std::abs(x * std::sqrt(-Physics::Gravity().y) /
                    (std::sqrt(2.0f) * std::sqrt(cos) * std::sqrt((from.y - to.y) * cos + x * sin)));
}

float DistanceToLaunchAngle(float distance, float launchVelocity) {
    return 0.5f * std::asin(-Physics::Gravity().y * distance / (launchVelocity * launchVelocity)) * RadToDeg;
}

float CalculateVerticalVelocity(float heightDiff, float gravity, float t) {
    return heightDiff / t - 0.5f * gravity * t;
}

Vector3 CalculatePosition(const Vector3& start, const Vector3& velocity, const Vector3& acceleration, float t) {
    return start + velocity * t + 0.5f * acceleration * t * t;
}

Vector3 PredictPosition(const Vector3& position, const Vector3& velocity, float t) {
    return CalculatePosition(position, velocity, Physics::Gravity(), t);
}

float CalculateTime(float initialVelocity, float distance, float acceleration) {
    if (acceleration == 0) return distance / initialVelocity;
    float x0 = 0;
    float x1 = 0;
    SolveQuadratic(0.5f * acceleration, initialVelocity, -distance, x0, x1);
    // The order of the roots depends on the sign of the acceleration, so both are checked. Thrown
    // up at 10 against -10, a body passes 3.75 at 0.5 and 1.5 seconds, and 0.5 is returned.
    if (!(x0 > 0)) return x1;
    return x1 > 0 ? std::min(x0, x1) : x0;
}

void SolveQuadratic(float a, float b, float c, float& x0, float& x1) {
    const float root = std::sqrt(b * b - 4 * a * c);
    x0 = (root - b) / (2 * a);
    x1 = (-b - root) / (2 * a);
}

float CalculateInterceptPoint(const Vector3& source_position, float source_speed, const Vector3& target_position,
                              const Vector3& target_velocity, float, float maxT, Vector3& impact_point) {
    impact_point = target_position;
    const Vector3 fromSource = Level(target_position - source_position);
    const Vector3 drift = Level(target_velocity);
    if (SquaredLength(target_velocity) <= std::numeric_limits<float>::denorm_min())
        return Length(fromSource) / source_speed;

    const float speed = Length(drift);
    // The way left along the body's course to its nearest point to the source, negative once that
    // is behind it. After twice this way it is as far off as now: 100 away and head-on at 20 gives
    // a limit of 10 seconds.
    const float ahead = -Dot(Normalized(drift), fromSource);
    // A body that falls straight down never passes the source, so only `maxT` limits the search for it.
    const float limit = ahead < 0 || speed < MinLength ? maxT : std::min(maxT, 2 * ahead / speed);

    // Whole steps forward until the interceptor would be early, and from there a bisection.
    float t = limit / 2;
    float step = t;
    bool overshot = false;
    for (int round = 0; round < 20; ++round) {
        const float reach = t * source_speed;
        // Positive when the interceptor could have gone farther than the body is by then. At a
        // source speed of 30, that head-on case tries 5, 2.5, 1.25, 1.875 and 2.1875, closing in
        // on 2.
        const float spare = reach * reach - SquaredLength(fromSource + drift * t);
        if (spare > 0) {
            if (step <= 0.001f || spare < 0.01f) break;
            overshot = true;
            step /= 2;
            t -= step;
        } else {
            if (t >= limit) return 0;
            if (overshot) step /= 2;
            t += step;
        }
    }
    impact_point = PredictPosition(target_position, target_velocity, t);
    return t;
}

float CalculateInterceptPoint_old(const Vector3& source_position, float source_speed, const Vector3& target_position,
                                  const Vector3& target_velocity, float minT, float maxT, Vector3& impact_point) {
    const Vector3 toTarget = Level(target_position - source_position);
    const Vector3 drift = Level(target_velocity);
    const float closing = Dot(Normalized(toTarget), drift) + source_speed + Length(drift);
    // The clamp means that this gives a time within the limits even where
    // `CalculateInterceptPoint` would give up with 0.
    const float t = Clamp(Length(toTarget) / closing, minT, maxT);
    impact_point = PredictPosition(target_position, target_velocity, t);
    return t;
}

Vector3 CalculateMovingTarget(ProjectileData& data) {
    // Without drag the horizontal speed is constant, so the levelled velocity is all that the lead
    // needs. It belongs to the old aim point and is not worked out again for the returned one.
    data.velocity = Level(CalculateVelocityVector(data.fireFrom, data.target, data.maxDistance, data.maxElevation));
    data.projectileSpeed = Length(data.velocity);
    InternalCalculateMovingTarget(data);
    return data.target;
}

Vector3 CalculateGroundTarget(ProjectileData& data) {
    data.velocity = CalculateVelocityVector(data.fireFrom, data.target, data.maxDistance, data.maxElevation);
    const float g = std::abs(Physics::Gravity().y);
    const float rising = data.velocity.y / g;
    // The height at the top of the arc, from which the fall to 0 is timed. From height 15, rising
    // at 10 under gravity 10, it climbs 1 second to 20 and falls for 2, so the flight takes 3.
    const float apex = data.fireFrom.y + data.velocity.y * rising / 2;
    data.time = rising + std::sqrt(apex / (g / 2));
    data.target = Level(data.fireFrom + data.velocity * data.time);
    return data.target;
}

}  // namespace ProjectileUtils
