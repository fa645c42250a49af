#pragma once

#include <cmath>
#include <limits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Space is left-handed: x right, y up, z forward, and a positive turn about y takes z to x. Angles are in degrees.
// Use these functions rather than glm's own: they clamp, and they give a finite answer for a vector of no length.

namespace Engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
/// `a * b` applies `b` first; `rotation * vector` turns the vector. Made without arguments it is the identity.
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

inline constexpr float Pi = 3.14159265358979f;
inline constexpr float DegToRad = Pi / 180;
inline constexpr float RadToDeg = 180 / Pi;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
/// A vector shorter than this has no direction.
inline constexpr float MinLength = 1e-5f;

namespace Axis {
inline constexpr Vector3 Right{1, 0, 0};
inline constexpr Vector3 Left{-1, 0, 0};
inline constexpr Vector3 Up{0, 1, 0};
inline constexpr Vector3 Down{0, -1, 0};
inline constexpr Vector3 Forward{0, 0, 1};
inline constexpr Vector3 Back{0, 0, -1};
}  // namespace Axis

// Numbers

/// Unlike `std::clamp` it allows `low > high` (the test against `low` comes first). NaN passes through.
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> low, std::type_identity_t<T> high) {
    return value < low ? low : value > high ? high : value;
}
constexpr float Clamp01(float value) { return Clamp(value, 0, 1); }
/// The whole number toward zero from `value`, stopping at the ends of the `int` range; 0 for NaN. A cast of a float
/// outside that range has no defined result.
constexpr int SaturatedInt(double value) {
    if (!(value == value)) return 0;
    return static_cast<int>(Clamp(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
/// `a` + `b`, stopping at the ends of the `int` range.
constexpr int SaturatingAdd(int a, int b) { return SaturatedInt(static_cast<double>(a) + b); }
/// 1 for zero.
constexpr float Sign(float value) { return value >= 0 ? 1.0f : -1.0f; }
bool Approximately(float a, float b);

/// Halves go to the even neighbour.
float Round(float value);
/// Truncates. NaN gives 0, and a value out of range the nearest limit. The other three share those rules.
int ToInt(double value);
int RoundToInt(float value);
int FloorToInt(float value);
int CeilToInt(float value);

template <class T>
constexpr T LerpUnclamped(const T& from, const T& to, float t) {
    return from + (to - from) * t;
}
constexpr float Lerp(float from, float to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }
/// Where `value` lies between the two, clamped to 0..1; 0 when they are equal.
float InverseLerp(float from, float to, float value);
float SmoothStep(float from, float to, float t);
float MoveTowards(float current, float target, float maxStep);
/// A critically damped spring that never overshoots. A step of 0 changes nothing.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = Infinity);
/// Wraps into [0, length).
float Repeat(float value, float length);
float PingPong(float value, float length);
/// Smooth noise in 0..1 that varies about once per unit.
float PerlinNoise(float x, float y);

// Angles

/// The shortest turn from one to the other, in (-180, 180].
float DeltaAngle(float from, float to);
float LerpAngle(float from, float to, float t);
float MoveTowardsAngle(float current, float target, float maxStep);
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed = Infinity);

// Vectors

inline float Dot(const Vector2& a, const Vector2& b) { return glm::dot(a, b); }
inline float Dot(const Vector3& a, const Vector3& b) { return glm::dot(a, b); }
inline Vector3 Cross(const Vector3& a, const Vector3& b) { return glm::cross(a, b); }
inline float Length(const Vector2& v) { return glm::length(v); }
inline float Length(const Vector3& v) { return glm::length(v); }
inline float SquaredLength(const Vector2& v) { return Dot(v, v); }
inline float SquaredLength(const Vector3& v) { return Dot(v, v); }
inline float Distance(const Vector2& a, const Vector2& b) { return Length(a - b); }
inline float Distance(const Vector3& a, const Vector3& b) { return Length(a - b); }
inline Vector2 Lerp(const Vector2& from, const Vector2& to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }
inline Vector3 Lerp(const Vector3& from, const Vector3& to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }
inline Vector4 Lerp(const Vector4& from, const Vector4& to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }

/// Closer together than `MinLength`.
bool Approximately(const Vector3& a, const Vector3& b);
/// Zero for a vector without direction.
Vector2 Normalized(const Vector2& v);
Vector3 Normalized(const Vector3& v);
Vector2 ClampLength(const Vector2& v, float maxLength);
Vector3 ClampLength(const Vector3& v, float maxLength);
/// 0 to 180; 90 when either has no direction.
float Angle(const Vector2& a, const Vector2& b);
float Angle(const Vector3& a, const Vector3& b);
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
Vector3 Project(const Vector3& v, const Vector3& onto);
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal);
Vector3 Reflect(const Vector3& v, const Vector3& normal);
/// Turns the direction and interpolates the length.
Vector3 Slerp(const Vector3& from, const Vector3& to, float t);
Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxStep);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxStep);
/// Turns `current` towards the direction of `target`, keeping its length.
Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxDegrees);
Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity, float smoothTime, float deltaTime,
                   float maxSpeed = Infinity);
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed = Infinity);

// Rotations

/// Turns about z, then x, then y.
Quaternion Euler(const Vector3& angles);
inline Quaternion Euler(float x, float y, float z) { return Euler(Vector3(x, y, z)); }
/// The inverse of `Euler`, each angle in [0, 360).
Vector3 EulerAngles(const Quaternion& rotation);
Quaternion AngleAxis(float degrees, const Vector3& axis);
/// Faces `forward` with its top as near to `up` as it can be. The identity when `forward` has no direction.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Axis::Up);
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
inline Quaternion Inverse(const Quaternion& rotation) { return glm::conjugate(rotation); }
/// 0 to 180, and exact enough to tell hundredths of a degree apart.
float Angle(const Quaternion& a, const Quaternion& b);
/// Both take the short way round.
Quaternion Lerp(const Quaternion& from, const Quaternion& to, float t);
Quaternion Slerp(const Quaternion& from, const Quaternion& to, float t);
Quaternion RotateTowards(const Quaternion& current, const Quaternion& target, float maxDegrees);

// Matrices

/// Scales, then rotates, then moves.
Matrix4 Compose(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
inline Vector3 MultiplyPoint(const Matrix4& m, const Vector3& point) { return m * Vector4(point, 1); }
inline Vector3 MultiplyVector(const Matrix4& m, const Vector3& vector) { return m * Vector4(vector, 0); }

}  // namespace Engine
