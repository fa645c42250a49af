/*
 * Switches a ship model between its views by activating and deactivating authored objects,
 * skipping those that are not assigned. A view touches only the pieces it names; the others keep
 * the state an earlier call left. Destruction shows the wreck first and then sets off the
 * explosion sets, all at once or zone by zone.
 */
#include "game/combat/ships/ship_model_info.h"

#include "engine/reflection/reflect.h"
#include "framework/core/game_object_groups.h"
#include "game/combat/damage/explosions.h"

REFLECT(ShipModelInfo, Component) {
    FIELD(m_shipMaterial);
    FIELD(m_mainShip);
    FIELD(m_deckOnly);
    FIELD(m_destroyedShip);
    FIELD(m_armour);
    FIELD(m_sails);
    FIELD(m_sailsOpen);
    FIELD(m_sailsRolled);
    FIELD(m_masts);
    FIELD(m_dressing);
    FIELD(m_dressingStatic);
    FIELD(m_explosionSets);
    METHOD(ShowFullShip);
    METHOD(ShowDeckOnly);
    METHOD(HideShip);
    METHOD(ShowDestroyedShip);
    METHOD(ShowOpenSails);
    METHOD(ShowRolledSails);
    METHOD(Explode);
}

namespace {
void Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

void ShipModelInfo::Start() {
    // Armour that equipment chose before the model started stays chosen.
    if (m_armour && !m_armourApplied) m_armour->SetSelectedIndex(0);
    ShowStaticDressing();
}

void ShipModelInfo::SelectArmour(int stage) {
    // Set even when the model has no armour; it keeps a later Start from putting the armour back
    // to stage 0.
    m_armourApplied = true;
    if (m_armour) m_armour->SetSelectedIndex(stage);
}

void ShipModelInfo::ShowFullShip() {
    Show(m_mainShip, true);
    Show(m_sails, true);
    Show(m_masts, true);
    Show(m_destroyedShip, false);
    Show(m_deckOnly, false);
}

void ShipModelInfo::ShowDeckOnly() {
    Show(m_mainShip, !m_deckOnly);
    Show(m_deckOnly, true);
    Show(m_sails, false);
    Show(m_masts, false);
    Show(m_destroyedShip, false);
}

void ShipModelInfo::HideShip() {
    Show(m_mainShip, false);
    Show(m_sails, false);
    Show(m_masts, false);
    Show(m_deckOnly, false);
}

void ShipModelInfo::ShowDestroyedShip() {
    Show(m_deckOnly, false);
    Show(m_mainShip, false);
    Show(m_masts, true);
    Show(m_sails, true);
    Show(m_destroyedShip, true);
    // ShowFullShip leaves the dressing alone, so only ShowStaticDressing brings back that of a
    // whole deck.
    Show(m_dressingStatic, false);
    Show(m_dressing, true);
}

void ShipModelInfo::ShowStaticDressing() {
    Show(m_dressingStatic, true);
    Show(m_dressing, false);
}

// Chooses between the two sail models only; the views switch the sails as a whole through m_sails
// and leave this choice as it is.
void ShipModelInfo::SetSailsOpen(bool mode) {
    Show(m_sailsOpen, mode);
    Show(m_sailsRolled, !mode);
}

void ShipModelInfo::Explode() {
    ShowDestroyedShip();
    for (const Ref<ExplosionTriggerSet>& set : m_explosionSets) {
        if (set) set->Explode();
    }
}

void ShipModelInfo::BlowZone(int zone) {
    // This comes before the range check, so zone 0 shows the wreck even on a model without
    // explosion sets.
    if (zone == 0) ShowDestroyedShip();
    // With three sets, zones 0 to 2 can go off, while -1 and 3 are ignored.
    if (zone < 0 || zone >= CountOf(m_explosionSets)) return;
    if (ExplosionTriggerSet* set = m_explosionSets[zone].Get()) set->Explode();
}

void ShipModelInfo::BlowZones(const std::vector<int>& zones) {
    for (const int zone : zones) BlowZone(zone);
}
