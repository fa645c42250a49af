#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/base/maths.h"
#include "engine/scene/component.h"

namespace Engine {

/// Which pose an object keeps when it is given another parent.
enum class Keep { WorldPose, LocalPose };

/// A scene object's place in space and in the hierarchy. Every object has one; it is not among the object's components.
/// Names without "Local" are in world space.
class Transform final : public SceneElement {
public:
    ~Transform() override;

    Vector3 LocalPosition() const { return m_localPosition; }
    void SetLocalPosition(const Vector3& position);
    Quaternion LocalRotation() const { return m_localRotation; }
    void SetLocalRotation(const Quaternion& rotation);
    Vector3 LocalEulerAngles() const { return Engine::EulerAngles(m_localRotation); }
    void SetLocalEulerAngles(const Vector3& angles) { SetLocalRotation(Euler(angles)); }
    Vector3 LocalScale() const { return m_localScale; }
    void SetLocalScale(const Vector3& scale);

    Vector3 Position() const { return LocalToWorld()[3]; }
    void SetPosition(const Vector3& position);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& rotation);
    Vector3 EulerAngles() const { return Engine::EulerAngles(Rotation()); }
    void SetEulerAngles(const Vector3& angles) { SetRotation(Euler(angles)); }
    /// The scale along each of its own axes; only roughly so below a parent that is both turned and stretched.
    Vector3 LossyScale() const;

    Vector3 Forward() const { return Rotation() * Axis::Forward; }
    Vector3 Right() const { return Rotation() * Axis::Right; }
    Vector3 Up() const { return Rotation() * Axis::Up; }
    void LookAt(const Vector3& point, const Vector3& up = Axis::Up);
    /// Turns about its own axes.
    void Rotate(const Vector3& angles) { SetLocalRotation(m_localRotation * Euler(angles)); }
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);

    const Matrix4& LocalToWorld() const;
    Matrix4 WorldToLocal() const;
    Vector3 TransformPoint(const Vector3& local) const { return MultiplyPoint(LocalToWorld(), local); }
    /// An axis that is scaled to nothing gives 0.
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const { return Inverse(Rotation()) * world; }
    /// Changes whenever the world pose may have, so that a system can skip what stood still.
    std::uint32_t PoseVersion() const;

    Transform* Parent() const { return m_parent; }
    /// Moves the object to the end of the parent's children, and into its scene. None makes it a root where it is.
    void SetParent(Transform* parent, Keep keep = Keep::WorldPose);
    Transform& Root();
    /// True for itself, too.
    bool IsChildOf(const Transform& ancestor) const;

    int ChildCount() const { return static_cast<int>(m_children.size()); }
    Transform& Child(int index) const;
    /// A copy of the list, so the loop over it may change the hierarchy.
    std::vector<Transform*> Children() const;
    /// By name, or by a path of names and ".." such as "deck/turret". It finds inactive objects too.
    Transform* Find(std::string_view path) const;

    int SiblingIndex() const;
    /// An index past the end makes it the last.
    void SetSiblingIndex(int index);

private:
    REFLECTED(Transform);
    friend class GameObject;
    friend class Lifecycle;

    Transform();
    void Invalidate();
    void Refresh() const;

    Vector3 m_localPosition;
    Quaternion m_localRotation;
    Vector3 m_localScale{1, 1, 1};
    Transform* m_parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> m_children;

    // While one is stale, so is everything below it.
    mutable bool m_stale = true;
    mutable std::uint32_t m_poseVersion = 0;
    mutable Quaternion m_rotation;
    mutable Matrix4 m_localToWorld;
};

}  // namespace Engine
