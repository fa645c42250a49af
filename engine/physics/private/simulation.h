#pragma once

#include <map>
#include <memory>
#include <vector>

#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

#include "engine/assets/layers.h"
#include "engine/physics/joint.h"
#include "engine/physics/private/collider_pair.h"
#include "engine/physics/private/contact_report.h"

namespace Engine {

/// The enabled bodies, colliders and joints of the world, and the step that moves them.
///
/// It uses Bullet's tree, contact algorithms and solver rather than its world, because the game needs another order:
/// solve the contacts known from the last step, move, stop at the first impact, and only then find and report new
/// contacts. So a listener sees a shot with the velocity it came with, and can take it away before it bounces.
class Simulation {
public:
    static Simulation& Get();
    static Simulation* IfUsed();
    Simulation();

    ColliderProxy& Add(Collider& collider);
    void Remove(ColliderProxy& proxy);
    void Add(BodyState& body) { m_bodies.push_back(&body); }
    void Remove(BodyState& body) { std::erase(m_bodies, &body); }
    void Add(Joint& joint) { m_joints.push_back(&joint); }
    void Remove(Joint& joint) { std::erase(m_joints, &joint); }

    void Step();

    /// Parents before their children, as of the last step.
    const std::vector<BodyState*>& Bodies() const { return m_bodies; }

    /// Calls `visit(Collider&, const PlacedShape&)`, which must not enable any.
    template <class Visit>
    void ForEachCollider(LayerMask mask, Visit visit) {
        for (const auto& proxy : m_proxies) {
            Collider* collider = proxy->collider;
            if (collider && mask.Has(collider->GetGameObject().Layer())) visit(*collider, collider->Shape());
        }
    }

private:
    void ForgetDisabledColliders();
    void LoadBodies(const Vector3& gravity);
    void Solve();
    std::unique_ptr<btTypedConstraint> ConstraintOf(Joint& joint);
    void StorePoses();
    void Refresh(ColliderProxy& proxy);
    void Place(ColliderProxy& proxy);
    bool CanMeet(const ColliderProxy& a, const ColliderProxy& b) const;
    void FindPairs();
    void StopAtImpacts();
    std::vector<ContactReport> UpdatePairs();

    btDefaultCollisionConfiguration m_configuration;
    btCollisionDispatcher m_dispatcher{&m_configuration};
    btSequentialImpulseConstraintSolver m_solver;
    btRigidBody m_ground{0, nullptr, nullptr};
    btDbvt m_tree;
    btNodeStack m_treeStack;
    std::array<LayerMask, LayerCount> m_layerMatrix;

    std::vector<std::unique_ptr<ColliderProxy>> m_proxies;
    std::int64_t m_nextId = 0;
    std::map<std::pair<std::int64_t, std::int64_t>, ColliderPair> m_pairs;
    std::vector<BodyState*> m_bodies;
    std::vector<BodyState*> m_dynamic;
    std::vector<Joint*> m_joints;
};

}  // namespace Engine
