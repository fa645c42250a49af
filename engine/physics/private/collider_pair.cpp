#include "engine/physics/private/collider_pair.h"

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

namespace Engine {
namespace {

/// How far a fast body goes into what stops it, so that the contact is sure to be found.
constexpr float ImpactDepth = 0.02f;

/// How squarely a direction meets a surface. A mere graze counts as a shallow angle.
float Closing(const Vector3& direction, const RaycastHit& hit) { return std::max(-Dot(direction, hit.normal), 0.1f); }

bool IsRound(const ColliderProxy& proxy) { return !proxy.shape->convex->isPolyhedral(); }

/// The share of this step's sweeps after which the middle of one collider is about to enter the other.
std::optional<float> TimeOfCoreImpact(const ColliderProxy& moving, const ColliderProxy& other) {
    const Vector3 motion = moving.Sweep() - other.Sweep();
    const Ray path(moving.shape->bounds.center - motion, motion);
    const auto hit = CastSphere(path, 0, Infinity, *other.shape);
    if (!hit) return std::nullopt;
    const float clearance = 0.8f * moving.shape->thickness / Closing(path.direction, *hit);
    return Clamp01((hit->distance - clearance) / Length(motion));
}

}  // namespace

std::optional<float> ColliderPair::TimeOfImpact(float depth) const {
    const Vector3 motion = a.Sweep() - b.Sweep();
    const float length = Length(motion);
    if (length < MinLength) return std::nullopt;
    const auto hit = Sweep(ShapeAt(*a.shape).Shifted(-motion), motion / length, length, *b.shape);
    if (!hit) return std::nullopt;
    return std::min((hit->distance + depth / Closing(motion / length, *hit)) / length, 1.0f);
}

void ColliderPair::LimitReach() {
    if (!Responds()) return;
    if (Distance(a.Sweep(), b.Sweep()) < std::min(a.shape->thickness, b.shape->thickness) / 2) return;
    std::optional<float> impact = m_touching ? std::nullopt : TimeOfImpact(ImpactDepth);
    // A blow on one corner turns a body more than it stops it, so touching is not enough to keep it from going through.
    if (!impact && a.IsDynamic()) impact = TimeOfCoreImpact(a, b);
    if (!impact && b.IsDynamic()) impact = TimeOfCoreImpact(b, a);
    for (ColliderProxy* side : {&a, &b}) {
        if (impact && side->IsDynamic()) side->body->reach = std::min(side->body->reach, *impact);
    }
}

std::optional<float> ColliderPair::Update() {
    const bool touched = m_touching;
    if (!near) {
        m_touching = false;
        return std::nullopt;
    }
    if (Responds()) {
        FindContacts();
        m_touching = HasContact();
        // A body that is stopped ends its way there, after every trigger on it.
        return m_touching && !touched ? std::optional(1.0f) : std::nullopt;
    }
    if (m_tested && !a.changed && !b.changed) return std::nullopt;

    const bool overlap = Overlap(*a.shape, *b.shape);
    const std::optional<float> impact = touched ? std::nullopt : TimeOfImpact(0);
    m_touching = overlap || impact;
    m_tested = m_touching == overlap;
    return m_touching && !touched ? std::optional(impact.value_or(0)) : std::nullopt;
}

btPersistentManifold& ColliderPair::Contacts() {
    if (!ContactsAreForTheseBodies()) FindContacts();
    m_contacts->refreshContactPoints(a.Solid().getWorldTransform(), b.Solid().getWorldTransform());
    return *m_contacts;
}

bool ColliderPair::ContactsAreForTheseBodies() const {
    return m_contacts && m_contacts->getBody0() == &a.Solid() && m_contacts->getBody1() == &b.Solid();
}

void ColliderPair::Release::operator()(btCollisionAlgorithm* algorithm) const {
    std::destroy_at(algorithm);
    dispatcher.freeCollisionAlgorithm(algorithm);
}

void ColliderPair::FindContacts() {
    const btCollisionObjectWrapper first(nullptr, a.shape->convex.get(), &a.Solid(), a.shape->pose, -1, -1);
    const btCollisionObjectWrapper second(nullptr, b.shape->convex.get(), &b.Solid(), b.shape->pose, -1, -1);
    if (!ContactsAreForTheseBodies()) {
        m_algorithm.reset();
        m_roundContacts.reset();
    }
    btManifoldResult result(&first, &second);

    // Bullet's general algorithm gives wild normals for a ball on a box some hundreds of units wide; its distances
    // hold.
    const bool round = IsRound(a) || IsRound(b);
    if (const std::optional<Gap> gap = round ? GapBetween(*a.shape, *b.shape) : std::nullopt) {
        if (!m_roundContacts) {
            m_roundContacts = std::make_unique<btPersistentManifold>(&a.Solid(), &b.Solid(), 0,
                                                                     gContactBreakingThreshold, BT_LARGE_FLOAT);
        }
        result.setPersistentManifold(m_roundContacts.get());
        result.addContactPoint(ToBullet(gap->normal), ToBullet(gap->point), gap->width);
        result.refreshContactPoints();
    } else {
        btCollisionDispatcher& dispatcher = m_algorithm.get_deleter().dispatcher;
        if (!m_algorithm)
            m_algorithm.reset(dispatcher.findAlgorithm(&first, &second, nullptr, BT_CONTACT_POINT_ALGORITHMS));
        m_algorithm->processCollision(&first, &second, btDispatcherInfo(), &result);
    }
    m_contacts = result.getPersistentManifold();
}

/// It takes an overlap to begin a contact, and more of a gap to end one.
bool ColliderPair::HasContact() const {
    for (int i = 0; i < m_contacts->getNumContacts(); ++i) {
        if (m_touching || m_contacts->getContactPoint(i).getDistance() <= 0) return true;
    }
    return false;
}

}  // namespace Engine
