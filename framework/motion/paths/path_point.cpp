/*
 * Keeps route points relative to an owner, converting to world space on demand, and reads and
 * draws the snapshots of a route. Both readers accept a short form: a node that is not a map is
 * taken as the position or the `ScrubValue` itself.
 */
#include "framework/motion/paths/path_point.h"

#include "engine/reflection/reflect.h"
#include "engine/render/gizmos.h"

REFLECT(PathPoint, Object) {
    FIELD(m_forward);
    // In metres from the route's object; a sea is some kilometres across.
    FIELD(m_localposition).Range(-MaxRouteReach, MaxRouteReach);
    FIELD(m_radius).Range(0, MaxRouteReach);
    FIELD(m_speedMultiplier);
    FIELD(m_distance);
    FIELD(m_owner);
    READER(Read);
}

PathPoint::PathPoint(const LocomotionData& data)
    : m_forward(data.Agent->forward()), m_localposition(data.Agent->position()), m_velocity(data.Velocity) {}

void PathPoint::Read(Reader& reader, const Node& node) {
    if (node.IsMap()) return reader.ReadFields(node, *this);
    reader.ReadField(node, *this, "m_localposition");
}

Vector3 PathPoint::position() const { return m_owner ? m_owner->TransformPoint(m_localposition) : m_localposition; }

void PathPoint::SetPosition(const Vector3& position) {
    // Set the owner before the position; otherwise the world position is stored unconverted and
    // later read as a local one.
    m_localposition = m_owner ? m_owner->InverseTransformPoint(position) : position;
}

bool PathPoint::IsInside(const Vector3& place) const {
    const Vector3 away = position() - place;
    // Height is ignored. With a radius of 5, a place 3 away along x and 4 along z lies on the edge
    // and counts as inside.
    return away.x * away.x + away.z * away.z <= m_radius * m_radius;
}

REFLECT(PathSnapshot) {
    FIELD(id);
    FIELD(ScrubValue);
    READER(Read);
}

void PathSnapshot::Read(Reader& reader, const Node& node) {
    if (node.IsMap()) return reader.ReadFields(node, *this);
    reader.Read(node, ScrubValue);
}

void PathSnapshot::Draw(Gizmos& gizmos, const Vector3& size, const Color& colour) const {
    gizmos.Tint = colour;
    gizmos.Matrix = Compose(position, LookRotation(direction), Vector3(1));
    gizmos.Box({}, size);
    gizmos.WireBox({}, size);
    // Whatever is drawn next would otherwise inherit this pose.
    gizmos.Matrix = Matrix4(1);
}
