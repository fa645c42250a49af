/*
 * Draws arrows and collider shapes through the gizmos object, whose tint and matrix carry state
 * from call to call. A tint set here stays set afterwards. Solid shapes are drawn at half the
 * colour's alpha, with a wire outline at full alpha over them.
 */
#include "framework/core/tools/gizmo_helpers.h"

#include "engine/physics/collider.h"

namespace GizmoHelpers {

void DrawDirecton(Gizmos& gizmos, const Vector3& from, const Vector3& to) {
    constexpr float HeadSize = 0.05f;
    const Vector3 line = to - from;
    // Half a head past the middle, which centres the head there: on a line of length 10 the tip is
    // at 5.25 and the base at 4.75.
    const Vector3 tip = from + line * (0.5f + HeadSize / 2);
    const Vector3 behind = tip - line * HeadSize;
    const Vector3 side = Normalized(Cross(line, Axis::Up)) * Length(line) * HeadSize;
    gizmos.Line(from, to);
    gizmos.Line(tip, behind + side);
    gizmos.Line(tip, behind - side);
}

void DrawDirecton(Gizmos& gizmos, const Vector3& from, const Vector3& to, const Color& colour) {
    gizmos.Tint = colour;
    DrawDirecton(gizmos, from, to);
}

void Draw(Gizmos& gizmos, const Collider& collider, const Color& colour) {
    // The centre and size are in the collider's own space, so the matrix places them in the world.
    gizmos.Matrix = collider.GetTransform().LocalToWorld();
    if (const auto* sphere = Cast<const SphereCollider>(&collider)) {
        DrawSphere(gizmos, sphere->Center(), sphere->Radius(), colour);
    } else if (const auto* box = Cast<const BoxCollider>(&collider)) {
        gizmos.Tint = colour.WithAlpha(colour.a / 2);
        gizmos.Box(box->Center(), box->Size());
        gizmos.Tint = colour;
        gizmos.WireBox(box->Center(), box->Size());
    }
    // This sets the identity, not the matrix from before the call, so a caller with its own matrix
    // must set it again.
    gizmos.Matrix = Matrix4(1);
}

void DrawSphere(Gizmos& gizmos, const Vector3& position, float radius, const Color& colour) {
    gizmos.Tint = colour.WithAlpha(colour.a / 2);
    gizmos.Sphere(position, radius);
    gizmos.Tint = colour;
    gizmos.WireSphere(position, radius);
}

void Label(Gizmos& gizmos, const Vector3&, std::string_view, const Color& colour) { gizmos.Tint = colour; }

}  // namespace GizmoHelpers
