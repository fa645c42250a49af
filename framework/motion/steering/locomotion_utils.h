#pragma once

#include "framework/motion/steering/locomotion.h"

/// Steers an agent as a vessel goes: only along its bow, changing its speed and its heading at limited rates.
namespace LocomotionUtils {

/// One step towards the desired destination.
void MoveTo(ILocomotionAgent& agent, LocomotionData& data, float dt);

/// The fastest that it can go and still swing onto the destination.
float CalculateMaxSpeed(const Vector3& currentDirection, const Vector3& from, const Vector3& dest,
                        const ILocomotionSettings& settings);
/// What reaches the desired speed exactly at the end of the distance, if the settings allow that much.
float CalculateAcceleration(float currentSpeed, float desiredSpeed, float distance,
                            const ILocomotionSettings& settings);
float CalculateAcceleration(float currentSpeed, float desiredSpeed, const Vector3& futurePosition,
                            const LocomotionData& data);
/// At the full rate.
float CalculateAccelerationDistance(float currentSpeed, float desiredSpeed, const ILocomotionSettings& settings);
float CalculateSpeed(float currentSpeed, float desiredSpeed, float distance, const ILocomotionSettings& settings,
                     float dt);
/// At the full rate.
float CalculateSpeed(float currentSpeed, float desiredSpeed, const ILocomotionSettings& settings, float dt);
float CalculateDecelerationDistance(const LocomotionData& data);
float CalculateDecelerationDistance(float speed, const ILocomotionSettings& settings);
float CalculateDecelerationDistance(float speed, float decel);

// Angular velocities are an axis, in the frame of the first rotation, times degrees per second.

void UpdateRotation(ILocomotionAgent& agent, const Vector3& desiredDirection, LocomotionData& data, float dt);
Quaternion SmoothRotation(const Quaternion& from, const Quaternion& dest, Vector3& velocity, float maxSpeed,
                          float acceleration, float dt);
Vector3 CalculateAngularVelocity(const Quaternion& current, const Quaternion& desired, float maxSpeed,
                                 float acceleration, float dt);
Vector3 CalculateAngularAcceleration(const Vector3& currentVelocity, const Vector3& desiredVelocity, float acceleration,
                                     float dt);

/// Turning about one axis only. Stores and gives the new rate.
float SmoothMove(const Quaternion& current, const Quaternion& desired, float& angularVelocity, float maxSpeed,
                 float accel, const Vector3& up, float dt);
/// It comes to a stand before it reverses.
float UpdateVelocity(float currentVelocity, float desiredVelocity, float accel, float decel, float dt);

}  // namespace LocomotionUtils
