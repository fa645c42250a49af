#pragma once

// Physics in one include: bodies, colliders, contact reports and queries.

#include <optional>
#include <vector>

#include "engine/assets/layers.h"
#include "engine/physics/contact_listener.h"
#include "engine/physics/rigidbody.h"

/// Queries see every enabled collider on the mask's layers, triggers too, where its transform is now. A cast ignores a
/// collider that it starts in, and gives its hits nearest first.
namespace Engine::Physics {

Vector3 Gravity();

std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, LayerMask mask = LayerMask::All());
std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, LayerMask mask = LayerMask::All());
std::vector<RaycastHit> SphereCastAll(const Ray& ray, float radius, float maxDistance,
                                      LayerMask mask = LayerMask::All());
/// In the order in which the colliders were enabled.
std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, LayerMask mask = LayerMask::All());

}  // namespace Engine::Physics
