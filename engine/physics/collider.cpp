/*
 * Builds a Bullet shape for each kind of collider and keeps it in step with the object's
 * transform. Bounds and raycasts go through `Shape`, which asks the subclass's `MakeShape` for a
 * new shape when there is none or the scale has changed, and otherwise just places the one it has.
 * `Reshape` drops that shape after a change of size. Enabling registers the collider with
 * `Simulation`, and `m_proxy` is null outside that time.
 */
#include "engine/physics/collider.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "engine/assets/content_check.h"
#include "engine/physics/private/simulation.h"
#include "engine/reflection/reflect.h"
#include "engine/render/mesh.h"

namespace Engine {
namespace {

/// How much the edges of boxes and hulls are rounded, which lets Bullet measure shallow overlaps cheaply.
constexpr float Margin = 0.01f;
// The least half extent or radius. It exceeds the margin, so a box keeps a core inside its
// rounding even at size 0.
constexpr float MinExtent = 2 * Margin;
/// A turning object's scale reads back with noise, which must not remake its shape.
constexpr float ScaleTolerance = 1e-4f;

float Greatest(const Vector3& v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

}  // namespace

REFLECT(Collider, Component) {
    FIELD_AS(m_center, "center");
    FIELD_AS(m_trigger, "trigger");
}

Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::OnEnable() { m_proxy = &Simulation::Get().Add(*this); }

// `m_proxy` is already null when `Remove` runs.
void Collider::OnDisable() { Simulation::Get().Remove(*std::exchange(m_proxy, nullptr)); }

void Collider::OnParentChanged() {
    // A new parent can change which body is the nearest.
    if (m_proxy) m_proxy->bound = false;
}

Rigidbody* Collider::AttachedBody() const {
    // Starts at the collider's own object. A disabled body is passed over, and the search goes on
    // above it.
    for (const Transform* at = &GetTransform(); at; at = at->Parent()) {
        Rigidbody* body = at->GetComponent<Rigidbody>();
        if (body && body->Enabled()) return body;
    }
    return nullptr;
}

Bounds Collider::WorldBounds() const { return Shape().bounds; }

std::optional<RaycastHit> Collider::Raycast(const Ray& ray, float maxDistance) {
    std::optional<RaycastHit> hit = CastSphere(ray, 0, maxDistance, Shape());
    if (hit) hit->collider = this;
    return hit;
}

void Collider::Reshape() {
    m_shape.reset();
    // A new size leaves the transform's version as it was, so the proxy's copy is cleared to match
    // no version.
    if (m_proxy) m_proxy->poseVersion.reset();
}

// Does as little as it can: nothing for an unchanged pose version, a new pose and bounds after a
// move, and a new shape only for a new scale. The reference is to the cached shape, so don't keep
// it across a `Reshape` or a change of scale.
const PlacedShape& Collider::Shape() const {
    const Transform& transform = GetTransform();
    if (m_shape && m_shape->poseVersion == transform.PoseVersion()) return *m_shape;

    const Vector3 scale = transform.LossyScale();
    // Compares with the scale that the shape was made for, not the last one read, so slow growth
    // adds up until it counts. At a greatest scale of 2 the tolerance is 0.0002.
    if (!m_shape || !(Greatest(scale - m_shape->scale) <= ScaleTolerance * Greatest(scale))) {
        m_shape = std::make_unique<PlacedShape>(PlacedShape{.convex = MakeShape(scale), .scale = scale});
        // Measured without rotation, since a turned shape has different bounds.
        const Vector3 extents = BoundsOf({*m_shape->convex, btTransform::getIdentity()}).extents;
        m_shape->thickness = std::min({extents.x, extents.y, extents.z});
    }
    // The scale is already in the shape, so the pose carries only position and rotation.
    m_shape->pose = ToBullet(transform.TransformPoint(m_center), transform.Rotation());
    m_shape->bounds = BoundsOf(*m_shape);
    m_shape->poseVersion = transform.PoseVersion();
    return *m_shape;
}

REFLECT(BoxCollider, Collider) { FIELD_AS(m_size, "size"); }

void BoxCollider::SetSize(const Vector3& size) {
    m_size = size;
    Reshape();
}

std::unique_ptr<btConvexShape> BoxCollider::MakeShape(const Vector3& scale) const {
    // Bullet takes half extents: size 1 at scale 3 gives 1.5, and size 0 gives 0.02. A mirrored
    // scale counts as a positive one.
    auto box = std::make_unique<btBoxShape>(ToBullet(glm::max(glm::abs(m_size * scale) / 2.0f, MinExtent)));
    box->setMargin(Margin);
    return box;
}

REFLECT(SphereCollider, Collider) { FIELD_AS(m_radius, "radius"); }

void SphereCollider::SetRadius(float radius) {
    m_radius = radius;
    Reshape();
}

std::unique_ptr<btConvexShape> SphereCollider::MakeShape(const Vector3& scale) const {
    return std::make_unique<btSphereShape>(std::max(m_radius * Greatest(scale), MinExtent));
}

REFLECT(CapsuleCollider, Collider) {
    FIELD_AS(m_radius, "radius");
    FIELD_AS(m_height, "height");
    FIELD_AS(m_along, "along");
}

std::unique_ptr<btConvexShape> CapsuleCollider::MakeShape(const Vector3& scale) const {
    Vector3 across = scale;
    // Takes out the scale along the axis and leaves 0 there, so that the radius follows the other
    // two. The order of `Along` must match the vector's indices.
    const float stretch = std::abs(std::exchange(across[ToUnderlying(m_along)], 0));
    const float radius = std::max(m_radius * Greatest(across), MinExtent);
    // Bullet wants the length between the round ends. Radius 0.5 and height 2 along Y at scale (1,
    // 3, 2) give a radius of 1 and a straight part of 6 - 2 = 4. A height below two radii leaves a
    // sphere.
    const float straight = std::max(m_height * stretch - 2 * radius, 0.0f);
    if (m_along == Along::X) return std::make_unique<btCapsuleShapeX>(radius, straight);
    if (m_along == Along::Z) return std::make_unique<btCapsuleShapeZ>(radius, straight);
    return std::make_unique<btCapsuleShape>(radius, straight);
}

REFLECT(ConvexCollider, Collider) {
    FIELD_AS(m_points, "points");
    FIELD_AS(m_mesh, "mesh");
}

void ConvexCollider::Check(ContentCheck& check) const {
    if (!m_mesh && m_points.size() < 4) check.Problem("a convex collider needs a mesh, or four points or more");
}

std::unique_ptr<btConvexShape> ConvexCollider::MakeShape(const Vector3& scale) const {
    auto hull = std::make_unique<btConvexHullShape>();
    // `false` puts off the bounds, which are worked out once, after the last point.
    for (const Vector3& point : m_points) hull->addPoint(ToBullet(point * scale), false);
    if (m_mesh) {
        for (const Vertex& vertex : m_mesh->Vertices()) hull->addPoint(ToBullet(vertex.position * scale), false);
    }
    // Without points or vertices the hull shrinks to a single point at the centre, so it is not
    // empty.
    if (hull->getNumPoints() == 0) hull->addPoint({0, 0, 0}, false);
    hull->optimizeConvexHull();
    // Set before the bounds are worked out, because they include the margin.
    hull->setMargin(Margin);
    hull->recalcLocalAabb();
    return hull;
}

}  // namespace Engine
