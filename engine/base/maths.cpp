/*
 * Implements the maths of scalars, vectors, angles and rotations: steps and springs towards a
 * target, smooth noise, and conversions between quaternions, Euler angles and axes. The templates
 * at the top hold logic that the overloads for different types share. Public angles are in
 * degrees, and the functions that move an angle go through DeltaAngle, the shorter signed turn. A
 * vector shorter than MinLength counts as having no direction, and the functions that need one
 * then return a fallback.
 */
#include "engine/base/maths.h"

#include <algorithm>
#include <cstdint>

namespace Engine {
namespace {

template <class V>
V NormalizedOrZero(const V& v) {
    const float length = glm::length(v);
    return length >= MinLength ? v / length : V(0);
}

template <class V>
V Limited(const V& v, float maxLength) {
    const float length = glm::length(v);
    return length > maxLength && length > 0 ? v / length * maxLength : v;
}

// Returns the target itself once it is within maxStep, so a caller can compare for equality. The
// test for zero distance guards the division when maxStep is negative.
template <class V>
V StepTowards(const V& current, const V& target, float maxStep) {
    const float distance = glm::length(target - current);
    return distance <= maxStep || distance == 0 ? target : current + (target - current) / distance * maxStep;
}

template <class V>
V Spring(const V& current, const V& target, V& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    if (deltaTime <= 0) return current;
    smoothTime = std::max(smoothTime, 1e-4f);
    const float frequency = 2 / smoothTime;
    // The spring's decay over the step, exp(-x), by a cubic that stays close to it for the steps of a frame.
    const float x = frequency * deltaTime;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    // The spring is pulled by a point at most maxSpeed * smoothTime away; trailing a moving point
    // by that much, it settles at maxSpeed.
    const V offset = Limited(current - target, maxSpeed * smoothTime);
    const V drift = (velocity + frequency * offset) * deltaTime;
    const V next = current - offset + (offset + drift) * decay;
    velocity = (velocity - frequency * drift) * decay;
    // A positive product means that next has passed the target. The step then ends on the target,
    // and the velocity is cleared so that the following one does not carry on beyond it.
    if (glm::dot(target - current, next - target) <= 0) return next;
    velocity = V(0);
    return target;
}

Vector3 AnyPerpendicular(const Vector3& direction) {
    // Up where it can be, so that a half turn on level ground stays level.
    const Vector3 seed = std::abs(direction.y) < 0.9f ? Axis::Up : Axis::Right;
    // The direction has length 1 here. A seed nearly along it would leave almost nothing after the
    // projection.
    return Normalized(ProjectOnPlane(seed, direction));
}

/// The axis of the shortest turn between two unit vectors.
Vector3 TurningAxis(const Vector3& from, const Vector3& to) {
    const Vector3 axis = Cross(from, to);
    // This is the sine of the angle, near zero for equal and for opposite vectors alike; a
    // perpendicular axis then serves for both.
    const float length = Length(axis);
    return length > 1e-6f ? axis / length : AnyPerpendicular(from);
}

/// The height at (dx, dy) of a slope that is chosen at random, once and for all, for the lattice point (x, y).
float LatticeSlope(int x, int y, float dx, float dy) {
    // Unsigned arithmetic wraps, so negative coordinates work too. Without the + 1, the point (0,
    // 0) would stay zero through the steps below.
    std::uint32_t hash = static_cast<std::uint32_t>(x) * 0x9E3779B1u + static_cast<std::uint32_t>(y) * 0x85EBCA77u + 1;
    hash = (hash ^ (hash >> 15)) * 0x2C1B3C6Du;
    hash = (hash ^ (hash >> 13)) * 0x297A2D39u;
    const float angle = static_cast<float>(hash >> 16) * (2 * Pi / 65536);
    return std::cos(angle) * dx + std::sin(angle) * dy;
}

// Goes from 0 to 1 with no slope or curvature at either end, so neighbouring noise cells join
// smoothly.
float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

}  // namespace

bool Approximately(float a, float b) {
    // Equal infinities must pass here, since their difference is NaN. The tolerance below is
    // relative, so zero is close only to itself.
    if (a == b) return true;
    return std::abs(a - b) < 1e-6f * std::max(std::abs(a), std::abs(b));
}

// Under the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
float Round(float value) { return std::nearbyint(value); }

int ToInt(double value) {
    using Limits = std::numeric_limits<int>;
    // Casting NaN or a number out of range would be undefined, so both are caught first. A float
    // could not hold the greatest int exactly, hence the double.
    return std::isnan(value) ? 0 : static_cast<int>(Clamp(value, Limits::min(), Limits::max()));
}

int RoundToInt(float value) { return ToInt(Round(value)); }
int FloorToInt(float value) { return ToInt(std::floor(value)); }
int CeilToInt(float value) { return ToInt(std::ceil(value)); }

float InverseLerp(float from, float to, float value) { return from == to ? 0 : Clamp01((value - from) / (to - from)); }

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    return LerpUnclamped(from, to, t * t * (3 - 2 * t));
}

float MoveTowards(float current, float target, float maxStep) {
    return std::abs(target - current) <= maxStep ? target : current + Sign(target - current) * maxStep;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    return Spring(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

float Repeat(float value, float length) {
    if (length <= 0) return 0;
    // The rest keeps the sign of value: -30 over 360 leaves -30, which the next line makes 330.
    float rest = std::fmod(value, length);
    if (rest < 0) rest += length;
    // A tiny negative rest rounds up to the length itself.
    return rest >= length || rest == 0 ? 0 : rest;
}

// For value 7 and length 5, Repeat gives 7 and the result is 5 - |7 - 5| = 3, on the way back
// down.
float PingPong(float value, float length) { return length - std::abs(Repeat(value, 2 * length) - length); }

float PerlinNoise(float x, float y) {
    const float dx = x - std::floor(x);
    const float dy = y - std::floor(y);
    // The remainder keeps huge coordinates within int, with room for the + 1 below.
    const int column = FloorToInt(std::fmod(std::floor(x), 1e9f));
    const int row = FloorToInt(std::fmod(std::floor(y), 1e9f));
    const float low = Lerp(LatticeSlope(column, row, dx, dy), LatticeSlope(column + 1, row, dx - 1, dy), Fade(dx));
    const float high =
        Lerp(LatticeSlope(column, row + 1, dx, dy - 1), LatticeSlope(column + 1, row + 1, dx - 1, dy - 1), Fade(dx));
    // Blended slopes of unit gradients stay within sqrt(0.5) of zero, so this factor brings them
    // within 0.5. At a lattice point the slope is 0 and the noise 0.5.
    return Clamp01(0.5f + Lerp(low, high, Fade(dy)) * std::sqrt(0.5f));
}

float DeltaAngle(float from, float to) {
    // From 350 to 10 the difference of -340 becomes 20. A half turn can come out with either sign,
    // and the next line settles on 180.
    const float turn = std::remainder(to - from, 360.0f);
    return turn == -180 ? 180 : turn;
}

float LerpAngle(float from, float to, float t) { return from + DeltaAngle(from, to) * Clamp01(t); }

float MoveTowardsAngle(float current, float target, float maxStep) {
    const float turn = DeltaAngle(current, target);
    return std::abs(turn) <= maxStep ? target : current + Sign(turn) * maxStep;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    // From 350 to 10 the spring heads for 370, so the result can leave the range from 0 to 360.
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, deltaTime, maxSpeed);
}

bool Approximately(const Vector3& a, const Vector3& b) { return Distance(a, b) < MinLength; }
Vector2 Normalized(const Vector2& v) { return NormalizedOrZero(v); }
Vector3 Normalized(const Vector3& v) { return NormalizedOrZero(v); }
Vector2 ClampLength(const Vector2& v, float maxLength) { return Limited(v, maxLength); }
Vector3 ClampLength(const Vector3& v, float maxLength) { return Limited(v, maxLength); }

float Angle(const Vector2& a, const Vector2& b) { return Angle(Vector3(a, 0), Vector3(b, 0)); }

float Angle(const Vector3& a, const Vector3& b) {
    if (Length(a) < MinLength || Length(b) < MinLength) return 90;
    const glm::dvec3 from(a), to(b);
    // The arc tangent stays accurate near 0 and 180 degrees, where an arc cosine loses digits, and
    // needs no unit vectors.
    return static_cast<float>(glm::degrees(std::atan2(glm::length(glm::cross(from, to)), glm::dot(from, to))));
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    return Angle(from, to) * Sign(Dot(axis, Cross(from, to)));
}

Vector3 Project(const Vector3& v, const Vector3& onto) {
    const Vector3 direction = Normalized(onto);
    return direction * Dot(v, direction);
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal) { return v - Project(v, normal); }
Vector3 Reflect(const Vector3& v, const Vector3& normal) { return v - 2.0f * Project(v, normal); }

Vector3 Slerp(const Vector3& from, const Vector3& to, float t) {
    if (Length(from) < MinLength || Length(to) < MinLength) return Lerp(from, to, t);
    // Direction and length are blended apart: halfway from (2, 0, 0) to (0, 4, 0) lies at 45
    // degrees with length 3.
    return RotateTowards(Normalized(from), to, Angle(from, to) * Clamp01(t)) * Lerp(Length(from), Length(to), t);
}

Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxStep) {
    return StepTowards(current, target, maxStep);
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxStep) {
    return StepTowards(current, target, maxStep);
}

// The result keeps the length of current; only the direction of target counts.
Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxDegrees) {
    if (Length(current) < MinLength || Length(target) < MinLength) return current;
    if (Angle(current, target) <= maxDegrees) return Normalized(target) * Length(current);
    return AngleAxis(maxDegrees, TurningAxis(Normalized(current), Normalized(target))) * current;
}

Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity, float smoothTime, float deltaTime,
                   float maxSpeed) {
    return Spring(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed) {
    return Spring(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

Quaternion Euler(const Vector3& angles) {
    // The rightmost turn acts first: z, then x, then y. EulerAngles relies on this order.
    return AngleAxis(angles.y, Axis::Up) * AngleAxis(angles.x, Axis::Right) * AngleAxis(angles.z, Axis::Forward);
}

Vector3 EulerAngles(const Quaternion& rotation) {
    const glm::dmat3 axes = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
    const glm::dvec3 &right = axes[0], &up = axes[1], &forward = axes[2];
    const double level = std::hypot(forward.x, forward.z);
    glm::dvec3 angles(std::atan2(-forward.y, level), std::atan2(forward.x, forward.z), std::atan2(right.y, up.y));
    // Looking straight up or down, y and z turn about one axis; y takes all of it.
    if (level < 1e-5) angles = {angles.x, std::atan2(-right.z, right.x), 0};
    const Vector3 degrees(glm::degrees(angles));
    return {Repeat(degrees.x, 360), Repeat(degrees.y, 360), Repeat(degrees.z, 360)};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    if (Length(axis) < MinLength) return {};
    const double half = glm::radians(static_cast<double>(degrees)) / 2;
    return {static_cast<float>(std::cos(half)), Normalized(axis) * static_cast<float>(std::sin(half))};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 z = Normalized(forward);
    if (z == Vector3(0)) return {};
    const Vector3 x = Normalized(Cross(Normalized(up), z));
    // Forward runs along up, or up is too short, so nothing fixes the roll and the shortest turn
    // is taken.
    if (x == Vector3(0)) return FromToRotation(Axis::Forward, z);
    return glm::normalize(glm::quat_cast(glm::mat3(x, Cross(z, x), z)));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    if (Length(from) < MinLength || Length(to) < MinLength) return {};
    return AngleAxis(Angle(from, to), TurningAxis(Normalized(from), Normalized(to)));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    const glm::dquat turn = glm::conjugate(glm::dquat(a)) * glm::dquat(b);
    const double sine = glm::length(glm::dvec3(turn.x, turn.y, turn.z));
    // A quaternion and its negative are the same rotation, so the sign of w is dropped, which
    // keeps the angle at 180 or less.
    return static_cast<float>(glm::degrees(2 * std::atan2(sine, std::abs(turn.w))));
}

Quaternion Lerp(const Quaternion& from, const Quaternion& to, float t) {
    t = Clamp01(t);
    // The sign turns `to` round when the two point apart, so that the blend takes the shorter way.
    return glm::normalize(from * (1 - t) + to * (t * Sign(glm::dot(from, to))));
}

Quaternion Slerp(const Quaternion& from, const Quaternion& to, float t) {
    return Quaternion(glm::normalize(glm::slerp(glm::dquat(from), glm::dquat(to), static_cast<double>(Clamp01(t)))));
}

Quaternion RotateTowards(const Quaternion& current, const Quaternion& target, float maxDegrees) {
    const float angle = Angle(current, target);
    // A negative maxDegrees is clamped to 0 in Slerp and leaves the rotation where it is, whereas
    // the vector version turns away.
    return angle <= maxDegrees || angle == 0 ? target : Slerp(current, target, maxDegrees / angle);
}

Matrix4 Compose(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    // Scaling the turned axes means that a point is scaled along its own axes first, then turned,
    // then moved.
    return {Vector4(axes[0] * scale.x, 0), Vector4(axes[1] * scale.y, 0), Vector4(axes[2] * scale.z, 0),
            Vector4(position, 1)};
}

}  // namespace Engine
