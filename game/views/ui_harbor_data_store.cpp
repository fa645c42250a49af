/*
 * Turns the catalogue, the fleet and the current ship into what the harbour screens bind to.
 * `UpdateData` makes the menu buttons and item models, and `BindObservableLists` sorts the buttons
 * into three menus. `UpdateItemsList` and `UpdateShipList` rebuild a list for the group, class or
 * tier asked for, and notify by hand because they write the list member directly.
 * `UpdateNewContent` marks the buttons whose group `AnyNewlyUnlocked` accepts. The item and ship
 * managers are read at the time of the call, so the lists have to be rebuilt after a change in
 * either.
 */
#include "game/views/ui_harbor_data_store.h"

#include "engine/reflection/reflect.h"
#include "framework/ui/localisation/localization.h"
#include "game/combat/ship_manager.h"
#include "game/harbour/harbor_button.h"
#include "game/harbour/ship_view_models.h"
#include "game/harbour/upgrades_ui.h"
#include "game/items/base_item.h"
#include "game/items/economy_data.h"
#include "game/items/item_manager.h"
#include "game/items/ship_item.h"
#include "game/items/ship_loadout.h"
#include "game/views/buy_panel_view_model.h"

// The hand-written notifications below pass these property names as strings, so renaming a
// property means changing both. The item and ship lists are properties without a field, since the
// update methods fill them again.
REFLECT(UIHarborDataStore, Kestrune::DataStoreObject) {
    FIELD(m_shipsItemGroup);
    FIELD(m_harborButtons);
    FIELD(m_menuName);
    FIELD(m_subMenuName);
    FIELD(m_shipPropertiesData);
    FIELD(m_ShipOwnedStagesData);
    FIELD(m_itemUpgradePanelData);
    FIELD(m_itemBuyPanelData);
    FIELD(m_shipPanelData);
    PROPERTY(MenuName);
    PROPERTY(SubMenuName);
    PROPERTY(ShipPropertiesData);
    PROPERTY(ShipOwnedStagesData);
    PROPERTY(UpgradePanelData);
    PROPERTY(BuyPanelData);
    PROPERTY(ShipPanelData);
    PROPERTY(MainMenuHarborButtons);
    PROPERTY(CustomizeHarborButtons);
    PROPERTY(UpgradeHarborButtons);
    PROPERTY(ObservableItems);
    PROPERTY(ObservableShips);
    PROPERTY(ItemGroupName);
    PROPERTY(NumTotalItems);
    PROPERTY(NumOwnedItems);
    PROPERTY(ItemProgressStr);
    PROPERTY(NumLockedItems);
    PROPERTY(ItemsMessage);
    PROPERTY(ShipsMessage);
    PROPERTY(SelectedTier);
}

namespace {

using Menu = HarborButtonViewModel::MenuGroupDefinition;

// The price in gold, worked out from the group's premium group and the item's own band and
// variance. An item or group of another type gives 0, which puts it ahead of the priced items when
// the list is sorted.
int GoldPrice(const Kestrune::Item& item) {
    const auto* shopItem = Cast<const BaseItem>(&item);
    const auto* group = Cast<const BaseGroup>(item.GetItemGroup());
    if (!shopItem || !group) return 0;
    return EconomyData::PremiumToCurrency(group->PremiumGroup(), shopItem->PremiumBand(), shopItem->PremiumVariance())
        .secondary;
}

/// The captain's own ship of that hull, the one in command first, so that the shop shows her as the fleet does; a
/// fresh loadout when the fleet has none.
std::shared_ptr<ShipLoadout> FleetLoadoutOf(ShipItem& hull) {
    // Hulls are matched by identity. If the fleet holds two ships of one hull and the second is in
    // command, testing the current loadout first returns the second; the loop alone would return
    // the first.
    const ShipManager& fleet = ShipManager::Instance();
    if (const auto& current = fleet.CurrentLoadout(); current && current->ShipItem() == &hull) return current;
    for (const auto& owned : fleet.OwnedShips())
        if (owned && owned->ShipItem() == &hull) return owned;
    // Nothing here adds this loadout to the fleet, and each call makes another one, so it should
    // not be kept as the identity of a ship.
    return std::make_shared<ShipLoadout>(hull);
}

}  // namespace

// The text is built from the stored total, so `SetNumTotalItems` has to run first. With 12 in
// total and 3 owned, it ends in "3/12".
void UIHarborDataStore::SetNumOwnedItems(int owned) {
    m_ownedItems = owned;
    NotifyPropertyChanged("NumOwnedItems");
    // The bar above names the group, so the count needs no name of its own, nor a word that agrees with one.
    SetItemProgressStr(
        Format("{0} {1}/{2}", Kestrune::Localization::Get("id_owned;frontend"), m_ownedItems, m_totalItems));
}

// Replaces only the source list. The three menu lists are filled from it by `BindObservableLists`,
// which has to run afterwards for the menus to follow.
void UIHarborDataStore::SetHarborButtons(std::vector<std::shared_ptr<HarborButtonViewModel>> buttons) {
    m_harborButtons = std::move(buttons);
}

void UIHarborDataStore::UpdateData(const BoundValue& /*source*/) {
    ItemManager& items = ItemManager::Instance();
    const std::vector<Ref<Kestrune::ItemGroup>> groups = items.LoadItemGroups();
    std::vector<std::shared_ptr<HarborButtonViewModel>> buttons;
    const auto add = [&buttons](std::string name, Menu menu, Kestrune::ItemGroup* group,
                                std::vector<std::string> data) {
        buttons.push_back(std::make_shared<HarborButtonViewModel>(std::move(name), menu, group, std::move(data)));
    };
    // This button and the next share menu and item group; only the name and the data string tell
    // them apart.
    add("Buy Ships", Menu::MainMenu, m_shipsItemGroup, {"buy_ships"});
    add("My Fleet", Menu::MainMenu, m_shipsItemGroup, {"my_fleet"});
    add("Customize", Menu::MainMenu, nullptr, {"customize"});
    add("Upgrade", Menu::MainMenu, nullptr, {"upgrade"});
    add("Tavern", Menu::MainMenu, nullptr, {"tavern"});
    for (const Ref<Kestrune::ItemGroup>& group : groups) {
        if (!group) continue;
        const std::string title = Kestrune::Localization::Get(group->Title(), "Items");
        // The two flags are tested separately, so a group that carries both gets a button in each
        // menu, and a group with neither gets none.
        if ((group->Flags() & Kestrune::ItemFlags::Customizable) == Kestrune::ItemFlags::Customizable)
            add(title, Menu::Customize, group, {});
        if ((group->Flags() & Kestrune::ItemFlags::Upgradeable) == Kestrune::ItemFlags::Upgradeable)
            add(title, Menu::Upgrade, group, {});
    }
    m_harborButtons = std::move(buttons);
    m_itemsViewModels.clear();
    for (const Ref<Kestrune::Item>& item : items.LoadItems()) {
        auto model = std::make_shared<ItemButtonViewModel>();
        model->UpdateData(item.Get());
        m_itemsViewModels.push_back(std::move(model));
    }
    // Comes last because it reads the button list that was replaced above.
    BindObservableLists();
}

void UIHarborDataStore::BindObservableLists() {
    // Fills one menu, in the order of the source list. Null, disabled and other menus' buttons are
    // left out, and the focus goes to the first entry. The list is written through a reference,
    // past its setter, hence the explicit notification.
    const auto fill = [this](Buttons& list, Menu menu, std::string_view property) {
        Buttons::element_type::Items items;
        for (const auto& button : m_harborButtons)
            if (button && button->MenuGroup() == menu && !button->Disable()) items.push_back(button);
        Buttons::element_type::UpdateList(list, std::move(items), 0);
        NotifyPropertyChanged(property);
    };
    fill(m_mainMenuHarborButtons, Menu::MainMenu, "MainMenuHarborButtons");
    fill(m_upgradeHarborButtons, Menu::Upgrade, "UpgradeHarborButtons");
    fill(m_customizeHarborButtons, Menu::Customize, "CustomizeHarborButtons");
    // An authored default image wins over the group's image, and a button with neither keeps what
    // it has. Disabled buttons get their image too, although no menu lists them.
    for (const auto& button : m_harborButtons) {
        if (!button) continue;
        if (button->DefaultImage()) {
            button->SetButtonImage(button->DefaultImage());
        } else if (button->ItemGroup()) {
            button->SetButtonImage(button->ItemGroup()->UIImage());
        }
    }
}

// Filters in two passes so that the counts come out right: first what does not fit, then what is
// locked. If 12 items fit and 4 of them are locked, the total is 12, the locked count 4, and 8
// rows are shown.
void UIHarborDataStore::UpdateItemsList(Kestrune::ItemGroup& itemGroup, ShipClass currentClass, ItemTier tier) {
    ItemManager& manager = ItemManager::Instance();
    std::vector<Ref<Kestrune::Item>> items = manager.GetItems(itemGroup);
    SetItemGroupName(GameExtensionMethods::LocalizedName(itemGroup));
    std::erase_if(items, [&](const Ref<Kestrune::Item>& item) {
        // Dropping null entries here lets the later passes, the sort and the row loop dereference
        // without a check.
        if (!item) return true;
        if (const auto* shopItem = Cast<BaseItem>(item.Get())) {
            if (!shopItem->Purchasable()) return true;
            // `Any` on either side matches, so an item for any tier stays in the list of a
            // particular one. The class test below works the same way.
            if (tier != ItemTier::Any && shopItem->Tier() != ItemTier::Any && shopItem->Tier() != tier) return true;
        }
        if (const auto* classed = Cast<IShipClassProvider>(item.Get())) {
            const ShipClass itemClass = classed->ShipClass();
            if (currentClass != ShipClass::Any && itemClass != ShipClass::Any && itemClass != currentClass) return true;
        }
        return false;
    });
    SetNumTotalItems(CountOf(items));
    std::erase_if(items, [](const Ref<Kestrune::Item>& item) { return item->Locked(); });
    // Needs the total set before the locked items were erased; the difference is what that pass
    // removed.
    SetNumLockedItems(m_totalItems - CountOf(items));
    SetNumOwnedItems(static_cast<int>(
        std::ranges::count_if(items, [&](const Ref<Kestrune::Item>& item) { return manager.CheckIfOwned(*item); })));
    SetItemsMessage(items.empty()
                        ? Format(Kestrune::Localization::Get("id_no_items_unlocked;frontend"), itemGroup.Name())
                        : std::string());
    // Equal prices fall back to the name, and the stable sort keeps items that tie on both in the
    // order the manager gave.
    std::ranges::stable_sort(items, [](const Ref<Kestrune::Item>& a, const Ref<Kestrune::Item>& b) {
        const int goldA = GoldPrice(*a), goldB = GoldPrice(*b);
        return goldA != goldB ? goldA < goldB : a->Name() < b->Name();
    });

    const Kestrune::Item* equipped = nullptr;
    if (const std::shared_ptr<ShipLoadout>& loadout = ShipManager::Instance().CurrentLoadout()) {
        if (const Kestrune::ItemReference* reference = loadout->GetEquipped(itemGroup)) {
            equipped = reference->GetItem();
            // Rows are matched by pointer, so an equipped variant is traced back to its source
            // item; otherwise the source's row would not be marked as selected.
            if (equipped && equipped->IsVariant()) equipped = equipped->Variant().SourceItem;
        }
    }
    m_itemsViewModels.clear();
    // Stays 0, the first row, when nothing is equipped or the equipped item was filtered out.
    int focus = 0;
    for (int i = 0; i < CountOf(items); ++i) {
        auto model = std::make_shared<ItemButtonViewModel>();
        model->SetSourceItem(items[i]);
        model->SetItemGroup(items[i]->GetItemGroup());
        const bool selected = equipped && items[i].Get() == equipped;
        model->SetSelected(selected);
        if (selected) focus = i;
        m_itemsViewModels.push_back(std::move(model));
    }
    Kestrune::ObservableList<ItemButtonViewModel>::UpdateList(
        m_observableItems, {m_itemsViewModels.begin(), m_itemsViewModels.end()}, focus);
    NotifyPropertyChanged("ObservableItems");
}

// The tier counts only for the shop list; the fleet is shown whole, whatever tier is passed.
void UIHarborDataStore::UpdateShipList(bool ownedOnly, ItemTier tier) {
    if (!m_shipsViewModels) m_shipsViewModels.emplace();
    std::vector<std::shared_ptr<ShipLoadout>> loadouts;
    if (ownedOnly) {
        loadouts = ShipManager::Instance().OwnedShips();
    } else {
        for (const Ref<Kestrune::Item>& item : ItemManager::Instance().Items()) {
            auto* hull = Cast<ShipItem>(item.Get());
            if (!hull || !m_shipsItemGroup || hull->GetItemGroup() != m_shipsItemGroup.Get()) continue;
            // Unlike the item list, this compares tiers exactly: `Any` is no wildcard and finds
            // only hulls whose own tier is `Any`.
            if (hull->Purchasable() && hull->Tier() == tier) loadouts.push_back(FleetLoadoutOf(*hull));
        }
    }
    Kestrune::ObservableList<ShipButtonViewModel>::Items entries;
    for (const auto& loadout : loadouts) {
        auto model = std::make_shared<ShipButtonViewModel>();
        model->UpdateData(loadout);
        entries.push_back(std::move(model));
    }
    Kestrune::ObservableList<ShipButtonViewModel>::UpdateList(m_observableShips, std::move(entries), 0);
    NotifyPropertyChanged("ObservableShips");
    SetShipsMessage(ownedOnly && loadouts.empty() ? Kestrune::Localization::Get("id_fleet_empty;frontend")
                                                  : std::string());
}

bool UIHarborDataStore::AnyNewlyUnlocked(Kestrune::ItemGroup& group) {
    ItemManager& manager = ItemManager::Instance();
    std::vector<BaseItem*> fresh;
    for (const Ref<Kestrune::Item>& item : manager.NewlyUnlocked()) {
        if (item && item->GetItemGroup() == &group)
            if (auto* shopItem = Cast<BaseItem>(item.Get())) fresh.push_back(shopItem);
    }
    const std::shared_ptr<ShipLoadout>& loadout = ShipManager::Instance().CurrentLoadout();
    // Without a ship in command there is nothing to fit against. This returns before the marks of
    // owned items are cleared, so they last until a later call.
    if (fresh.empty() || !loadout || !loadout->ShipItem()) return false;
    const ItemTier shipTier = loadout->ShipItem()->Tier();
    const ShipClass shipClass = loadout->ShipItem()->ShipClass();
    // Clears marks as it filters, so it must visit every entry. It cannot be merged into the
    // `any_of` below, which stops at the first match and would leave later marks standing.
    std::erase_if(fresh, [&](BaseItem* item) {
        if (!manager.CheckIfOwned(*item)) return false;
        manager.SetNewlyUnlocked(*item, false);
        return true;
    });
    return std::ranges::any_of(fresh, [&](const BaseItem* item) {
        return BaseItem::TiersMatch(item->Tier(), shipTier) && BaseItem::ClassMatch(*item, shipClass);
    });
}

void UIHarborDataStore::UpdateNewContent() {
    bool customise = false;
    for (const auto& button : m_harborButtons) {
        if (!button) continue;
        // Asked for every button, even once `customise` is true, because the call also clears the
        // marks of owned items. Availability is tested first, since the call goes straight to the
        // manager's instance.
        const bool fresh = button->ItemGroup() && ItemManager::Available() && AnyNewlyUnlocked(*button->ItemGroup());
        button->SetNewContent(fresh);
        if (fresh && button->MenuGroup() == Menu::Customize) customise = true;
    }
    // Runs after the first loop, which sets every button from its own group and would overwrite
    // this. The parent button shows a mark when at least one group in its menu has one.
    for (const auto& button : m_harborButtons) {
        if (button && button->Name() == "id_customize") {
            button->SetNewContent(customise);
            break;
        }
    }
}

// Makes no models itself: it fills those that the last `UpdateData` or `UpdateItemsList` left, and
// does nothing to the items when there are none.
void UIHarborDataStore::CreateTestData() {
    for (const auto& model : m_itemsViewModels)
        if (model) model->CreateTestData();
    BindObservableLists();
}
