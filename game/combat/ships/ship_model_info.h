#pragma once

#include <vector>

#include "engine/core.h"
#include "engine/render/material.h"

class ExplosionTriggerSet;
class GameObjectGroups;

/// The authored pieces of a ship's model and the switches between them: the intact hull, the harbour's deck-only view,
/// the wreck, the sails open or rolled, the masts, the armour stages, the deck dressing, and one explosion set per zone
/// that breaks the hull apart.
class ShipModelInfo final : public Component {
public:
    Material* DefaultMaterial() const { return m_shipMaterial.Get(); }
    GameObjectGroups* Armour() const { return m_armour.Get(); }
    const std::vector<Ref<ExplosionTriggerSet>>& ExplosionSets() const { return m_explosionSets; }

    /// The hull, sails and masts; no wreck, no deck-only view.
    void ShowFullShip();
    /// The deck-only view in place of the hull when there is one, else the hull; no sails, masts or wreck.
    void ShowDeckOnly();
    void HideShip();
    /// The wreck with its masts and sails, and the dressing of a destroyed deck.
    void ShowDestroyedShip();
    /// The dressing of a whole deck, as the model starts.
    void ShowStaticDressing();
    void SetSailsOpen(bool mode);
    void ShowOpenSails() { SetSailsOpen(true); }
    void ShowRolledSails() { SetSailsOpen(false); }
    /// The wreck, then every zone's explosion set in order.
    void Explode();
    /// Zone 0 also switches to the wreck. A set that has gone off already stays as it is.
    void BlowZone(int zone);
    void BlowZones(const std::vector<int>& zones);
    /// Shows an upgrade stage of the armour; the model then keeps it when it starts.
    void SelectArmour(int stage);

private:
    REFLECTED(ShipModelInfo);
    void Start() override;

    Ref<Material> m_shipMaterial;
    Ref<GameObject> m_mainShip;
    Ref<GameObject> m_deckOnly;
    Ref<GameObject> m_destroyedShip;
    Ref<GameObjectGroups> m_armour;  ///< One group per upgrade stage.
    Ref<GameObject> m_sails;
    Ref<GameObject> m_sailsOpen;
    Ref<GameObject> m_sailsRolled;
    Ref<GameObject> m_masts;
    Ref<GameObject> m_dressing;                             ///< Shown once the ship is destroyed.
    Ref<GameObject> m_dressingStatic;                       ///< Shown while the ship is whole.
    std::vector<Ref<ExplosionTriggerSet>> m_explosionSets;  ///< Zone n's set at index n.
    bool m_armourApplied = false;
};
