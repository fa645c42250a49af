#pragma once

#include "engine/core.h"
#include "engine/render/gizmos.h"

namespace Engine {
class Collider;
}

/// Shapes that many components show a developer.
namespace GizmoHelpers {

/// A line with an arrow head at its middle.
void DrawDirecton(Gizmos& gizmos, const Vector3& from, const Vector3& to);
void DrawDirecton(Gizmos& gizmos, const Vector3& from, const Vector3& to, const Color& colour);
/// A sphere or a box; other colliders draw nothing.
void Draw(Gizmos& gizmos, const Collider& collider, const Color& colour);
void DrawSphere(Gizmos& gizmos, const Vector3& position, float radius, const Color& colour);
/// Gizmos have no text, so this only sets the colour.
void Label(Gizmos& gizmos, const Vector3& position, std::string_view text, const Color& colour);

}  // namespace GizmoHelpers
