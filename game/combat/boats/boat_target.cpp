/*
 * Moves a boat between its states on the events of the Destructable on its object: damage sets it
 * burning, destruction blows it apart and a reset makes it whole. The blast happens at once inside
 * the event, while `Update` counts the time that a wrecked or sinking boat stays in view and then
 * switches the object off. The reset handler switches it on again. Materials take a separate path:
 * `GrabMaterials` fills the list that `ApplyMaterials` reads, so it has to run first.
 */
#include "game/combat/boats/boat_target.h"

#include <algorithm>

#include "engine/physics/physics.h"
#include "engine/reflection/reflect.h"
#include "engine/render/mesh_renderer.h"
#include "framework/motion/steering/follow_handler.h"
#include "game/combat/boats/destructable_model.h"
#include "game/combat/destructable.h"
#include "game/combat/throwables/ragdoll.h"

REFLECT(BoatTarget, Component) {
    FIELD(m_explosionForce);
    METHOD(BlowUp);
    METHOD(GrabMaterials);
    METHOD(ApplyMaterials);
}

namespace {

// The match is case-sensitive and looks at the start only: "sail_red" passes for "sail", while
// "Sail_red" and "old_sail" do not.
bool StartsWith(const Material& material, std::string_view prefix) { return material.Name().starts_with(prefix); }

}  // namespace

void BoatTarget::Awake() {
    m_destructable = GetComponent<Destructable>();
    if (m_destructable) {
        m_destructable->OnDamaged.Add(this, &BoatTarget::HandleDamaged);
        m_destructable->OnDestroyed.Add(this, &BoatTarget::HandleDestroyed);
        m_destructable->OnReset.Add(this, &BoatTarget::HandleReset);
    } else {
        // The boat carries on after this error, but with no events to hear, only `ChangeState` can
        // alter its state.
        Log::Error("{0}: a boat target needs a Destructable on its object", GetGameObject().Name());
    }
    for (RagdollableCharacter* character : GetComponentsInChildren<RagdollableCharacter>())
        m_characters.push_back(character);
    m_rigidBodies = RigidBodyData::FindRigidBodies(GetTransform(), "");
    m_followHandler = GetComponent<FollowHandler>();
    m_boatModel = GetComponentInChildren<BoatModel>();
    m_dressing = GetComponentInChildren<BoatDressingModel>();
}

// Takes off the three handlers that `Awake` added, so that the Destructable holds no calls into a
// boat that is gone.
void BoatTarget::OnDestroy() {
    if (m_destructable) {
        m_destructable->OnDamaged.Remove(this, &BoatTarget::HandleDamaged);
        m_destructable->OnDestroyed.Remove(this, &BoatTarget::HandleDestroyed);
        m_destructable->OnReset.Remove(this, &BoatTarget::HandleReset);
    }
}

// The fall of a sinking boat, kept in `m_velocity`, is not counted in.
Vector3 BoatTarget::Velocity() const { return m_followHandler ? m_followHandler->Locomotion.Velocity : Vector3{}; }

void BoatTarget::HandleDamaged(IDestructable&, float, Transform*) {
    if (m_state != BoatState::Normal) return;
    m_state = BoatState::Burning;
    m_timer = 0;
    m_velocity = {};
}

void BoatTarget::HandleDestroyed(IDestructable&, Transform*) {
    // A boat that is sinking or already blown up ignores the event, which therefore sets off no
    // second blast.
    if (m_state != BoatState::Normal && m_state != BoatState::Burning) return;
    BlowUp();
    m_state = BoatState::BlowUp;
    m_timer = 0;
}

void BoatTarget::HandleReset(IDestructable&) {
    RigidBodyData::Reset(m_rigidBodies);
    for (RagdollableCharacter* character : m_characters) {
        if (character) character->DisableRagDoll();
    }
    m_state = BoatState::Normal;
    // `Update` switches the object off once a wreck or a sinking boat has had its time, so a reset
    // has to switch it on.
    GetGameObject().SetActive(true);
    if (m_followHandler) m_followHandler->Reset();
    if (m_boatModel) m_boatModel->Reset();
    if (m_dressing) m_dressing->Reset();
}

void BoatTarget::BlowUp() {
    auto& random = Engine::Random();
    const float radius = random.Range(28.0f, 32.0f);
    const float x = random.Range(-4.0f, 4.0f);
    const float z = random.Range(-4.0f, 4.0f);
    // At the widest jitter, 4 on both axes, the centre lies about 11.5 units from the boat's
    // origin (the root of 100 + 16 + 16), well inside even the smallest radius of 28.
    const Vector3 centre = GetTransform().Position() + Axis::Up * -10.0f + Vector3(x, 0, z);
    if (m_boatModel) m_boatModel->ShowDestroyed();
    if (m_dressing) m_dressing->ShowDestroyed();
    RigidBodyData::Explode(m_rigidBodies, m_explosionForce, centre, radius, 0, nullptr);
    // A sailor already limp keeps the one rag doll it has.
    for (RagdollableCharacter* character : m_characters) {
        if (character && !character->InRagDoll()) character->Switch();
    }
}

// Takes the new state whatever the present one is, unlike the event handlers. Going to `Normal`
// sets the state alone; pieces, crew and models are put back by the destructible's reset.
void BoatTarget::ChangeState(BoatState state) {
    switch (state) {
        case BoatState::Sinking:
        case BoatState::Burning:
            m_timer = 0;
            m_velocity = {};
            break;
        case BoatState::BlowUp:
            BlowUp();
            m_timer = 0;
            break;
        case BoatState::Normal: break;
    }
    m_state = state;
}

void BoatTarget::Update() {
    const float dt = Engine::Time::DeltaTime();
    switch (m_state) {
        case BoatState::BlowUp:
            m_timer += dt;
            if (m_timer > 4) GetGameObject().SetActive(false);
            break;
        case BoatState::Sinking: {
            m_timer += dt;
            // A fifth of gravity makes the boat settle slowly: with a gravity of 10 it gains 2
            // units per second each second, so it goes down at about 6 when its 3 seconds end.
            m_velocity += Physics::Gravity() * dt * 0.2f;
            Transform& transform = GetTransform();
            transform.SetPosition(transform.Position() + m_velocity * dt);
            const Quaternion from = transform.LocalRotation();
            const Quaternion to = AngleAxis(90, Axis::Right);
            const float angle = Angle(from, to);
            const float step = 30 * dt;
            // Turns at 30 degrees a second, so a boat 90 degrees away gets there in the 3 seconds
            // it has. `step / angle` is the share of the remaining turn: 0.6 of 60 degrees gives
            // 0.01. Taking `to` outright within the last step prevents an overshoot and a division
            // by zero.
            transform.SetLocalRotation(angle <= step ? to : Slerp(from, to, step / angle));
            if (m_timer > 3) GetGameObject().SetActive(false);
            break;
        }
        case BoatState::Normal:
        case BoatState::Burning: break;
    }
}

void BoatTarget::GrabMaterials() {
    m_materials.clear();
    for (MeshRenderer* renderer : GetComponentsInChildren<MeshRenderer>()) {
        if (!renderer->Enabled()) continue;
        Material* material = renderer->SharedMaterial();
        // Compares by identity, so renderers that share one material add it once.
        const bool known = std::ranges::any_of(m_materials, [&](const Ref<Material>& own) { return own == material; });
        if (material && !known) m_materials.push_back(material);
    }
}

void BoatTarget::ApplyMaterials() {
    Material* sail = nullptr;
    Material* flag = nullptr;
    for (Material* material : m_materials) {
        if (!material) continue;
        // A later match replaces an earlier one, and without a match the pointer stays null, which
        // leaves those renderers alone.
        if (StartsWith(*material, "sail")) sail = material;
        if (StartsWith(*material, "flag")) flag = material;
    }
    m_boatModel = GetComponentInChildren<BoatModel>();
    if (m_boatModel) m_boatModel->ApplyMaterials(sail, flag);
}
