/*
 * Swaps an animated character for a limp copy and back. The character component instantiates its
 * template and hands itself to the copy, which takes over pose, place, mesh and material before
 * its bodies are released, then hides the character. The copy has two states, and its two
 * switching methods are mirror images over the lists gathered at `Awake`. The character keeps a
 * reference to its copy, and through it reports the position and passes on pushes until the copy
 * is destroyed.
 */
#include "game/combat/throwables/ragdoll.h"

#include "engine/animation/animator.h"
#include "engine/physics/physics.h"
#include "engine/reflection/reflect.h"
#include "engine/render/mesh_renderer.h"

REFLECT(RagDollSwitch, CachedBehaviour) {
    FIELD(m_ragDollRoot);
    FIELD(m_otherColliders);
    FIELD(m_skin);
    METHOD(TestEnableRagDollWith);
}

REFLECT(RagdollableCharacter, Component) {
    FIELD(ragDollPrefab);
    FIELD(animator);
    FIELD(skin);
}

namespace {
/// The figure is made of rigid limbs, each drawn by its own renderers, so its skin is every renderer below `root` that
/// draws the skin's material: all of them move to `material` together.
void ShareMaterial(Transform& root, const Engine::Material& skin, Engine::Material* material) {
    for (Engine::MeshRenderer* renderer : root.GetComponentsInChildren<Engine::MeshRenderer>(Inactive::Include)) {
        // Materials are compared by address, so limbs drawn with another material, such as a
        // separate prop, keep it.
        if (renderer->SharedMaterial() == &skin) renderer->SetSharedMaterial(material);
    }
}
}  // namespace

void RagDollSwitch::Awake() {
    // Everything is looked up with inactive objects included, so limbs that start hidden are still
    // switched later.
    m_animator = GetComponentInChildren<Engine::Animator>(Inactive::Include);
    if (m_ragDollRoot) {
        for (Rigidbody* body : m_ragDollRoot->GetComponentsInChildren<Rigidbody>(Inactive::Include))
            m_bodies.push_back(body);
        for (Collider* collider : m_ragDollRoot->GetComponentsInChildren<Collider>(Inactive::Include))
            m_colliders.push_back(collider);
        // The pose recorded here is the template's own, taken before an animation or a fall has
        // been copied onto it.
        RecordBones(m_ragDollRoot->GetTransform());
    }
    // This walks the lists filled above, so it has to come last.
    DisableRagDoll();
}

void RagDollSwitch::RecordBones(Transform& node) {
    m_resetData.push_back({&node, node.LocalPosition(), node.LocalRotation()});
    for (Transform* child : node.Children()) RecordBones(*child);
}

// Puts each bone back to the local pose recorded at `Awake`, so a fallen pose does not carry over
// to the next time the object is enabled.
void RagDollSwitch::OnDisable() {
    for (const BoneReset& bone : m_resetData) {
        if (!bone.transform) continue;
        bone.transform->SetLocalPosition(bone.position);
        bone.transform->SetLocalRotation(bone.rotation);
    }
}

Vector3 RagDollSwitch::Position() const {
    // While falling, the limbs move but the object's own body is kinematic, so its transform no
    // longer tells where the figure is.
    return m_inRagDoll && m_ragDollRoot ? m_ragDollRoot->GetTransform().Position() : GetTransform().Position();
}

void RagDollSwitch::DisableRagDoll() {
    m_inRagDoll = false;
    for (Rigidbody* body : m_bodies) {
        if (!body) continue;
        body->Sleep();
        body->SetKinematic(true);
        body->SetDetectCollisions(false);
    }
    for (Collider* collider : m_colliders) {
        if (collider) collider->SetEnabled(false);
    }
    if (m_animator) m_animator->SetEnabled(true);
    // The object's own body and the limb bodies take turns: whichever set is not in charge is
    // kinematic.
    if (Rigidbody* own = cachedRigidbody()) own->SetKinematic(false);
    for (Collider* collider : m_otherColliders) {
        if (collider) collider->SetEnabled(true);
    }
}

void RagDollSwitch::EnableRagDoll() {
    m_inRagDoll = true;
    // A body's pose is its node's, so each limb starts where the animation left it.
    for (Rigidbody* body : m_bodies) {
        if (!body) continue;
        body->SetKinematic(false);
        body->Sleep();
        body->SetDetectCollisions(true);
    }
    for (Collider* collider : m_colliders) {
        if (collider) collider->SetEnabled(true);
    }
    // An animator left running would go on posing the limbs that physics is now moving.
    if (m_animator) m_animator->SetEnabled(false);
    if (Rigidbody* own = cachedRigidbody()) own->SetKinematic(true);
    for (Collider* collider : m_otherColliders) {
        if (collider) collider->SetEnabled(false);
    }
}

void RagDollSwitch::EnableRagDoll(float force) {
    EnableRagDoll();
    const float x = Random().Range(-1.0f, 1.0f);
    const float z = Random().Range(-1.0f, 1.0f);
    // The centre lies 4 units below and up to 1 unit to either side on x and z, so the push is
    // mostly upward with a random lean. At most about 4.2 units from the object's position, it is
    // well within the radius of 12.
    ApplyForce(force, {x, -4, z}, 12);
}

void RagDollSwitch::ApplyForce(float force, const Vector3& relativePosition, float radius) {
    // The offset is along world axes and starts from the object's own transform, not from the root
    // bone that `Position` reports during a fall.
    const Vector3 centre = GetTransform().Position() + relativePosition;
    for (Rigidbody* body : m_bodies) {
        if (body) body->AddExplosionForce(force, centre, radius);
    }
}

void RagDollSwitch::Ragdoll(RagdollableCharacter& sourceCharacter, float upwardsForce) {
    Engine::Animator* source = sourceCharacter.GetAnimator();
    // Without an animator on both sides no pose can be copied, so nothing changes and the
    // character stays visible.
    if (!source || !m_animator) return;
    const Engine::AnimatorStateInfo pose = source->CurrentState();
    if (!pose.name.empty()) {
        m_animator->Play(pose.name, pose.normalizedTime);
        // The pose has to be applied now, while the animator is still on: `EnableRagDoll` below
        // turns it off and the limbs start from wherever they are.
        m_animator->Advance(0.01f);
    }
    const Transform& from = sourceCharacter.GetTransform();
    GetTransform().SetPosition(from.Position());
    GetTransform().SetRotation(from.Rotation());
    if (Engine::MeshRenderer* skin = sourceCharacter.Skin(); skin && m_skin) {
        m_skin->SetSharedMesh(skin->SharedMesh());
        // The copy's present material is the key for finding its limbs. It is read once, before
        // the loop replaces it on the skin's own renderer too.
        ShareMaterial(GetTransform(), Require(m_skin->SharedMaterial()), skin->SharedMaterial());
    }
    if (upwardsForce > 0) {
        EnableRagDoll(upwardsForce);
    } else {
        EnableRagDoll();
    }
    // Hidden last, after its pose, place and looks have been read.
    sourceCharacter.GetGameObject().SetActive(false);
}

Vector3 RagdollableCharacter::Position() const {
    return m_instance ? m_instance->Position() : GetTransform().Position();
}

void RagdollableCharacter::SetSkinTexture(Engine::Texture* texture) {
    if (!skin) return;
    // Read before `OwnMaterial`, which can give the renderer a copy. If the two differ, the other
    // limbs still draw the old material and are moved over; on a later call they are the same and
    // only the texture changes.
    Engine::Material* shared = skin->SharedMaterial();
    Engine::Material& own = skin->OwnMaterial();
    own.SetMainTexture(texture);
    if (shared != &own) ShareMaterial(GetTransform(), *shared, &own);
}

RagDollSwitch* RagdollableCharacter::MakeCopy(float upwardsForce) {
    if (!ragDollPrefab) return nullptr;
    RagDollSwitch& copy = Instantiate(*ragDollPrefab);
    m_instance = &copy;
    copy.Ragdoll(*this, upwardsForce);
    m_inRagDoll = true;
    return &copy;
}

RagDollSwitch* RagdollableCharacter::Switch() { return MakeCopy(1250); }

void RagdollableCharacter::EnableRagDoll() {
    // A force of 0 takes the branch without a push, so the figure simply collapses. An existing
    // copy is left as it is.
    if (!m_instance) MakeCopy(0);
}

void RagdollableCharacter::DisableRagDoll() {
    if (m_instance) {
        Destroy(&m_instance->GetGameObject());
        m_instance = nullptr;
    }
    m_inRagDoll = false;
    // The character's transform is not moved to where the copy fell, so it reappears at its own
    // place.
    GetGameObject().SetActive(true);
}

void RagdollableCharacter::ApplyForce(float force, const Vector3& relativePosition, float radius) {
    // When this has to make the copy, the push of 1250 from `Switch` comes first and `force` is
    // added to it. Without a template there is no copy and nothing is pushed.
    if (!m_inRagDoll) Switch();
    if (m_instance) m_instance->ApplyForce(force, relativePosition, radius);
}
