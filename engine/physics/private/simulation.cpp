/*
 * Runs the physics of one world in fixed steps. Colliders take part through proxies, bodies
 * through their `BodyState`, and both are refilled from the scene at the start of a step. The
 * solver then sets velocities, the bodies move, and a bounding volume tree finds the pairs of
 * colliders near each other along their ways. Fast bodies are cut short at their first impact
 * before the pairs are tested for touching. Pairs last from step to step, as they remember whether
 * they touched, and the changes go to listeners at the very end.
 */
#include "engine/physics/private/simulation.h"

#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>

#include "engine/base/containers.h"
#include "engine/base/time.h"
#include "engine/base/world_local.h"
#include "engine/physics/physics_settings.h"
#include "engine/scene/objects.h"
#include "engine/scene/world.h"

namespace Engine {
namespace {

/// Keeps a resting pair near, and spares the tree an update for every small move.
constexpr float NearMargin = 0.05f;
constexpr float TreeMargin = 0.5f;

WorldLocal<Simulation> simulation;

const FrameHook step(FramePhase::Physics, [] {
    // `IfUsed` may find no simulation for this world, and then there is nothing to step.
    if (Simulation* used = Simulation::IfUsed()) used->Step();
});

btDbvtVolume VolumeOf(const Bounds& bounds) {
    return btDbvtVolume::FromMM(ToBullet(bounds.Min()), ToBullet(bounds.Max()));
}

template <class Visit>
struct LeafVisitor final : btDbvt::ICollide {
    explicit LeafVisitor(Visit each) : visit(each) {}
    void Process(const btDbvtNode* leaf) override { visit(*static_cast<ColliderProxy*>(leaf->data)); }

    Visit visit;
};

}  // namespace

Simulation& Simulation::Get() { return *simulation; }
Simulation* Simulation::IfUsed() { return simulation.IfMade(); }

// Without flags it asks nothing of an object's shape, which ours do not have: a body may have many colliders.
Simulation::Simulation() { m_dispatcher.setDispatcherFlags(0); }

// The proxy has no shape, body or leaf yet; the next step fills them in.
ColliderProxy& Simulation::Add(Collider& collider) {
    ColliderProxy& proxy = *m_proxies.emplace_back(std::make_unique<ColliderProxy>());
    proxy.collider = &collider;
    proxy.id = m_nextId++;
    proxy.trigger = collider.IsTrigger();
    proxy.obstacle.setFriction(Friction);
    return proxy;
}

// The proxy itself stays until the next step, since pairs and undelivered reports still point to
// it. Its leaf goes at once, so no search finds it.
void Simulation::Remove(ColliderProxy& proxy) {
    proxy.collider = nullptr;
    if (proxy.leaf) m_tree.remove(std::exchange(proxy.leaf, nullptr));
}

void Simulation::Step() {
    const PhysicsSettings& settings = PhysicsSettings::Get();
    m_layerMatrix = settings.LayerMatrix();
    ForgetDisabledColliders();

    LoadBodies(settings.Gravity);
    // Works on the pairs that the previous step left touching, so a contact found below starts to
    // push in the next step.
    Solve();
    for (BodyState* body : m_dynamic) body->Integrate(settings.Gravity);
    StorePoses();

    FindPairs();
    StopAtImpacts();
    const std::vector<ContactReport> reports = UpdatePairs();
    for (BodyState* body : m_bodies) body->End();
    // Comes after `End` has cleared the forces, so that those which listeners add last into the
    // next step.
    for (const ContactReport& report : reports) report.Deliver();
}

void Simulation::ForgetDisabledColliders() {
    // Pairs go first because they refer to proxies, which the next line frees.
    std::erase_if(m_pairs, [](const auto& entry) { return !entry.second.a.collider || !entry.second.b.collider; });
    std::erase_if(m_proxies, [](const auto& proxy) { return !proxy->collider; });
}

void Simulation::LoadBodies(const Vector3& gravity) {
    for (BodyState* body : m_bodies) body->Begin();
    // Parents come before children, so that storing a parent's pose cannot shift a child already
    // stored. Equal depths keep their order.
    if (!std::ranges::is_sorted(m_bodies, {}, &BodyState::depth))
        std::ranges::stable_sort(m_bodies, {}, &BodyState::depth);
    m_dynamic.clear();
    std::ranges::copy_if(m_bodies, std::back_inserter(m_dynamic), &BodyState::dynamic);

    for (const auto& proxy : m_proxies) {
        if (!std::exchange(proxy->bound, true)) {
            const Rigidbody* body = proxy->collider->AttachedBody();
            proxy->body = body ? body->m_state.get() : nullptr;
        }
        proxy->changed = false;
        Refresh(*proxy);
        // Triggers add nothing to the centre of mass or inertia. `Load` must wait until every
        // solid collider has been counted.
        if (proxy->IsDynamic() && !proxy->trigger) proxy->body->Include(*proxy->shape);
    }
    for (BodyState* body : m_dynamic) body->Load(gravity);
}

void Simulation::Solve() {
    std::vector<std::unique_ptr<btTypedConstraint>> owned;
    std::vector<btTypedConstraint*> constraints;
    for (Joint* joint : m_joints) {
        // A joint without a constraint still takes a place in `owned`, which keeps its indices in
        // line with `m_joints` for the loop at the end.
        if (const auto& constraint = owned.emplace_back(ConstraintOf(*joint))) constraints.push_back(constraint.get());
    }
    std::vector<btPersistentManifold*> contacts;
    for (auto& [ids, pair] : m_pairs) {
        // `CanMeet` is asked again because game code may have changed layers or bodies since the
        // pair was found. It reads `joinedTo`, which the joints above have just filled.
        if (pair.Touching() && pair.Responds() && CanMeet(pair.a, pair.b)) contacts.push_back(&pair.Contacts());
    }
    if (contacts.empty() && constraints.empty()) return;

    std::vector<btCollisionObject*> bodies;
    for (BodyState* body : m_dynamic) bodies.push_back(&body->solved);
    btContactSolverInfo options;
    options.m_timeStep = Time::FixedDeltaTime;
    options.m_solverMode |= SOLVER_USE_2_FRICTION_DIRECTIONS;
    m_solver.solveGroup(bodies.data(), CountOf(bodies), contacts.data(), CountOf(contacts), constraints.data(),
                        CountOf(constraints), options, nullptr, &m_dispatcher);

    // From the back, because a joint that is disabled leaves the list.
    for (int i = CountOf(owned) - 1; i >= 0; --i) {
        if (!owned[i] || owned[i]->isEnabled()) continue;
        Destroy(m_joints[i]);
        m_joints[i]->SetEnabled(false);
    }
}

// Gives none when the joint's own body is missing, disabled or not dynamic, or when what it held
// is gone.
std::unique_ptr<btTypedConstraint> Simulation::ConstraintOf(Joint& joint) {
    const auto stateOf = [](const Rigidbody* body) {
        return body && body->IsActiveAndEnabled() ? body->m_state.get() : nullptr;
    };
    BodyState* own = stateOf(joint.GetComponent<Rigidbody>());
    if (!own || !own->dynamic) {
        joint.Rest();
        return nullptr;
    }
    if (!joint.m_hold) joint.TakeHold();

    const Joint::Hold& hold = *joint.m_hold;
    if (!hold.body && hold.body.GetLifetime() != Lifetime()) return nullptr;  // What it held on to was destroyed.
    btTransform held = ToBullet(hold.position, hold.rotation);
    // The hold is kept relative to the other body if there is one, and otherwise in world space.
    if (hold.body) held = ToBullet(hold.body->Position(), hold.body->Rotation()) * held;
    const BodyState* connected = stateOf(hold.body);
    // Recorded for kinematic bodies too, so that joined bodies do not collide whichever kind they
    // are.
    if (connected) own->joinedTo.push_back(connected);

    // A body that is not dynamic has no loaded solver state, so the ground stands in for it;
    // `held` already contains its pose.
    btRigidBody& other = connected && connected->dynamic ? hold.body->m_state->solved : m_ground;
    auto constraint = joint.MakeConstraint(
        own->solved, other,
        own->solved.getWorldTransform().inverseTimes(ToBullet(joint.WorldAnchor(), joint.WorldFrame())),
        other.getWorldTransform().inverseTimes(held));
    // Bullet compares impulses, so force is multiplied by time: 500 over a step of 0.02 would be
    // 10. The cap turns an infinite break force into Bullet's largest number.
    constraint->setBreakingImpulseThreshold(std::min(joint.m_breakForce * Time::FixedDeltaTime, SIMD_INFINITY));
    return constraint;
}

void Simulation::StorePoses() {
    for (BodyState* body : m_dynamic) body->StorePose();
    for (const auto& proxy : m_proxies) {
        // Only colliders with a body can have moved since `LoadBodies`.
        if (proxy->body) Refresh(*proxy);
    }
}

void Simulation::Refresh(ColliderProxy& proxy) {
    const PlacedShape& shape = proxy.collider->Shape();
    proxy.shape = &shape;
    // The version starts out empty, so the first refresh always counts as a change. `changed` is
    // only ever set here, which lets both refreshes of a step add up.
    if (std::exchange(proxy.poseVersion, shape.poseVersion) != shape.poseVersion) {
        proxy.changed = true;
        proxy.obstacle.setWorldTransform(shape.pose);
    }
    proxy.layer = proxy.collider->GetGameObject().Layer();
    // A collider that is not present may keep an old leaf in the tree; `CanMeet` is what turns it
    // away.
    proxy.present = IsFinite(shape.bounds.center + shape.bounds.extents + proxy.Sweep()) &&
                    (!proxy.body || proxy.body->owner.DetectCollisions());
}

void Simulation::Place(ColliderProxy& proxy) {
    // One without a body has no sweep, so its leaf stays right until its pose changes.
    if (!proxy.present || (proxy.leaf && !proxy.changed && !proxy.body)) return;
    const Vector3 half = proxy.Sweep() / 2.0f;
    // The shape stands at the end of its sweep, so the box reaches back. Centre 10, extent 1 and
    // sweep 4 give centre 8 and extent 3.05, which covers 4.95 to 11.05.
    proxy.swept = {proxy.shape->bounds.center - half, proxy.shape->bounds.extents + glm::abs(half) + NearMargin};
    btDbvtVolume volume = VolumeOf(proxy.swept);
    if (proxy.leaf) {
        m_tree.update(proxy.leaf, volume, ToBullet(proxy.Sweep() * 2.0f), TreeMargin);
    } else {
        proxy.leaf = m_tree.insert(volume, &proxy);
    }
}

bool Simulation::CanMeet(const ColliderProxy& a, const ColliderProxy& b) const {
    // Equal bodies include two missing ones, so colliders without a body never meet each other.
    if (a.body == b.body || !a.present || !b.present || !m_layerMatrix[a.layer].Has(b.layer)) return false;
    // Triggers skip the rules below: they also notice joined bodies and kinematic ones moving
    // together.
    if (a.trigger || b.trigger || !a.body || !b.body) return true;
    if (Contains(a.body->joinedTo, b.body) || Contains(b.body->joinedTo, a.body)) return false;
    // The many kinematic pieces of a model overlap each other for good, and mean nothing by it.
    return a.IsDynamic() || b.IsDynamic() || a.Sweep() != b.Sweep();
}

void Simulation::FindPairs() {
    for (const auto& proxy : m_proxies) Place(*proxy);
    m_tree.optimizeIncremental(1);
    // Pairs not found again below stay marked as apart, which lets `UpdatePairs` end their touch
    // before dropping them.
    for (auto& [ids, pair] : m_pairs) pair.near = false;

    for (const auto& proxy : m_proxies) {
        if (!proxy->body || !proxy->present) continue;
        LeafVisitor visitor([&](ColliderProxy& other) {
            if (other.body && other.id > proxy->id) return;  // It finds this one in its own turn.
            // Leaves are looser than `swept`, so the boxes are compared again. A collider also
            // finds itself here, and `CanMeet` rejects it for sharing its body.
            if (!CanMeet(*proxy, other) || !proxy->swept.Intersects(other.swept)) return;
            ColliderProxy& a = proxy->id < other.id ? *proxy : other;
            ColliderProxy& b = proxy->id < other.id ? other : *proxy;
            // An existing pair is kept along with its touching state and contacts; the lower id
            // comes first whichever side found it.
            m_pairs.try_emplace({a.id, b.id}, a, b, m_dispatcher).first->second.near = true;
        });
        m_tree.collideTVNoStackAlloc(m_tree.m_root, VolumeOf(proxy->swept), m_treeStack, visitor);
    }
}

void Simulation::StopAtImpacts() {
    for (auto& [ids, pair] : m_pairs) {
        if (pair.near) pair.LimitReach();
    }
    if (std::ranges::none_of(m_dynamic, [](const BodyState* body) { return body->reach < 1; })) return;
    // Waits until every pair has had its say, as `reach` ends up as the least of them. Bodies with
    // a `reach` of 1 are not moved.
    for (BodyState* body : m_dynamic) body->StopShort();
    // Refreshes the shapes as well, so that `UpdatePairs` tests them where the bodies stopped.
    StorePoses();
}

std::vector<ContactReport> Simulation::UpdatePairs() {
    using enum ContactReport::Kind;
    std::vector<ContactReport> reports;
    for (auto& [ids, pair] : m_pairs) {
        const bool touched = pair.Touching();
        if (const std::optional<float> met = pair.Update()) {
            reports.push_back({*met, pair.IsTrigger() ? TriggerEnter : CollisionEnter, &pair.a, &pair.b});
        } else if (touched && !pair.Touching() && pair.IsTrigger()) {
            // Only triggers report an end. At time 0 it sorts ahead of any entry at the same time.
            reports.push_back({0, TriggerExit, &pair.a, &pair.b});
        }
    }
    // The reports point to the proxies and not to the pairs, so they outlive this.
    std::erase_if(m_pairs, [](const auto& entry) { return !entry.second.near; });
    std::stable_sort(reports.begin(), reports.end());
    return reports;
}

}  // namespace Engine
