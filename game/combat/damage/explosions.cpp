/*
 * Records the rigid bodies of a model, releases them with an explosion force and later puts them
 * back. A set or a fragment model gathers the pieces into RigidBodyData records and passes copies
 * to its triggers, which wait out their delay before pushing. Recording must come before the first
 * push, since the recorded pose is what a reset restores. The set explodes once until it is reset,
 * while the fragment model swaps itself with the intact one on destruction and swaps back on
 * reset.
 */
#include "game/combat/damage/explosions.h"

#include "engine/reflection/reflect.h"
#include "game/combat/destructable.h"

REFLECT(ExplosionForceModifier, Component) { FIELD(Multiplier); }

REFLECT(RigidBodyModels, Component) { FIELD(m_reparentTransforms); }

REFLECT(ExplosionTrigger, Component) {
    FIELD(m_force);
    FIELD(m_radius);
    FIELD(m_randomOffset);
    FIELD(m_sourceOffset);
    FIELD(m_delay);
    FIELD(m_upwardsModifier);
}

REFLECT(ExplosionTriggerSet, Component) {
    FIELD(m_explodeOnEnable);
    FIELD(m_destructable);
    FIELD(m_rigidBodyRoot);
    FIELD(m_parentFragmentsTo);
    FIELD(m_random);
    FIELD(m_manualExplode);
    METHOD(ResetSet);
    METHOD(TestExplosion);
}

REFLECT(ExplosionFragments, Component) {
    FIELD(m_fragmentsRoot);
    FIELD(m_modelRoot);
}

void RigidBodyModels::Start() {
    for (Transform* model : m_reparentTransforms) {
        // The original parent and local pose are taken once, here, so Reparent must not run before
        // this or the reset would lead back to the piece.
        if (model) m_resetData.push_back({model, model->Parent(), model->LocalPosition(), model->LocalRotation()});
    }
}

void RigidBodyModels::Reparent() {
    for (Transform* model : m_reparentTransforms) {
        if (model) model->SetParent(&GetTransform());
    }
}

void RigidBodyModels::ResetParents() {
    for (ResetData& data : m_resetData) data.Reset();
}

void RigidBodyModels::ResetData::Reset() {
    if (!m_model) return;
    m_model->SetParent(m_parent);
    m_model->SetLocalPosition(m_localPosition);
    m_model->SetLocalRotation(m_localRotation);
}

RigidBodyData::RigidBodyData(Rigidbody& body)
    : m_body(&body),
      m_position(body.GetTransform().LocalPosition()),
      m_scale(body.GetTransform().LocalScale()),
      m_rotation(body.GetTransform().LocalRotation()),
      m_kinematic(body.IsKinematic()),
      m_parent(body.GetTransform().Parent()),
      m_models(body.GetComponent<RigidBodyModels>()),
      m_active(body.GetGameObject().ActiveSelf()) {
    const auto* modifier = body.GetComponent<ExplosionForceModifier>();
    m_forceMultiplier = modifier ? modifier->Multiplier : 1;
}

std::vector<RigidBodyData> RigidBodyData::FindRigidBodies(Transform& root, std::string_view groupTag) {
    std::vector<RigidBodyData> bodies;
    for (Rigidbody* body : root.GetComponentsInChildren<Rigidbody>(Inactive::Include)) {
        bool inGroup = groupTag.empty();
        // Climbs from the body towards the root and stops at the first matching tag. The tag is
        // tested before the root check, so a tag on the root itself admits every body below it. An
        // empty tag skips the climb and admits all.
        for (const Transform* node = &body->GetTransform(); !inGroup && node; node = node->Parent()) {
            inGroup = node->Tag() == groupTag;
            if (node == &root) break;
        }
        if (inGroup) bodies.emplace_back(*body);
    }
    return bodies;
}

void RigidBodyData::Explode(const std::vector<RigidBodyData>& bodies, float force, const Vector3& position,
                            float radius, float upwardsModifier, Transform* parentTo) {
    for (const RigidBodyData& data : bodies) {
        Rigidbody& body = *data.m_body;
        // The models join the piece before it is pushed, so they travel with it from the start.
        if (data.m_models) data.m_models->Reparent();
        body.GetTransform().SetParent(parentTo);
        body.SetKinematic(false);
        body.SetUseGravity(true);
        // Any earlier motion is cleared so that the piece leaves from rest, driven by the
        // explosion alone.
        body.SetAngularVelocity({});
        body.SetVelocity({});
        // The piece's own multiplier scales the shared force: with a force of 1000 and a
        // multiplier of 0.5 it receives 500.
        body.AddExplosionForce(data.m_forceMultiplier * force, position, radius, upwardsModifier);
        body.SendMessage("OnExplosion");
    }
}

void RigidBodyData::Reset(const std::vector<RigidBodyData>& bodies) {
    for (const RigidBodyData& data : bodies) data.Reset();
}

void RigidBodyData::Reset() const {
    if (!m_body) return;
    Transform& piece = m_body->GetTransform();
    piece.SetParent(m_parent);
    m_body->SetKinematic(m_kinematic);
    // A piece recorded as kinematic is not moved by velocity, so only a free one needs its motion
    // stopped.
    if (!m_kinematic) {
        m_body->SetVelocity({});
        m_body->SetAngularVelocity({});
    }
    // The recorded pose is local, so it is right only under the parent restored above; setting it
    // earlier would place the piece relative to the wrong parent.
    piece.SetLocalPosition(m_position);
    piece.SetLocalRotation(m_rotation);
    piece.SetLocalScale(m_scale);
    if (m_models) m_models->ResetParents();
    m_body->GetGameObject().SetActive(m_active);
}

void ExplosionTrigger::Explode(std::vector<RigidBodyData> bodies, Transform* parentTo) {
    const Transform& own = GetTransform();
    // The point is fixed when the trigger fires, not when the delay ends, so a trigger that moves
    // meanwhile still pushes from here. The source offset turns with the trigger but ignores its
    // scale.
    const Vector3 point =
        own.Position() + own.Rotation() * m_sourceOffset + Random().InsideUnitSphere() * m_randomOffset;
    Explode(std::move(bodies), point, parentTo);
}

void ExplosionTrigger::Explode(std::vector<RigidBodyData> bodies, const Vector3& position, Transform* parentTo) {
    StartRoutine(ExplodeAfterDelay(std::move(bodies), position, parentTo));
}

// The parameters are held by value because the routine outlives its caller across the wait;
// references to the caller's list or point could dangle by the time of the push.
Routine ExplosionTrigger::ExplodeAfterDelay(std::vector<RigidBodyData> bodies, Vector3 position,
                                            Ref<Transform> parentTo) {
    co_await Seconds(m_delay);
    RigidBodyData::Explode(bodies, m_force, position, m_radius, m_upwardsModifier, parentTo.Get());
}

void ExplosionTriggerSet::Start() {
    if (m_destructable) m_destructable->OnDestroyed.Add(this, &ExplosionTriggerSet::HandleDestroyed);
}

void ExplosionTriggerSet::OnEnable() {
    const std::string& tag = GetGameObject().Tag();
    // The pieces are recorded anew on each enable, and before the possible explosion below, which
    // needs the list. The object's own tag picks the group, and "Untagged" means no filter.
    m_bodies = RigidBodyData::FindRigidBodies(RigidBodyRoot(), tag == "Untagged" ? "" : tag);
    if (m_explodeOnEnable && !m_destructable) Explode();
}

void ExplosionTriggerSet::OnDestroy() {
    if (m_destructable) m_destructable->OnDestroyed.Remove(this, &ExplosionTriggerSet::HandleDestroyed);
}

void ExplosionTriggerSet::HandleDestroyed(IDestructable&, Transform*) {
    if (!m_manualExplode) Explode();
}

const std::vector<Ref<ExplosionTrigger>>& ExplosionTriggerSet::Triggers() {
    // The list is built once and kept, so triggers added below this object later are not picked
    // up.
    if (!m_triggers) {
        m_triggers.emplace();
        for (ExplosionTrigger* trigger : GetComponentsInChildren<ExplosionTrigger>()) m_triggers->push_back(trigger);
    }
    return *m_triggers;
}

void ExplosionTriggerSet::Explode() { Explode(std::optional<Vector3>()); }
void ExplosionTriggerSet::Explode(const Vector3& position) { Explode(std::optional<Vector3>(position)); }

void ExplosionTriggerSet::Explode(const std::optional<Vector3>& position) {
    if (m_exploded) return;
    // Marked before the triggers are looked at, so even a set without any counts as exploded until
    // ResetSet.
    m_exploded = true;
    const std::vector<Ref<ExplosionTrigger>> triggers = Triggers();
    if (triggers.empty()) return;
    const auto fire = [&](ExplosionTrigger& trigger) {
        if (position) {
            trigger.Explode(m_bodies, *position, m_parentFragmentsTo);
        } else {
            trigger.Explode(m_bodies, m_parentFragmentsTo);
        }
    };
    if (m_random) {
        if (ExplosionTrigger* chosen = triggers[Random().Range(0, CountOf(triggers))]) fire(*chosen);
        return;
    }
    for (ExplosionTrigger* trigger : triggers) {
        if (trigger) fire(*trigger);
    }
}

void ExplosionTriggerSet::ResetSet() {
    m_exploded = false;
    RigidBodyData::Reset(m_bodies);
}

void ExplosionTriggerSet::TestExplosion() {
    ResetSet();
    Explode();
}

void ExplosionFragments::Start() {
    m_destructable = GetComponent<Destructable>();
    m_explosion = GetComponent<ExplosionTrigger>();
    if (m_destructable) {
        m_destructable->OnDestroyed.Add(this, &ExplosionFragments::HandleDestroyed);
        m_destructable->OnReset.Add(this, &ExplosionFragments::HandleReset);
    }
    if (m_fragmentsRoot) {
        // Recorded before the root is hidden, so that a body on the root itself keeps its authored
        // active flag instead of the hidden one.
        m_data = RigidBodyData::FindRigidBodies(m_fragmentsRoot->GetTransform(), "");
        m_fragmentsRoot->SetActive(false);
    }
}

void ExplosionFragments::OnDestroy() {
    if (m_destructable) m_destructable->OnDestroyed.Remove(this, &ExplosionFragments::HandleDestroyed);
}

void ExplosionFragments::HandleDestroyed(IDestructable&, Transform*) {
    // The fragments must be active before the push, as physics does not move inactive bodies.
    if (m_fragmentsRoot) m_fragmentsRoot->SetActive(true);
    Require(m_explosion.Get()).Explode(m_data, nullptr);
    if (m_modelRoot) m_modelRoot->SetActive(false);
}

void ExplosionFragments::HandleReset(IDestructable&) {
    // The pieces were released to the scene root, so they must return under their old parents
    // before the fragments root is hidden; otherwise hiding it would leave them in view. Restoring
    // their active flags first also keeps that from undoing the hiding.
    RigidBodyData::Reset(m_data);
    if (m_fragmentsRoot) m_fragmentsRoot->SetActive(false);
    if (m_modelRoot) m_modelRoot->SetActive(true);
}
