/*
 * Keeps a target that follows a subject. CalculateTargetOffset finds the point on the view axis at
 * the subject's depth and stores its distance from the subject in the viewpoint's axes; Target
 * adds that offset to wherever the subject is now.
 */
#include "framework/motion/cameras/camera_pos.h"

#include "engine/device/screen.h"
#include "engine/reflection/reflect.h"

REFLECT(CameraPos, Component) {
    FIELD(m_fov);
    FIELD(m_target);
    FIELD(m_constrainUp);
    // Measured on loading, and listed so that copies of a template have them too.
    FIELD(m_targetOffset);
    FIELD(m_positionOffset);
}

std::optional<Vector3> CameraPos::Target() const {
    if (!m_target) return std::nullopt;
    return m_target->Position() + GetTransform().TransformDirection(m_targetOffset);
}

void CameraPos::SetTargetTransform(Transform* target) {
    m_target = target;
    CalculateTargetOffset();
}

Vector3 CameraPos::PlaneTarget() const {
    if (!m_target) return {};
    const Ray axis(GetTransform().Position(), GetTransform().Forward());
    const float depth = Dot(m_target->Position() - axis.origin, axis.direction);
    return depth > 0 ? axis.PointAt(depth) : Vector3();
}

void CameraPos::CalculateTargetOffset() {
    m_targetOffset = {};
    if (!m_target) return;
    const Vector3 target = PlaneTarget();
    // With the viewpoint at the origin facing +z and the subject at (2, 0, 5), the offset is (-2,
    // 0, 0). If the subject then moves to x = 3, Target gives (1, 0, 5).
    m_targetOffset = GetTransform().InverseTransformDirection(target - m_target->Position());
    m_positionOffset = GetTransform().Position() - target;
}

void CameraPos::Draw(Gizmos& gizmos, const Color& colour, float scale) const {
    gizmos.Tint = colour;
    gizmos.Matrix = Compose(Position(), Rotation(), Vector3(1));
    gizmos.Frustum(m_fov, scale, 10 * scale, Screen::Aspect());
    gizmos.WireBox({}, Vector3(3 * scale));
    if (m_target) {
        gizmos.Matrix = m_target->LocalToWorld();
        gizmos.WireSphere({}, scale);
    }
    gizmos.Matrix = Matrix4(1);
    if (const auto target = Target()) {
        // Target has a value only when there is a subject, so m_target can be dereferenced here.
        gizmos.Line(m_target->Position(), *target);
        gizmos.Line(Position(), *target);
    }
}
