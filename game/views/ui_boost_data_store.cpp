/*
 * Serves the boosts, the weapon list and three weapon slots to the screens that bind them.
 * `UpdateData` refreshes the items before it rebuilds the observable list. The slots exist only
 * after `CreateWeaponSlots`; until then reading one gives null and setting one does nothing.
 */
#include "game/views/ui_boost_data_store.h"

#include "engine/reflection/reflect.h"
#include "game/harbour/boost_item.h"
#include "game/items/weapon_item.h"

REFLECT(UIBoostDataStore, Kestrune::DataStoreObject) {
    FIELD(m_healthBoost);
    FIELD(m_damageBoost);
    FIELD(m_ammoBoost);
    FIELD(m_reloadBoost);
    FIELD(m_luckyDipBoost);
    FIELD(m_weaponItems);
    PROPERTY(HealthBoost);
    PROPERTY(DamageBoost);
    PROPERTY(AmmoBoost);
    PROPERTY(ReloadBoost);
    PROPERTY(LuckyDipBoost);
    PROPERTY(ActiveBoost);
    PROPERTY(WeaponItems);
    PROPERTY(WeaponSlot);
    PROPERTY(WeaponSlots);
    PROPERTY(WeaponSlot0);
    PROPERTY(WeaponSlot1);
    PROPERTY(WeaponSlot2);
    PROPERTY(ActiveWeapon);
    PROPERTY(SelectedWeapon);
    PROPERTY(SelectWeaponTitle);
}

// The old weapon is deselected before the new one is selected, so choosing the same weapon again
// leaves it selected. The active weapon is set before the event, so handlers already find both in
// place. Null clears the selection.
void UIBoostDataStore::SetSelectedWeapon(WeaponItem* weapon) {
    if (m_selectedWeapon) m_selectedWeapon->SetSelected(false);
    m_selectedWeapon = weapon;
    SetActiveWeapon(weapon);
    if (weapon) weapon->SetSelected(true);
    if (OnSelectedWeaponChanged.HasHandlers()) OnSelectedWeaponChanged(weapon);
    NotifyPropertyChanged("SelectedWeapon");
}

void UIBoostDataStore::UpdateData(const BoundValue&) {
    for (BoostItem* boost : {HealthBoost(), DamageBoost(), AmmoBoost(), ReloadBoost(), LuckyDipBoost()}) {
        if (boost) boost->UpdateData({});
    }
    for (WeaponItem* weapon : m_weaponItems) {
        if (!weapon) continue;
        weapon->UpdateData({});
        weapon->SetDisabled(false);
        weapon->InfoWatched = false;
    }
    BindObservableLists();
}

void UIBoostDataStore::BindObservableLists() {
    // The list is focused on the active weapon's place, or on the first entry when none is active.
    const int focus = m_activeWeapon ? IndexOf(m_weaponItems, m_activeWeapon) : 0;
    Kestrune::ObservableList<WeaponItem>::UpdateList(m_observableWeaponItems, m_weaponItems, focus);
}

void UIBoostDataStore::CreateWeaponSlots() {
    Kestrune::ObservableList<WeaponItem>::UpdateList(m_weaponSlots, {nullptr, nullptr, nullptr});
    SetWeaponSlot(0);
}

// Empties only the first slot that holds the weapon; a weapon in no slot changes nothing.
void UIBoostDataStore::ClearWeaponSlot(WeaponItem* weapon) {
    for (int slot = 0; slot < 3; ++slot) {
        if (Slot(slot) == weapon) {
            SetSlot(slot, nullptr);
            return;
        }
    }
}

WeaponItem* UIBoostDataStore::Slot(int index) const { return m_weaponSlots ? m_weaponSlots->Item(index) : nullptr; }

void UIBoostDataStore::SetSlot(int index, WeaponItem* weapon) {
    if (!m_weaponSlots) return;
    m_weaponSlots->SetItem(index, weapon);
    // Builds the name of the slot's own property, such as "WeaponSlot2" for index 2. Adding the
    // index to '0' gives a digit only from 0 to 9.
    NotifyPropertyChanged(std::string("WeaponSlot") + char('0' + index));
}
