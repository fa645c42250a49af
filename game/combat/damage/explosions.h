#pragma once

#include "engine/core.h"
#include "engine/physics/rigidbody.h"

class Destructable;
class IDestructable;

/// Scales the explosion force that the piece on its object receives.
class ExplosionForceModifier final : public Component {
public:
    float Multiplier = 1;

private:
    REFLECTED(ExplosionForceModifier);
};

/// Visual models that are not below a piece but fly with it once it is released.
class RigidBodyModels final : public Component {
public:
    /// Where one model sat before it was moved under the piece.
    struct ResetData {
        Ref<Transform> m_model;
        Ref<Transform> m_parent;
        Vector3 m_localPosition;
        Quaternion m_localRotation;

        void Reset();
    };

    /// Moves the models under the piece, keeping where they are in the world.
    void Reparent();
    void ResetParents();

private:
    REFLECTED(RigidBodyModels);
    void Start() override;

    std::vector<Ref<Transform>> m_reparentTransforms;
    std::vector<ResetData> m_resetData;
};

/// The pose of one loose piece of a model as it was recorded, so that it can be released and put back.
class RigidBodyData {
public:
    explicit RigidBodyData(Rigidbody& body);

    /// Every body below `root`, inactive ones too, in hierarchy order; with a tag, only those at or below an object of
    /// that tag, up to and including `root`.
    static std::vector<RigidBodyData> FindRigidBodies(Transform& root, std::string_view groupTag);
    /// Frees the pieces under `parentTo` (none: the scene root) and pushes them from `position`.
    static void Explode(const std::vector<RigidBodyData>& bodies, float force, const Vector3& position, float radius,
                        float upwardsModifier, Transform* parentTo);
    static void Reset(const std::vector<RigidBodyData>& bodies);
    /// Puts the piece back as recorded, if it still exists.
    void Reset() const;

private:
    Ref<Rigidbody> m_body;
    Vector3 m_position;
    Vector3 m_scale;
    Quaternion m_rotation;
    bool m_kinematic;
    Ref<Transform> m_parent;
    Ref<RigidBodyModels> m_models;
    float m_forceMultiplier;
    bool m_active;
};

/// A point from which an explosion pushes, after a delay and from a randomly jittered place.
class ExplosionTrigger final : public Component {
public:
    /// From its own point, jittered within `m_randomOffset`.
    void Explode(std::vector<RigidBodyData> bodies, Transform* parentTo);
    /// From the given point, without jitter.
    void Explode(std::vector<RigidBodyData> bodies, const Vector3& position, Transform* parentTo);

private:
    REFLECTED(ExplosionTrigger);
    Routine ExplodeAfterDelay(std::vector<RigidBodyData> bodies, Vector3 position, Ref<Transform> parentTo);

    float m_force = 1000;
    float m_radius = 5;
    float m_randomOffset = 1;
    Vector3 m_sourceOffset;  ///< The explosion point, in the trigger's own frame.
    float m_delay = 0;       ///< Seconds of game time between triggering and the push.
    float m_upwardsModifier = 1;
};

/// Releases the pieces below it with its child triggers, once per life: when its destructible is destroyed, or as soon
/// as it is enabled when it has none.
class ExplosionTriggerSet final : public Component {
public:
    Transform& RigidBodyRoot() const { return m_rigidBodyRoot ? *m_rigidBodyRoot : GetTransform(); }
    bool Exploded() const { return m_exploded; }

    void Explode();
    /// Every trigger pushes from this point.
    void Explode(const Vector3& position);
    /// The pieces back in place, ready to explode again.
    void ResetSet();
    void TestExplosion();

private:
    REFLECTED(ExplosionTriggerSet);
    void Start() override;
    void OnEnable() override;
    void OnDisable() override { ResetSet(); }
    void OnDestroy() override;
    void HandleDestroyed(IDestructable&, Transform*);
    void Explode(const std::optional<Vector3>& position);
    /// Found on first need, so that a set that explodes as it is first enabled has them already.
    const std::vector<Ref<ExplosionTrigger>>& Triggers();

    bool m_explodeOnEnable = true;  ///< Only when no destructible is linked.
    Ref<Destructable> m_destructable;
    Ref<Transform> m_rigidBodyRoot;
    Ref<Transform> m_parentFragmentsTo;  ///< None: the scene root.
    bool m_random = false;               ///< One trigger at random in place of all.
    bool m_manualExplode = false;        ///< Not on destruction; only when told.
    std::vector<RigidBodyData> m_bodies;
    std::optional<std::vector<Ref<ExplosionTrigger>>> m_triggers;
    bool m_exploded = false;
};

/// The separate fragment model of a destructible, shown and blown apart in place of the intact model when it is
/// destroyed, and put back when it is reset.
class ExplosionFragments final : public Component {
private:
    REFLECTED(ExplosionFragments);
    void Start() override;
    void OnDestroy() override;
    void HandleDestroyed(IDestructable&, Transform*);
    void HandleReset(IDestructable&);

    Ref<GameObject> m_fragmentsRoot;
    Ref<GameObject> m_modelRoot;
    Ref<Destructable> m_destructable;
    std::vector<RigidBodyData> m_data;
    Ref<ExplosionTrigger> m_explosion;
};
