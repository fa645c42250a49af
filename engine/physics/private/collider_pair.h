#pragma once

#include <memory>
#include <optional>

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

#include "engine/physics/private/collider_proxy.h"

namespace Engine {

/// Two colliders that are near each other, and whether they touch.
class ColliderPair {
public:
    ColliderPair(ColliderProxy& first, ColliderProxy& second, btCollisionDispatcher& dispatcher)
        : a(first), b(second), m_algorithm(nullptr, {dispatcher}) {}

    bool IsTrigger() const { return a.trigger || b.trigger; }
    /// Whether touching pushes them apart.
    bool Responds() const { return !IsTrigger() && (a.IsDynamic() || b.IsDynamic()); }
    bool Touching() const { return m_touching; }

    /// Cuts short the `reach` of a body that is fast enough to pass into or through the other collider in this step.
    void LimitReach();
    /// Finds out whether they touch, or did on the way. If they have just met, gives the share of the step at which.
    std::optional<float> Update();
    /// The points at which they touch as they are now, for a pair that responds.
    btPersistentManifold& Contacts();

    ColliderProxy& a;
    ColliderProxy& b;
    bool near = true;  ///< In this step.

private:
    struct Release {
        btCollisionDispatcher& dispatcher;
        void operator()(btCollisionAlgorithm* algorithm) const;
    };

    /// The share of this step's sweeps after which they overlap by `depth`, if they started apart.
    std::optional<float> TimeOfImpact(float depth) const;
    bool ContactsAreForTheseBodies() const;
    void FindContacts();
    bool HasContact() const;

    bool m_touching = false;
    bool m_tested = false;
    std::unique_ptr<btCollisionAlgorithm, Release> m_algorithm;
    std::unique_ptr<btPersistentManifold> m_roundContacts;
    btPersistentManifold* m_contacts = nullptr;  ///< Those, or the algorithm's.
};

}  // namespace Engine
