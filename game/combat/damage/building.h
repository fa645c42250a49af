#pragma once

#include <memory>

#include "engine/core.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/combat/damage/explosions.h"
#include "game/combat/damage/hit_flash.h"

class Destructable;
class IDestructable;
class MaterialSwapper;

/// A building that collapses when it is destroyed: into rubble, or into a copy of a destroyed model whose pieces are
/// pushed apart from below the blow.
class Building final : public Component {
public:
    GameObject* Rubble() const { return m_rubble; }
    void SetRubble(GameObject* rubble) { m_rubble = rubble; }
    GameObject* BuildingPieces() const { return m_buildingPieces; }
    void SetBuildingPieces(GameObject* pieces) { m_buildingPieces = pieces; }
    GameObject* DestroyedPrefab() const { return m_onDestroyPrefab; }
    bool IsDestroyed() const { return m_isDestroyed; }
    /// The present copy of the destroyed model, if there is a template.
    GameObject* DestroyedCopy() const { return m_onDestroyed; }

    /// Intact again, with a fresh copy of the destroyed model.
    void Reset();
    /// Pushes the pieces from ten units below `damagedBy`, or below the building without a source. Once a life.
    void BlowUp(Transform* damagedBy);
    void TestBlowUp() { BlowUp(nullptr); }

private:
    REFLECTED(Building);
    void Awake() override;
    void OnEnable() override { Reset(); }
    void OnDestroy() override;
    void CreateDestroyed();
    void HandleDamaged(IDestructable&, float, Transform*) {}
    void HandleDestroyed(IDestructable&, Transform* damagedBy) { BlowUp(damagedBy); }
    void HandleReset(IDestructable&) { Reset(); }

    Ref<GameObject> m_rubble;
    bool m_hideRubbleOnDestroy = false;
    Ref<GameObject> m_building;
    Ref<GameObject> m_buildingPieces;
    Ref<GameObject> m_onDestroyPrefab;
    float m_destructionForce = 200;
    Ref<BoxCollider> m_collider;
    std::vector<Ref<Rigidbody>> m_pieces;
    std::vector<RigidBodyData> m_piecePoses;  ///< The authored pieces as they stand, put back by every reset.
    Ref<GameObject> m_onDestroyed;
    Ref<Destructable> m_destructable;
    Ref<MaterialSwapper> m_swapper;
    std::unique_ptr<MaterialInstances> m_materialInstances;
    bool m_rubbleDefaultActiveState = false;
    bool m_isDestroyed = false;
};
