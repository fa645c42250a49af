/*
 * Carries out the item panel's actions on the harbour ship's loadout and shows the picked item's
 * price or owned mark. `FitItem` chooses between equipping and trying on, while `BuyItem` first
 * makes the item owned. Equipping and buying then share one path: take off the preview, change the
 * loadout, tell listeners, refresh the stats, and save last, so that the save holds the finished
 * change. A preview is shown on the ship but not saved.
 */
#include "game/views/buy_panel_view_model.h"

#include "engine/reflection/reflect.h"
#include "game/combat/ship.h"
#include "game/combat/ship_manager.h"
#include "game/harbour/harbor_scene.h"
#include "game/harbour/harbor_ui.h"
#include "game/items/base_item.h"
#include "game/items/ship_loadout.h"
#include "game/items/ship_properties.h"
#include "game/reporting/analytic_manager.h"

REFLECT(BuyPanelViewModel, ItemViewModel) {}

namespace {

using Reference = std::shared_ptr<Kestrune::ItemReference>;

Ship* HarbourShip() { return HarborScene::Instance() ? HarborScene::Instance()->CurrentShip() : nullptr; }

// Without a harbour scene, a ship or a reference this does nothing; the loadout's own change
// stands either way.
void ShowOnShip(const Reference& reference) {
    if (Ship* ship = HarbourShip(); ship && reference) ship->AddItem(reference);
}

std::string TierName(const Kestrune::Item* item) {
    const auto* shopItem = Cast<const BaseItem>(item);
    return shopItem ? Format("{0}", shopItem->Tier()) : std::string("none");
}

// Refreshes the loadout's own properties first, then the harbour's preview set where it has one.
void UpdateStats(ShipLoadout& loadout, HarborUI& harbor) {
    loadout.UpdateProperties();
    if (harbor.PreviewProperties()) loadout.UpdateProperties(*harbor.PreviewProperties());
}

}  // namespace

// The flags read here belong to the base class, so its update runs first. Being able to buy or
// preview wins over being owned. When none of the three holds, the currency display is switched
// off and its owned mark stays as it was.
void BuyPanelViewModel::UpdateData(Kestrune::Item* item) {
    ItemViewModel::UpdateData(item);
    UpdateThumbnail(false);
    if (!item) return;
    UpdateCurrencyValues(item, 0);
    m_currencyData->SetEnabled(true);
    if (m_canBuyItem || m_canPreviewItem) {
        m_currencyData->SetOwned(false);
    } else if (m_itemOwned) {
        m_currencyData->SetOwned(true);
    } else {
        m_currencyData->SetEnabled(false);
    }
}

void BuyPanelViewModel::FitItem(HarborUI& harbor) {
    if (!SourceItem() || !harbor.Loadout()) return;
    if (harbor.Loadout()->CheckIfOwned(*SourceItem())) {
        EquipItem(harbor);
    } else {
        PreviewItem(harbor);
    }
}

void BuyPanelViewModel::EquipItem(HarborUI& harbor) {
    Kestrune::Item* item = SourceItem();
    const std::shared_ptr<ShipLoadout> loadout = harbor.Loadout();
    if (!item || !loadout) return;
    const Reference displaced = loadout->RemovePreviewItem(nullptr);
    // What the group holds is looked up before `EquipItem` changes it. The item is taken out at
    // once; afterwards `before` is only compared, never read.
    Kestrune::ItemReference* before = item->GetItemGroup() ? loadout->GetEquipped(*item->GetItemGroup()) : nullptr;
    Kestrune::Item* replaced = before ? before->GetItem() : nullptr;
    const Reference equipped = loadout->EquipItem(*item);
    if (OnItemUpdated.HasHandlers()) {
        if (displaced && displaced->GetItem()) OnItemUpdated(*displaced->GetItem());
        // When the preview taken off and the group's former entry are the same reference, its item
        // has been announced just above; without this test listeners would hear of it twice.
        if (replaced && (!displaced || displaced.get() != before)) OnItemUpdated(*replaced);
        if (equipped && equipped->GetItem()) OnItemUpdated(*equipped->GetItem());
    }
    UpdateStats(*loadout, harbor);
    ShowOnShip(equipped);
    SetIsDirty(true);
    // The event is logged only if an item was really fitted, with "none" standing in when nothing
    // was replaced. The save below happens in both cases.
    if (equipped && equipped->GetItem()) {
        const Kestrune::Item* fitted = equipped->GetItem();
        AnalyticManager::logEvent(
            "itemEquipped",
            EventTable{{"itemName", fitted->Name()},
                       {"itemType", fitted->GetItemGroup() ? fitted->GetItemGroup()->id() : std::string()},
                       {"itemTier", TierName(fitted)},
                       {"replacedItemName", replaced ? replaced->Name() : std::string("none")},
                       {"replacedItemTier", replaced ? TierName(replaced) : std::string("none")}});
    }
    ShipManager::Instance().Save(*loadout);
}

void BuyPanelViewModel::PreviewItem(HarborUI& harbor) {
    Kestrune::Item* item = SourceItem();
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): held, as a preview may change the harbour's.
    const std::shared_ptr<ShipLoadout> loadout = harbor.Loadout();
    if (!item || !loadout) return;
    // The earlier preview comes off before the new one is set, and its reference is dropped, as no
    // listener is told here.
    loadout->RemovePreviewItem(nullptr);
    if (harbor.PreviewProperties()) loadout->UpdateProperties(*harbor.PreviewProperties());
    ShowOnShip(loadout->SetPreviewItem(*item, nullptr));
    SetIsDirty(true);
}

// Gives false, with nothing changed, when no item is picked or the harbour has no loadout.
// Otherwise the item is owned, and there are three outcomes: a previewed item turns into an
// equipped one, an item without a group or with an empty group is equipped, and an item whose
// group is filled is only owned.
bool BuyPanelViewModel::BuyItem(HarborUI& harbor) {
    Kestrune::Item* item = SourceItem();
    const std::shared_ptr<ShipLoadout> loadout = harbor.Loadout();
    if (!item || !loadout) return false;
    loadout->AddOwnedItem(*item);
    Reference displaced;
    if (loadout->PreviewItem() && loadout->PreviewItem()->GetItem() == item) {
        displaced = loadout->RemovePreviewItem(nullptr);
        ShowOnShip(loadout->EquipItem(*item));
    } else if (!item->GetItemGroup() || !loadout->GetEquipped(*item->GetItemGroup())) {
        ShowOnShip(loadout->EquipItem(*item));
    }
    if (OnItemUpdated.HasHandlers()) {
        if (displaced && displaced->GetItem()) OnItemUpdated(*displaced->GetItem());
        OnItemUpdated(*item);
    }
    UpdateStats(*loadout, harbor);
    SetIsDirty(true);
    ShipManager::Instance().Save(*loadout);
    return true;
}
