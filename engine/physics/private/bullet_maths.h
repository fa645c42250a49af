#pragma once

#include <LinearMath/btTransform.h>

#include "engine/base/geometry.h"

// Nothing in rigid-body dynamics depends on handedness, so values cross as they are.

namespace Engine {

inline btVector3 ToBullet(const Vector3& v) { return {v.x, v.y, v.z}; }
inline btTransform ToBullet(const Vector3& position, const Quaternion& q) {
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), ToBullet(position));
}
inline Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion FromBullet(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

inline bool IsFinite(const Vector3& v) { return std::isfinite(v.x + v.y + v.z); }

}  // namespace Engine
