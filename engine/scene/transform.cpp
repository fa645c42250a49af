/*
 * Holds an object's pose relative to its parent and derives the world pose from it on demand.
 * Setters change the local values and call Invalidate, which marks the transform and everything
 * below it as stale; Refresh recomputes the cached matrix and rotation at the next read, parents
 * first. World setters convert into the parent's space and go through the local ones. Changes of
 * parent and of sibling order work with Lifecycle, which gives access to the sibling lists.
 */
#include "engine/scene/transform.h"

#include <algorithm>

#include "engine/reflection/reflect.h"
#include "engine/scene/private/lifecycle.h"

namespace Engine {
namespace {

/// An axis that is scaled to nothing cannot be undone, and gives 0.
Vector3 Reciprocal(const Vector3& scale) {
    const auto of = [](float value) { return std::abs(value) > 1e-12f ? 1 / value : 0; };
    return {of(scale.x), of(scale.y), of(scale.z)};
}

}  // namespace

REFLECT(Transform, SceneElement) {
    // These are the values relative to the parent, with the rotation as Euler angles.
    PROPERTY_AS(LocalPosition, "position");
    PROPERTY_AS(LocalEulerAngles, "rotation");
    PROPERTY_AS(LocalScale, "scale");
}

Transform::Transform() = default;
Transform::~Transform() = default;

void Transform::SetLocalPosition(const Vector3& position) {
    if (std::exchange(m_localPosition, position) != position) Invalidate();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    // The stored rotation is normalized, so an input of another length compares as different even
    // for the same turn. That merely costs a recomputation.
    if (rotation == m_localRotation) return;
    m_localRotation = glm::normalize(rotation);
    Invalidate();
}

void Transform::SetLocalScale(const Vector3& scale) {
    if (std::exchange(m_localScale, scale) != scale) Invalidate();
}

void Transform::SetPosition(const Vector3& position) {
    SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(position) : position);
}

Quaternion Transform::Rotation() const {
    Refresh();
    return m_rotation;
}

void Transform::SetRotation(const Quaternion& rotation) {
    SetLocalRotation(m_parent ? Inverse(m_parent->Rotation()) * rotation : rotation);
}

Vector3 Transform::LossyScale() const {
    const Matrix4& matrix = LocalToWorld();
    // Measures each matrix column along the world axis of the same name, so a mirrored axis keeps
    // its sign. A scale of 3 below a parent of 2, both unrotated, gives 6. Skew from a rotated
    // child of an unevenly scaled parent is not represented.
    return {Dot(Vector3(matrix[0]), Right()), Dot(Vector3(matrix[1]), Up()), Dot(Vector3(matrix[2]), Forward())};
}

void Transform::LookAt(const Vector3& point, const Vector3& up) {
    // With the point at its own position there is no direction to look in, and the rotation stays.
    if (!Approximately(point, Position())) SetRotation(LookRotation(point - Position(), up));
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    const Quaternion turn = AngleAxis(degrees, axis);
    SetPosition(point + turn * (Position() - point));
    // The turn stands on the left, so it is about the world axis. An object at (1, 0, 0) turned by
    // 180 degrees around the origin and the y axis ends at (-1, 0, 0), facing the other way.
    SetRotation(turn * Rotation());
}

const Matrix4& Transform::LocalToWorld() const {
    Refresh();
    // Refers to the cache, whose content changes with a later refresh. Copy it to keep a pose.
    return m_localToWorld;
}

Matrix4 Transform::WorldToLocal() const {
    // Undoes position, then rotation, then scale. Building the inverse from its parts lets
    // Reciprocal deal with a scale of 0, where the full matrix has no inverse. It is computed anew
    // on each call.
    const Matrix4 fromParent =
        Compose({}, {}, Reciprocal(m_localScale)) *
        Compose(Inverse(m_localRotation) * -m_localPosition, Inverse(m_localRotation), Vector3(1));
    return m_parent ? fromParent * m_parent->WorldToLocal() : fromParent;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    // The outermost ancestor is undone first. For a root at x = 1 with scale 2, a world x of 5
    // gives (5 - 1) / 2 = 2.
    const Vector3 inParent = m_parent ? m_parent->InverseTransformPoint(world) : world;
    return Inverse(m_localRotation) * (inParent - m_localPosition) * Reciprocal(m_localScale);
}

std::uint32_t Transform::PoseVersion() const {
    // The version rises in Refresh, so a pending change has to be settled before it is read.
    // Several changes between two reads count as one.
    Refresh();
    return m_poseVersion;
}

void Transform::Invalidate() {
    // Relies on everything below a stale transform being stale already, which saves walking the
    // subtree again for repeated changes.
    if (std::exchange(m_stale, true)) return;
    for (const auto& child : m_children) child->GetTransform().Invalidate();
}

void Transform::Refresh() const {
    if (!std::exchange(m_stale, false)) return;
    ++m_poseVersion;
    m_localToWorld = Compose(m_localPosition, m_localRotation, m_localScale);
    m_rotation = m_localRotation;
    if (m_parent) {
        m_localToWorld = m_parent->LocalToWorld() * m_localToWorld;
        // The parent's rotation can be read directly because LocalToWorld, just above, has
        // refreshed the parent.
        m_rotation = m_parent->m_rotation * m_rotation;
    }
}

void Transform::SetParent(Transform* parent, Keep keep) {
    if (parent == m_parent) return;
    // IsChildOf counts the transform itself, so this refuses both itself and its descendants. A
    // cycle would make the walks up the parents endless.
    if (parent && parent->IsChildOf(*this)) throw std::invalid_argument(Path() + " cannot go below itself");

    // The pose is settled first, because the move may wake the object.
    if (keep == Keep::WorldPose) {
        const Vector3 position = Position();
        const Quaternion rotation = Rotation();
        Matrix4 matrix = LocalToWorld();
        if (parent) matrix = parent->WorldToLocal() * matrix;
        m_localPosition = parent ? parent->InverseTransformPoint(position) : position;
        m_localRotation = parent ? Inverse(parent->Rotation()) * rotation : rotation;
        for (int axis = 0; axis < 3; ++axis) {
            // A length has no sign, so the sign of the old local scale is put back. An object of
            // scale 1 below a parent of 2 that becomes a root gets scale 2.
            m_localScale[axis] = std::copysign(Length(Vector3(matrix[axis])), m_localScale[axis]);
        }
        Invalidate();
    }
    // Without a parent the object becomes a root of the scene it is in.
    Lifecycle::Move(GetGameObject(), (parent ? parent : this)->GetGameObject().GetScene(), parent);
}

Transform& Transform::Root() { return m_parent ? m_parent->Root() : *this; }

bool Transform::IsChildOf(const Transform& ancestor) const {
    return this == &ancestor || (m_parent && m_parent->IsChildOf(ancestor));
}

// `at` throws for an index out of range, a negative one included.
Transform& Transform::Child(int index) const { return m_children.at(index)->GetTransform(); }

std::vector<Transform*> Transform::Children() const {
    std::vector<Transform*> children;
    children.reserve(m_children.size());
    for (const auto& child : m_children) children.push_back(&child->GetTransform());
    return children;
}

Transform* Transform::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const auto follow = [&](Transform* step) {
        // Ends at a missing step or at the last name, and otherwise searches the rest of the path
        // from there.
        return !step || slash == path.npos ? step : step->Find(path.substr(slash + 1));
    };

    if (name == "..") return follow(m_parent);
    if (name == "." || name.empty()) return follow(&GetTransform());
    for (const auto& child : m_children) {
        if (child->Name() != name) continue;
        // Siblings may share a name. If the first "Arm" has no "Hand", "Arm/Hand" goes on to the
        // next "Arm".
        if (Transform* found = follow(&child->GetTransform())) return found;
    }
    return nullptr;
}

int Transform::SiblingIndex() const {
    // From the back, where the objects that come and go are.
    const Lifecycle::Siblings& siblings = Lifecycle::SiblingsOf(GetGameObject());
    // The index ends at -1 when the object is not in the list.
    int index = static_cast<int>(siblings.size()) - 1;
    while (index >= 0 && siblings[index].get() != &GetGameObject()) --index;
    return index;
}

void Transform::SetSiblingIndex(int index) {
    Lifecycle::Siblings& siblings = Lifecycle::SiblingsOf(GetGameObject());
    const int from = SiblingIndex();
    // An index past the end means the last place: 99 among three siblings becomes 2.
    const int to = Clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from < 0 || from == to) return;

    // Ownership is taken out first, since erasing the entry would otherwise destroy the object.
    std::unique_ptr<GameObject> self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + from);
    // `to` is the place after the removal. Moving A from 0 to 2 in [A, B, C] leaves [B, C], and
    // inserting at 2 gives [B, C, A].
    siblings.insert(siblings.begin() + to, std::move(self));
    Lifecycle::AnnounceChildrenChanged(m_parent);
}

}  // namespace Engine
