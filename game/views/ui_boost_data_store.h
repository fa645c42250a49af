#pragma once

#include "framework/ui/binding/observable_list.h"

class BoostItem;
class WeaponItem;

/// What the boost and weapon screens, the HUD's weapon buttons and the player's turret share: the authored boosts and
/// special weapons, the boost chosen for this battle, and the three weapon slots with the weapon selected among them.
class UIBoostDataStore final : public Kestrune::DataStoreObject, public IObservableListHolder {
public:
    using Weapons = Kestrune::ListOf<WeaponItem>;

    Event<WeaponItem*> OnSelectedWeaponChanged;

    BoostItem* HealthBoost() const { return m_healthBoost; }
    BoostItem* DamageBoost() const { return m_damageBoost; }
    BoostItem* AmmoBoost() const { return m_ammoBoost; }
    BoostItem* ReloadBoost() const { return m_reloadBoost; }
    BoostItem* LuckyDipBoost() const { return m_luckyDipBoost; }
    NOTIFYING(Ref<BoostItem>, ActiveBoost, m_activeBoost);

    /// Entry 0 is the free lucky-dip weapon.
    NOTIFYING(Weapons, WeaponItems, m_observableWeaponItems);
    /// The slot being filled, from 0. It reads 1 until the first weapon flow makes the slots.
    NOTIFYING(int, WeaponSlot, m_weaponSlot, 1);
    const Weapons& WeaponSlots() const { return m_weaponSlots; }
    void SetWeaponSlots(Weapons slots) { m_weaponSlots = std::move(slots); }
    WeaponItem* WeaponSlot0() const { return Slot(0); }
    void SetWeaponSlot0(WeaponItem* weapon) { SetSlot(0, weapon); }
    WeaponItem* WeaponSlot1() const { return Slot(1); }
    void SetWeaponSlot1(WeaponItem* weapon) { SetSlot(1, weapon); }
    WeaponItem* WeaponSlot2() const { return Slot(2); }
    void SetWeaponSlot2(WeaponItem* weapon) { SetSlot(2, weapon); }
    NOTIFYING(Ref<WeaponItem>, ActiveWeapon, m_activeWeapon);
    WeaponItem* SelectedWeapon() const { return m_selectedWeapon; }
    /// Moves the selection mark, makes it the active weapon and tells the listeners.
    void SetSelectedWeapon(WeaponItem* weapon);
    NOTIFYING(std::string, SelectWeaponTitle, m_weaponTitle);

    const std::vector<Ref<WeaponItem>>& AuthoredWeapons() const { return m_weaponItems; }

    /// Refreshes the boosts' texts and the weapons' prices, and makes every weapon available and unseen again.
    void UpdateData(const BoundValue& source);
    /// Focused on the active weapon, or on the first when there is none.
    void BindObservableLists() override;
    /// Three empty slots, the first being filled.
    void CreateWeaponSlots();
    /// Empties the first slot that holds it.
    void ClearWeaponSlot(WeaponItem* weapon);
    void CreateTestData() {}

private:
    REFLECTED(UIBoostDataStore);
    WeaponItem* Slot(int index) const;
    void SetSlot(int index, WeaponItem* weapon);

    Ref<BoostItem> m_healthBoost;
    Ref<BoostItem> m_damageBoost;
    Ref<BoostItem> m_ammoBoost;
    Ref<BoostItem> m_reloadBoost;
    Ref<BoostItem> m_luckyDipBoost;
    std::vector<Ref<WeaponItem>> m_weaponItems;
    Weapons m_weaponSlots;
    Ref<WeaponItem> m_selectedWeapon;
};
