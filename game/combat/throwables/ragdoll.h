#pragma once

#include "framework/core/cached_behaviour.h"

namespace Engine {
class Animator;
class Collider;
class MeshRenderer;
class Texture;
}  // namespace Engine
class RagdollableCharacter;

/// The component of a rag doll template: bodies, colliders and joints under a root bone, switched between following
/// the animation and falling freely.
class RagDollSwitch final : public CachedBehaviour {
public:
    bool InRagDoll() const { return m_inRagDoll; }
    /// The root bone's while it falls freely, else its own.
    Vector3 Position() const;

    /// Takes the character's pose, place and looks, falls freely (pushed up when `upwardsForce` is positive), and
    /// hides the character.
    void Ragdoll(RagdollableCharacter& sourceCharacter, float upwardsForce = 0);
    void EnableRagDoll();
    /// Falls freely with a push from below.
    void EnableRagDoll(float force);
    void DisableRagDoll();
    /// An explosion at its position plus `relativePosition` that pushes every limb.
    void ApplyForce(float force, const Vector3& relativePosition, float radius);
    void TestEnableRagDollWith() { EnableRagDoll(750); }

private:
    REFLECTED(RagDollSwitch);
    void Awake() override;
    void OnDisable() override;
    /// The node and everything below it, inactive or not.
    void RecordBones(Transform& node);

    struct BoneReset {
        Ref<Transform> transform;
        Vector3 position;  ///< Local.
        Quaternion rotation;
    };

    Ref<GameObject> m_ragDollRoot;
    std::vector<Ref<Engine::Collider>> m_otherColliders;  ///< Those used while it follows the animation.
    Ref<Engine::MeshRenderer> m_skin;
    Ref<Engine::Animator> m_animator;
    std::vector<Ref<Rigidbody>> m_bodies;
    std::vector<Ref<Engine::Collider>> m_colliders;
    bool m_inRagDoll = false;
    std::vector<BoneReset> m_resetData;
};

/// An animated character that can be swapped for a rag doll copy of itself.
class RagdollableCharacter final : public Component {
public:
    /// The rag doll's while there is one.
    Vector3 Position() const;
    bool InRagDoll() const { return m_inRagDoll; }
    /// On its own copy of the material, so that other characters keep theirs.
    void SetSkinTexture(Engine::Texture* texture);
    Engine::Animator* GetAnimator() const { return animator; }
    Engine::MeshRenderer* Skin() const { return skin; }
    RagDollSwitch* Instance() const { return m_instance; }

    /// A new rag doll copy, thrown up; none without a template.
    RagDollSwitch* Switch();
    void EnableRagDoll();
    /// Destroys the copy and shows the character again.
    void DisableRagDoll();
    void ApplyForce(float force, const Vector3& relativePosition, float radius);

private:
    REFLECTED(RagdollableCharacter);
    void Awake() override { m_inRagDoll = false; }
    RagDollSwitch* MakeCopy(float upwardsForce);

    Ref<RagDollSwitch> ragDollPrefab;
    Ref<Engine::Animator> animator;
    Ref<Engine::MeshRenderer> skin;
    Ref<RagDollSwitch> m_instance;
    bool m_inRagDoll = false;
};
