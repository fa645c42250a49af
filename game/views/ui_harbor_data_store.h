#pragma once

#include "framework/ui/binding/observable_list.h"
#include "game/items/item_types.h"

namespace Kestrune {
class Item;
class ItemGroup;
}  // namespace Kestrune
class BuyPanelViewModel;
class HarborButtonViewModel;
class ItemButtonViewModel;
class ShipButtonViewModel;
class ShipOwnedStagesViewModel;
class ShipPanelViewModel;
class ShipPropertiesViewModel;
class UpgradePanelViewModel;

/// What the harbour screens bind to: the menu buttons, the panels that the menus fill, and the item and ship lists
/// that it builds on request from the catalogue, the fleet and the prices.
class UIHarborDataStore final : public Kestrune::DataStoreObject, public IObservableListHolder {
public:
    using Buttons = Kestrune::ListOf<HarborButtonViewModel>;

    NOTIFYING(std::string, MenuName, m_menuName);
    NOTIFYING(std::string, SubMenuName, m_subMenuName);
    NOTIFYING(std::shared_ptr<ShipPropertiesViewModel>, ShipPropertiesData, m_shipPropertiesData);
    NOTIFYING(std::shared_ptr<ShipOwnedStagesViewModel>, ShipOwnedStagesData, m_ShipOwnedStagesData);
    NOTIFYING(std::shared_ptr<UpgradePanelViewModel>, UpgradePanelData, m_itemUpgradePanelData);
    NOTIFYING(std::shared_ptr<BuyPanelViewModel>, BuyPanelData, m_itemBuyPanelData);
    NOTIFYING(std::shared_ptr<ShipPanelViewModel>, ShipPanelData, m_shipPanelData);
    NOTIFYING(Buttons, MainMenuHarborButtons, m_mainMenuHarborButtons);
    NOTIFYING(Buttons, CustomizeHarborButtons, m_customizeHarborButtons);
    NOTIFYING(Buttons, UpgradeHarborButtons, m_upgradeHarborButtons);
    NOTIFYING(Kestrune::ListOf<ItemButtonViewModel>, ObservableItems, m_observableItems);
    NOTIFYING(Kestrune::ListOf<ShipButtonViewModel>, ObservableShips, m_observableShips);
    NOTIFYING(std::string, ItemGroupName, m_itemGroupName);
    NOTIFYING(int, NumTotalItems, m_totalItems, 0);
    NOTIFYING(std::string, ItemProgressStr, m_itemProgressStr);
    NOTIFYING(int, NumLockedItems, m_lockedItems, 0);
    NOTIFYING(std::string, ItemsMessage, m_itemsMessage);
    /// What to do when the fleet shown has no ship in it; empty otherwise.
    NOTIFYING(std::string, ShipsMessage, m_shipsMessage);
    NOTIFYING(ItemTier, SelectedTier, m_selectedTier, ItemTier::Any);

    int NumOwnedItems() const { return m_ownedItems; }
    /// Also writes `ItemProgressStr`.
    void SetNumOwnedItems(int owned);

    Kestrune::ItemGroup* ShipsItemGroup() const { return m_shipsItemGroup; }
    const std::vector<std::shared_ptr<HarborButtonViewModel>>& HarborButtons() const { return m_harborButtons; }
    void SetHarborButtons(std::vector<std::shared_ptr<HarborButtonViewModel>> buttons);

    /// Rebuilds the button list and the item view models from the catalogue; the source is not used. The game's
    /// flows keep the authored button list.
    void UpdateData(const BoundValue& source);
    void BindObservableLists() override;
    /// The purchasable items of the group that fit a ship of that class and tier, cheapest in gold first.
    void UpdateItemsList(Kestrune::ItemGroup& itemGroup, ShipClass currentClass, ItemTier tier);
    /// The fleet, or the purchasable hulls of exactly that tier: each the captain owns in her own loadout, so that
    /// she shows as in the fleet or in command, and each other in a fresh loadout.
    void UpdateShipList(bool ownedOnly, ItemTier tier);
    /// A newly unlocked item of the group, not owned, fits the current ship. Owned items lose their mark here.
    bool AnyNewlyUnlocked(Kestrune::ItemGroup& group);
    void UpdateNewContent();
    void CreateTestData();

private:
    REFLECTED(UIHarborDataStore);

    Ref<Kestrune::ItemGroup> m_shipsItemGroup;
    std::vector<std::shared_ptr<HarborButtonViewModel>> m_harborButtons;
    std::vector<std::shared_ptr<ItemButtonViewModel>> m_itemsViewModels;
    std::optional<std::vector<std::shared_ptr<ShipButtonViewModel>>> m_shipsViewModels;
    int m_ownedItems = 0;
};
