/*
 * Steers an agent one frame at a time. A step measures how far off the bow the destination lies,
 * picks a speed that such a turn allows, accelerates towards it, turns the agent, and only then
 * rebuilds the velocity along the new bow and moves it. Speed and turning rate carry over in
 * `LocomotionData`, so each agent needs its own, kept between frames.
 */
#include "framework/motion/steering/locomotion_utils.h"

#include "framework/core/maths/integration.h"

namespace LocomotionUtils {
namespace {

// The two thresholds apply in different states: a moving agent is held to what its turn allows,
// while a standing one stays put, turning on the spot, until the destination is within the start
// threshold.
float SpeedCap(const ILocomotionAgent& agent, const LocomotionData& data, float bearing) {
    const ILocomotionSettings& settings = *data.Settings;
    if (bearing >= settings.StopAngleThreshold()) return 0;
    if (data.CurrentSpeed > 0)
        return CalculateMaxSpeed(agent.forward(), agent.position(), data.DesiredDestination, settings);
    return bearing <= settings.StartAngleThreshold() ? settings.MaxSpeed() : 0;
}

}  // namespace

void MoveTo(ILocomotionAgent& agent, LocomotionData& data, float dt) {
    const ILocomotionSettings& settings = *data.Settings;
    const Vector3 toDest = data.DesiredDestination - agent.position();
    const float bearing = Angle(toDest, agent.forward());
    const bool mustStop = bearing >= settings.StopAngleThreshold();

    // The speed is read back from `Velocity`, so a change made only to `CurrentSpeed` between
    // frames is lost. `SpeedCap` relies on the fresh value.
    data.CurrentSpeed = Length(data.Velocity);
    const float target = data.FinalDestination ? 0 : std::min(SpeedCap(agent, data, bearing), data.DesiredSpeed);
    // Braking so as to arrive would never bring it to a stand while it is sailing away.
    const float acceleration = mustStop && data.CurrentSpeed > 0
                                   ? -settings.Deceleration()
                                   : CalculateAcceleration(data.CurrentSpeed, target, Length(toDest), settings);
    data.CurrentSpeed += acceleration * dt;

    // An agent that must stop holds its heading until it has lost its speed, and then turns at the
    // standing rate.
    if (!mustStop || data.CurrentSpeed <= 0) UpdateRotation(agent, toDest, data, dt);
    data.Velocity = agent.forward() * data.CurrentSpeed;
    agent.SetPosition(agent.position() + data.Velocity * dt);
}

float CalculateMaxSpeed(const Vector3& currentDirection, const Vector3& from, const Vector3& dest,
                        const ILocomotionSettings& settings) {
    const Vector3 toDest = dest - from;
    const float bearing = Angle(toDest, currentDirection);
    // Nearly straight ahead needs no turn, and an angle of 0 would make the radius below divide by
    // a cosine of about zero.
    if (bearing < 1) return settings.MaxSpeed();
    if (bearing >= 90) return settings.MinSpeed();

    // The arc that leaves along the bow and ends at the destination, or for a wide turn that of its first 45 degrees.
    constexpr float Cos45 = 0.70710677f;
    const float angle = std::min(bearing, 45.0f);
    const float chord = bearing > 45 ? Dot(currentDirection, toDest) / Cos45 : Length(toDest);
    const float base = (90 - angle) * DegToRad;
    // The bow is a tangent of the arc, so the arc spans twice the bearing. For 30 degrees, 10
    // units away and a turn speed of 30, the radius is 9.5, the arc 9.95 and the turn 2 seconds,
    // which allows about 5 units per second. The 0.95 tightens the arc a little and so lowers the
    // speed.
    const float radius = chord * 0.95f * 0.5f / std::cos(base);
    const float arc = radius * (Pi - 2 * base);
    const float turnTime = 2 * angle / settings.MovingTurnSpeed();
    return std::min(settings.MaxSpeed(), std::max(arc / turnTime, settings.MinSpeed()));
}

float CalculateAcceleration(float currentSpeed, float desiredSpeed, float distance,
                            const ILocomotionSettings& settings) {
    const float change = desiredSpeed - currentSpeed;
    // Too short a distance gets the full rate, and a longer one a gentler change spread over all
    // of it. Slowing from 10 to 0 at a deceleration of 10 needs 5 units; with 25 to go it takes 5
    // seconds at -2.
    if (CalculateAccelerationDistance(currentSpeed, desiredSpeed, settings) >= distance) {
        return change > 0 ? settings.Acceleration() : -settings.Deceleration();
    }
    const float time = 2 * distance / (currentSpeed + desiredSpeed);
    return time > 0 ? change / time : 0;
}

float CalculateAcceleration(float currentSpeed, float desiredSpeed, const Vector3& futurePosition,
                            const LocomotionData& data) {
    return CalculateAcceleration(currentSpeed, desiredSpeed, Distance(futurePosition, data.Agent->position()),
                                 *data.Settings);
}

float CalculateAccelerationDistance(float currentSpeed, float desiredSpeed, const ILocomotionSettings& settings) {
    const float change = desiredSpeed - currentSpeed;
    const float rate = change > 0 ? settings.Acceleration() : settings.Deceleration();
    return (currentSpeed + desiredSpeed) * 0.5f * std::abs(change / rate);
}

float CalculateSpeed(float currentSpeed, float desiredSpeed, float distance, const ILocomotionSettings& settings,
                     float dt) {
    return currentSpeed + CalculateAcceleration(currentSpeed, desiredSpeed, distance, settings) * dt;
}

float CalculateSpeed(float currentSpeed, float desiredSpeed, const ILocomotionSettings& settings, float dt) {
    return currentSpeed +
           Clamp(desiredSpeed - currentSpeed, -settings.Deceleration() * dt, settings.Acceleration() * dt);
}

float CalculateDecelerationDistance(const LocomotionData& data) {
    return CalculateDecelerationDistance(Length(data.Velocity), *data.Settings);
}

float CalculateDecelerationDistance(float speed, const ILocomotionSettings& settings) {
    return CalculateDecelerationDistance(speed, settings.Deceleration());
}

float CalculateDecelerationDistance(float speed, float decel) { return speed / decel * speed * 0.5f; }

void UpdateRotation(ILocomotionAgent& agent, const Vector3& desiredDirection, LocomotionData& data, float dt) {
    const ILocomotionSettings& settings = *data.Settings;
    const float turnSpeed = data.CurrentSpeed > 0 ? settings.MovingTurnSpeed() : settings.StandingTurnSpeed();
    agent.SetRotation(SmoothRotation(agent.rotation(), LookRotation(desiredDirection), data.AngularVelocity, turnSpeed,
                                     settings.TurnSmoothing(), dt));
}

Quaternion SmoothRotation(const Quaternion& from, const Quaternion& dest, Vector3& velocity, float maxSpeed,
                          float acceleration, float dt) {
    // A zero step would divide by zero in `CalculateAngularAcceleration`, which has no check of
    // its own.
    if (dt <= 0) return from;
    const Vector3 wanted = CalculateAngularVelocity(from, dest, maxSpeed, acceleration, dt);
    velocity += CalculateAngularAcceleration(velocity, wanted, acceleration, dt) * dt;
    return Integration::Rotate(from, velocity, dt);
}

Vector3 CalculateAngularVelocity(const Quaternion& current, const Quaternion& desired, float maxSpeed,
                                 float acceleration, float dt) {
    if (dt <= 0) return {};
    const Quaternion delta = Inverse(current) * desired;
    const Vector3 scaledAxis(delta.x, delta.y, delta.z);
    const float halfAngle = DeltaAngle(0, 2 * std::atan2(Length(scaledAxis), delta.w) * RadToDeg) * 0.5f;
    // For a tiny angle the axis has almost no length to divide by, so any unit axis serves.
    const Vector3 axis = std::abs(halfAngle) > 0.001f ? scaledAxis / Length(scaledAxis) : Axis::Up;
    // The rate from which half of the remaining angle is enough to stop, so the turn eases off
    // before the wanted heading. At 90 degrees off and an acceleration of 5 it is sqrt(45 * 2 *
    // 5), about 21 degrees per second.
    const float speed = Sign(halfAngle) * std::sqrt(std::abs(halfAngle) * 2 * acceleration);
    return axis * Clamp(speed, -maxSpeed, maxSpeed);
}

Vector3 CalculateAngularAcceleration(const Vector3& currentVelocity, const Vector3& desiredVelocity, float acceleration,
                                     float dt) {
    // Limits the length of the whole vector, not each axis by itself.
    return ClampLength((desiredVelocity - currentVelocity) / dt, acceleration);
}

float SmoothMove(const Quaternion& current, const Quaternion& desired, float& angularVelocity, float maxSpeed,
                 float accel, const Vector3& up, float dt) {
    const float angle = SignedAngle(current * Axis::Forward, desired * Axis::Forward, up);
    // Starts braking once stopping would take more than the angle left: at 20 degrees per second
    // and a rate of 5, that is below 40 degrees. The caller has to apply the returned rate, as
    // nothing is rotated here.
    const bool mustBrake = std::abs(CalculateDecelerationDistance(angularVelocity, accel)) > std::abs(angle);
    angularVelocity = UpdateVelocity(angularVelocity, mustBrake ? 0 : Sign(angle) * maxSpeed, accel, accel, dt);
    return angularVelocity;
}

float UpdateVelocity(float currentVelocity, float desiredVelocity, float accel, float decel, float dt) {
    // `decel` applies only when the signs are opposite, and that step ends at 0 at the furthest.
    // Slowing down without a reversal, even to 0, uses `accel`.
    if (currentVelocity * desiredVelocity < 0) return MoveTowards(currentVelocity, 0, decel * dt);
    return MoveTowards(currentVelocity, desiredVelocity, accel * dt);
}

}  // namespace LocomotionUtils
