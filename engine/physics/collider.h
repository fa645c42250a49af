#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/game_object.h"

class btConvexShape;

namespace Engine {

class Collider;
class Mesh;
class Rigidbody;
struct ColliderProxy;
struct PlacedShape;

/// Where a ray, or a sphere cast along it, first touches a collider.
struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;  ///< On the collider's surface.
    Vector3 normal;
    float distance = 0;  ///< Along the ray.
};

/// A convex volume that follows its object's pose and scale. It belongs to the nearest body on or above its object, and
/// is scenery when there is none. A trigger stops nothing and only reports what enters it.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    /// In the object's own space, as are the sizes of the shapes.
    Vector3 Center() const { return m_center; }
    bool IsTrigger() const { return m_trigger; }
    Rigidbody* AttachedBody() const;

    // These two work on a disabled collider as well.
    Bounds WorldBounds() const;
    /// None for a ray that starts inside.
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance);

protected:
    void Reshape();

private:
    REFLECTED(Collider);
    friend class Simulation;
    friend class Rigidbody;
    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;

    virtual std::unique_ptr<btConvexShape> MakeShape(const Vector3& scale) const = 0;
    /// Brought up to date with the transform.
    const PlacedShape& Shape() const;

    Vector3 m_center;
    bool m_trigger = false;
    mutable std::unique_ptr<PlacedShape> m_shape;
    ColliderProxy* m_proxy = nullptr;  ///< While it is enabled.
};

class BoxCollider final : public Collider {
public:
    Vector3 Size() const { return m_size; }
    void SetSize(const Vector3& size);

private:
    REFLECTED(BoxCollider);
    std::unique_ptr<btConvexShape> MakeShape(const Vector3& scale) const override;

    Vector3 m_size{1, 1, 1};
};

/// It stays round, and takes the greatest of its object's scales.
class SphereCollider final : public Collider {
public:
    float Radius() const { return m_radius; }
    void SetRadius(float radius);

private:
    REFLECTED(SphereCollider);
    std::unique_ptr<btConvexShape> MakeShape(const Vector3& scale) const override;

    float m_radius = 0.5f;
};

/// A cylinder with round ends, along one of its object's axes.
class CapsuleCollider final : public Collider {
public:
    enum class Along { X, Y, Z };

private:
    REFLECTED(CapsuleCollider);
    std::unique_ptr<btConvexShape> MakeShape(const Vector3& scale) const override;

    float m_radius = 0.5f;
    float m_height = 2;  ///< From tip to tip.
    Along m_along = Along::Y;
};
REFLECT_ENUM(CapsuleCollider::Along, X, Y, Z);

/// The convex hull of some points and of the vertices of a mesh.
class ConvexCollider final : public Collider {
private:
    REFLECTED(ConvexCollider);
    void Check(ContentCheck& check) const override;
    std::unique_ptr<btConvexShape> MakeShape(const Vector3& scale) const override;

    std::vector<Vector3> m_points;
    Ref<Mesh> m_mesh;
};

}  // namespace Engine
