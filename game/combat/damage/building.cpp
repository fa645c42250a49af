/*
 * Switches a building between standing and collapsed by turning its parts on and off. `Reset`
 * prepares the next collapse in advance, with a hidden copy of the destroyed model and a list of
 * loose bodies, and `BlowUp` then only has to reveal and push them. The Destructable's events lead
 * to these two methods, and `m_isDestroyed` lets one collapse through between resets.
 */
#include "game/combat/damage/building.h"

#include "engine/reflection/reflect.h"
#include "engine/render/mesh_renderer.h"
#include "framework/core/assets/material_swapper.h"
#include "game/combat/destructable.h"

REFLECT(Building, Component) {
    FIELD(m_rubble);
    FIELD(m_hideRubbleOnDestroy);
    FIELD(m_building);
    FIELD(m_buildingPieces);
    FIELD(m_onDestroyPrefab);
    FIELD(m_destructionForce);
    PROPERTY(IsDestroyed);
    METHOD(Reset);
    METHOD(TestBlowUp);
}

namespace {

// Lets callers pass parts that were never assigned, as each part of a building is optional.
void SetActive(GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void Building::Awake() {
    m_collider = GetComponent<BoxCollider>();
    m_swapper = GetComponent<MaterialSwapper>();
    m_destructable = GetComponent<Destructable>();
    if (m_destructable) {
        m_destructable->OnDamaged.Add(this, &Building::HandleDamaged);
        m_destructable->OnDestroyed.Add(this, &Building::HandleDestroyed);
        m_destructable->OnReset.Add(this, &Building::HandleReset);
    }
    // Noted before the first `Reset`, which puts the rubble back to this state and not simply out
    // of sight, since some buildings may stand among rubble from the start.
    m_rubbleDefaultActiveState = m_rubble && m_rubble->ActiveSelf();
    if (m_buildingPieces) m_piecePoses = RigidBodyData::FindRigidBodies(m_buildingPieces->GetTransform(), "");
    // The swapper matches the shared materials, so its group goes on before the private copies replace them.
    if (m_swapper) m_swapper->SwapMaterials();
    m_materialInstances = std::make_unique<MaterialInstances>();
    m_materialInstances->UpdateMeshRendererMaterials(GetGameObject());
    Reset();
}

void Building::OnDestroy() {
    if (m_destructable) {
        m_destructable->OnDamaged.Remove(this, &Building::HandleDamaged);
        m_destructable->OnDestroyed.Remove(this, &Building::HandleDestroyed);
        m_destructable->OnReset.Remove(this, &Building::HandleReset);
    }
}

void Building::CreateDestroyed() {
    if (m_onDestroyed) Destroy(m_onDestroyed.Get());
    // `BlowUp` chooses between copy and rubble by this reference, so it must not outlast the old
    // copy.
    m_onDestroyed = nullptr;
    if (m_onDestroyPrefab) {
        GameObject& copy = Instantiate(*m_onDestroyPrefab);
        copy.GetTransform().SetParent(&GetTransform());
        copy.GetTransform().SetLocalPosition({});
        copy.GetTransform().SetLocalRotation({});
        copy.SetActive(false);
        m_onDestroyed = &copy;
        const auto* intact = m_building ? m_building->GetComponentInChildren<MeshRenderer>() : nullptr;
        if (Material* material = intact ? intact->SharedMaterial() : nullptr) {
            // The copy was just switched off, so inactive objects have to be included or its
            // renderers would be missed.
            for (MeshRenderer* renderer : copy.GetComponentsInChildren<MeshRenderer>(Inactive::Include)) {
                const Material* own = renderer->SharedMaterial();
                // The wreck takes the look of the intact building's first renderer. Renderers
                // whose material name contains "shadow", in lower case, keep their own.
                if (!own || own->Name().find("shadow") == std::string::npos) renderer->SetSharedMaterial(material);
            }
        }
    }
    // Authored pieces take precedence: when they exist, the bodies inside the copy are not in the
    // list and get no push.
    GameObject* piecesRoot = m_buildingPieces ? m_buildingPieces.Get() : m_onDestroyed.Get();
    if (!piecesRoot) return;
    m_pieces.clear();
    for (Rigidbody* body : piecesRoot->GetComponentsInChildren<Rigidbody>(Inactive::Include)) m_pieces.push_back(body);
}

void Building::Reset() {
    CreateDestroyed();
    if (m_collider) m_collider->SetEnabled(true);
    SetActive(m_building, true);
    SetActive(m_rubble, m_rubbleDefaultActiveState);
    // The pieces of the last collapse lie wherever they fell; the next one flings them from the building again.
    RigidBodyData::Reset(m_piecePoses);
    SetActive(m_buildingPieces, false);
    SetActive(m_onDestroyed, false);
    m_isDestroyed = false;
    if (m_swapper) m_swapper->SwapMaterials();
}

void Building::BlowUp(Transform* damagedBy) {
    // Later blows do nothing until `Reset` clears the flag.
    if (m_isDestroyed) return;
    if (m_collider) m_collider->SetEnabled(false);
    m_isDestroyed = true;
    SetActive(m_building, false);
    if (m_onDestroyed) {
        m_onDestroyed->SetActive(true);
        // With a destroyed model the rubble stays as it was unless the flag hides it; without one,
        // the rubble is the wreck and is shown.
        if (m_hideRubbleOnDestroy) SetActive(m_rubble, false);
    } else {
        SetActive(m_rubble, true);
    }
    // The pieces are shown before they are pushed.
    SetActive(m_buildingPieces, true);
    // Without a source the building itself stands in for it.
    const Vector3 source = (damagedBy ? *damagedBy : GetTransform()).Position() + Axis::Up * -10.0f;
    for (Rigidbody* piece : m_pieces) {
        if (piece) piece->AddExplosionForce(m_destructionForce, source, 50);
    }
}
