#pragma once

#include "engine/core.h"
#include "engine/render/material.h"
#include "game/combat/damage/explosions.h"
#include "game/combat/projectiles/shot_roles.h"

class Destructable;
class IDestructable;
class FollowHandler;
class BoatModel;
class BoatDressingModel;
class RagdollableCharacter;

/// A small boat that burns when first hit, blows apart when destroyed and vanishes a while later. A reset of its
/// destructible brings it back whole on its route.
class BoatTarget final : public Component, public IShotTarget {
public:
    enum class BoatState { Normal = 0, Burning = 1, BlowUp = 2, Sinking = 3 };

    BoatState State() const { return m_state; }
    float Timer() const { return m_timer; }

    GameObject* Owner() const override { return &GetGameObject(); }
    /// Its route's, or none without one.
    Vector3 Velocity() const override;

    /// The only way into `Sinking`.
    void ChangeState(BoatState state);
    /// Shows the wreck, flings the pieces from a jittered point well below the boat and throws the crew out limp.
    void BlowUp();
    void GrabMaterials();
    /// The last sail and flag materials collected go onto the first active boat model's sails and flags.
    void ApplyMaterials();

private:
    REFLECTED(BoatTarget);
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void HandleDamaged(IDestructable&, float, Transform*);
    void HandleDestroyed(IDestructable&, Transform*);
    void HandleReset(IDestructable&);

    float m_explosionForce = 5000;
    std::vector<Ref<Material>> m_materials;
    BoatState m_state = BoatState::Normal;
    float m_timer = 0;
    Vector3 m_velocity;
    std::vector<Ref<RagdollableCharacter>> m_characters;  ///< The crew aboard when it woke.
    std::vector<RigidBodyData> m_rigidBodies;
    Ref<FollowHandler> m_followHandler;
    Ref<BoatModel> m_boatModel;
    Ref<BoatDressingModel> m_dressing;
    Ref<Destructable> m_destructable;
};
