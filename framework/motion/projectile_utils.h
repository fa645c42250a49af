#pragma once

#include "engine/core.h"

/// The ballistics of every shot, under the physics' gravity and without drag. The sea is at height 0, angles are in
/// degrees, and distances are horizontal. Input that has no answer gives NaN or infinity unless it says otherwise.
namespace ProjectileUtils {

/// The question and the answer of `CalculateMovingTarget` and `CalculateGroundTarget`.
struct ProjectileData {
    Vector3 fireFrom;
    /// The shooter's velocity less the target's.
    Vector3 relativeVelocity;
    /// The aim point, which the answer replaces.
    Vector3 target;
    float maxDistance = 0;
    float maxElevation = 0;

    Vector3 velocity;
    float projectileSpeed = 0;
    /// Seconds of flight.
    float time = 0;
};

/// The launch of a shooter whose speed is just enough, at 25 degrees, for a little more than the target's distance
/// within its limits.
Vector3 CalculateVelocityVector(const Vector3& fireFrom, const Vector3& target, float minDistance, float maxDistance,
                                float maxElevation);
/// The same for one that always fires at full speed.
Vector3 CalculateVelocityVector(const Vector3& fireFrom, const Vector3& target, float maxDistance, float maxElevation);
float CalculateReducedMaxDistance(const Vector3& fireFrom, const Vector3& target, float minDistance, float maxDistance);

/// The flatter of the two arcs, or 45 degrees when the target is out of reach.
Vector3 CalculateVelocityVectorGivenSpeed(const Vector3& fromPos, const Vector3& toPos, float speed);
Vector3 CalculateVelocityVectorGivenTime(const Vector3& fromPos, const Vector3& toPos, float time);
/// Keeps the speed and the heading.
Vector3 LimitElevation(const Vector3& velocity, float maxElevation);

/// The launch speed that covers a distance on level ground.
float DistanceToVelocity(float distance, float launchAngle = 45);
float DistanceToVelocity(const Vector3& from, const Vector3& to, float launchAngle);
/// The lower elevation that covers a distance on level ground.
float DistanceToLaunchAngle(float distance, float launchVelocity);
/// `gravity` has its sign.
float CalculateVerticalVelocity(float heightDiff, float gravity, float t);

Vector3 CalculatePosition(const Vector3& start, const Vector3& velocity, const Vector3& acceleration, float t);
Vector3 PredictPosition(const Vector3& position, const Vector3& velocity, float t);
/// The first time after 0 at which the distance is covered.
float CalculateTime(float initialVelocity, float distance, float acceleration);
void SolveQuadratic(float a, float b, float c, float& x0, float& x1);

/// When something of that horizontal speed can meet a body in free flight, and where. Gives 0, and the body's present
/// position, when it cannot in time.
float CalculateInterceptPoint(const Vector3& source_position, float source_speed, const Vector3& target_position,
                              const Vector3& target_velocity, float minT, float maxT, Vector3& impact_point);
/// A rougher estimate of the same, in closed form.
float CalculateInterceptPoint_old(const Vector3& source_position, float source_speed, const Vector3& target_position,
                                  const Vector3& target_velocity, float minT, float maxT, Vector3& impact_point);

/// Where to aim so that a shot which takes on the shooter's velocity lands near where the target will be. It takes the
/// two to be closing even when they are parting, so it leads a parting target a little short.
Vector3 CalculateMovingTarget(ProjectileData& data);
/// Where a shot at the target meets the sea.
Vector3 CalculateGroundTarget(ProjectileData& data);

}  // namespace ProjectileUtils
