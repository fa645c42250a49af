/*
 * Runs the harbour's item menu: it fills the list for the selected item group, tries on or fits
 * what the player picks, and buys it. Enter fills the list and selects the entry that is already
 * fitted. From then on, presses on list entries arrive through HandleHarborButtonPressed, and
 * those on the panel and the variation picker through state_ButtonListener. Both load the picked
 * item into the shared buy panel data before asking that panel to fit or preview it. Item updates
 * raised by the panel mark the matching list entry dirty, and Exit takes off the try-on and clears
 * the selection.
 */
#include "game/harbour/items_ui.h"

#include "engine/assets/required.h"
#include "engine/reflection/reflect.h"
#include "framework/ui/binding/data_store_provider.h"
#include "framework/ui/buttons/handle_buttons_state.h"
#include "game/combat/ship.h"
#include "game/harbour/harbor_button.h"
#include "game/harbour/harbor_scene.h"
#include "game/harbour/harbor_ui.h"
#include "game/harbour/item_view_model.h"
#include "game/items/base_item.h"
#include "game/items/equipment_items.h"
#include "game/items/item_manager.h"
#include "game/items/ship_item.h"
#include "game/items/ship_loadout.h"
#include "game/items/ship_properties.h"
#include "game/progress/game_manager.h"
#include "game/progress/game_stats.h"
#include "game/views/buy_panel_view_model.h"
#include "game/views/ui_harbor_data_store.h"

REFLECT(VariantButton, Component) {
    FIELD(variantId);
    FIELD(image);
    FIELD(m_lockedImg);
    FIELD(m_ownedImg);
    FIELD(m_selectedImg);
}

REFLECT(ItemsUI, StateBehaviour) {
    FIELD(m_itemPanel);
    FIELD(m_dataPath);
    FIELD(m_autoPreviewAndEquip);
}

namespace {

// The marker images are optional, so a button without one still keeps its state in its flags.
void Mark(Image* marker, bool on) {
    if (marker) marker->SetEnabled(on);
}

// Skips empty references, so callers may use each pointer, and front() of a non-empty result,
// without a check. An item without variations gives an empty list.
std::vector<Kestrune::Item*> VariationsOf(Kestrune::Item& item) {
    std::vector<Kestrune::Item*> variations;
    if (item.Variations()) {
        for (const Ref<Kestrune::Item>& variation : *item.Variations())
            if (variation) variations.push_back(variation);
    }
    return variations;
}

}  // namespace

void VariantButton::Awake() {
    // The cast gives null for a missing id or another kind of variant, and the image then keeps
    // its own tint.
    if (auto* colour = Cast<ColorVariant>(variantId.Get()); colour && image) image->SetTint(colour->color);
}

void VariantButton::SetSelected(bool selected) {
    m_selected = selected;
    Mark(m_selectedImg, selected);
}

void VariantButton::SetLocked(bool locked) {
    m_locked = locked;
    Mark(m_lockedImg, locked);
}

void VariantButton::SetOwned(bool owned) {
    m_owned = owned;
    Mark(m_ownedImg, owned);
}

// The menu.

void ItemsUI::Awake() {
    if (m_itemPanel) m_itemPanel->HideImmediate();
}

void ItemsUI::Start() {
    // The return also keeps HandleItemUpdated from being added a second time, since Enter may have
    // run Start already.
    if (m_harborUI) return;  // found already, by an entry before the first frame
    m_harborUI = GetComponentInParent<HarborUI>(Inactive::Include);
    m_harborData = m_harborUI ? m_harborUI->HarborData() : nullptr;
    if (m_harborData && m_harborData->BuyPanelData())
        m_harborData->BuyPanelData()->OnItemUpdated.Add(this, &ItemsUI::HandleItemUpdated);
}

void ItemsUI::OnDestroy() {
    // This subscription lasts as long as the component, unlike the button one, which Enter adds
    // and Exit removes. Entries are therefore still marked dirty while the menu is closed.
    if (m_harborData && m_harborData->BuyPanelData())
        m_harborData->BuyPanelData()->OnItemUpdated.Remove(this, &ItemsUI::HandleItemUpdated);
}

void ItemsUI::Check(ContentCheck& check) const { CheckGiven(check, {{m_itemPanel, "m_itemPanel"}}); }

void ItemsUI::Enter() {
    if (!m_harborUI) Start();
    Required(*this, m_harborUI, "HarborUI around it");
    if (Required(*this, m_itemPanel, "m_itemPanel"))
        if (auto* provider = m_itemPanel->GetComponent<Kestrune::DataStoreProvider>())
            provider->SetRelativePath(m_dataPath);
    if (m_harborUI) m_harborUI->OnHarborButtonPressed.Add(this, &ItemsUI::HandleHarborButtonPressed);
    UpdateItemsList();
    if (m_harborUI) {
        if (m_harborUI->ItemsMenu()) m_harborUI->ItemsMenu()->Show();
        // Hidden until something is selected; the search below shows it again through
        // SetSelectedButton when it finds a fitted, unlocked item.
        if (m_itemPanel) m_itemPanel->Hide();
        if (m_harborUI->ItemsProgress()) m_harborUI->ItemsProgress()->Show();
        if (m_harborUI->ActiveVariants()) m_harborUI->ActiveVariants()->Hide();
    }
    const std::shared_ptr<ShipLoadout> loadout = m_harborUI ? m_harborUI->Loadout() : nullptr;
    if (!loadout || !m_harborData || !m_harborData->ObservableItems()) return;
    for (const std::shared_ptr<ItemButtonViewModel>& entry : *m_harborData->ObservableItems()) {
        Kestrune::Item* item = entry ? entry->SourceItem() : nullptr;
        if (!item) continue;
        // Variations have no list entry of their own, so a fitted variation counts for the entry
        // of its source item. The first match wins.
        bool equipped = loadout->CheckIfEquipped(*item) != nullptr;
        for (Kestrune::Item* variation : VariationsOf(*item))
            equipped = equipped || loadout->CheckIfEquipped(*variation);
        if (equipped) {
            SetSelectedButton(entry);
            break;
        }
    }
}

void ItemsUI::Exit() {
    if (m_harborData) m_harborData->SetItemsMessage({});
    if (m_harborUI) {
        m_harborUI->OnHarborButtonPressed.Remove(this, &ItemsUI::HandleHarborButtonPressed);
        if (m_harborUI->ItemsMenu()) m_harborUI->ItemsMenu()->Hide();
        if (m_itemPanel) m_itemPanel->Hide();
        if (m_harborUI->OwnedStages()) m_harborUI->OwnedStages()->Show();
        if (m_harborUI->ItemsProgress()) m_harborUI->ItemsProgress()->Hide();
        if (m_harborUI->ActiveVariants()) m_harborUI->ActiveVariants()->Hide();
    }
    if (m_harborData) m_harborData->SetSubMenuName({});
    // Moves the picker back to the source item's button, so that the next visit does not start
    // from the variation picked in this one.
    SetCurrentVariant(nullptr);
    if (HarborScene::Instance()) HarborScene::Instance()->ResetCamera(1);
    // The try-on comes off before the loadout updates the preview properties below. Selecting an
    // entry hands those properties to PreviewUpgrade even when nothing is tried on, so they are
    // updated whether or not there was an item to remove.
    ClearPreviewItem();
    if (m_harborUI && m_harborUI->Loadout() && m_harborUI->PreviewProperties())
        m_harborUI->Loadout()->UpdateProperties(*m_harborUI->PreviewProperties());
    // Also hides the panel and lets go of the list entry, which is held by a shared pointer.
    SetSelectedButton(nullptr);
}

void ItemsUI::UpdateItemsList() {
    // Without a selected menu option or an item group the list and the camera stay as they are.
    if (!m_harborUI || !m_harborUI->SelectedMenuOption()) return;
    Kestrune::ItemGroup* group = m_harborUI->SelectedMenuOption()->ItemGroup();
    if (!group) return;
    UpdateItemsList(*group);
    if (HarborScene::Instance()) HarborScene::Instance()->ShowItemCamera(group);
}

void ItemsUI::UpdateItemsList(Kestrune::ItemGroup& group) {
    const std::shared_ptr<ShipLoadout> loadout = m_harborUI ? m_harborUI->Loadout() : nullptr;
    // Without a ship there is nothing to fit the list to.
    if (!m_harborData || !loadout || !loadout->ShipItem()) return;
    m_harborData->UpdateItemsList(group, loadout->ShipItem()->ShipClass(), loadout->ShipItem()->Tier());
}

// Moves the highlight to the given entry and, for an unlocked item, shows its variations and loads
// the buy panel. Null only clears the selection and hides the panel.
void ItemsUI::SetSelectedButton(std::shared_ptr<ItemButtonViewModel> button) {
    if (m_selectedButton) m_selectedButton->SetSelected(false);
    m_selectedButton = std::move(button);
    if (!m_selectedButton) {
        if (m_itemPanel) m_itemPanel->Hide();
        return;
    }
    Kestrune::Item* item = m_selectedButton->SourceItem();
    // A locked item skips this block: its entry is highlighted, but keeps its new-content mark.
    if (item && item->UnLocked()) {
        const std::vector<Kestrune::Item*> variations = VariationsOf(*item);
        if (!variations.empty() && m_harborUI) {
            // The type of the first variation's id chooses the picker, so the variations of one
            // item are expected to share a kind. The picker is chosen first because SetVariants
            // collects its buttons from ActiveVariants.
            const Kestrune::VariantId* first = variations.front()->Variant().VariantId;
            m_harborUI->ShowVariants(first ? &first->GetType() : nullptr);
            SetVariants(*item);
        } else if (m_harborUI && m_harborUI->ActiveVariants()) {
            m_harborUI->ActiveVariants()->Hide();
        }
        // Comes after SetVariants, because it may move the selection among the buttons collected
        // there. The result may be a variation, and the panel, preview and camera all follow it
        // rather than the list item.
        Kestrune::Item* shown = GetCurrentVariantItem(*item);
        if (m_itemPanel) m_itemPanel->Show();
        if (m_harborData && m_harborData->BuyPanelData()) m_harborData->BuyPanelData()->UpdateData(shown);
        if (shown && m_harborUI && m_harborUI->Loadout() && m_harborUI->PreviewProperties()) {
            m_harborUI->Loadout()->PreviewUpgrade(*shown, *m_harborUI->PreviewProperties());
            if (HarborScene::Instance()) HarborScene::Instance()->ShowItemCamera(shown->GetItemGroup());
        }
        // The mark is cleared in the item manager and on the entry itself, which holds its own
        // copy and is not refreshed here.
        if (ItemManager::Available()) ItemManager::Instance().SetNewlyUnlocked(*item, false);
        m_selectedButton->SetNewContent(false);
    }
    m_selectedButton->SetSelected(true);
}

void ItemsUI::SetCurrentVariant(Kestrune::VariantId* variant) {
    if (!m_variantButtons) return;
    // Must run before m_currentVariant changes, as the old value finds the button to deselect.
    // Null is a valid choice: it matches the button without a variantId, which stands for the
    // source item.
    for (const Ref<VariantButton>& button : *m_variantButtons)
        if (button && button->variantId.Get() == m_currentVariant.Get()) button->SetSelected(false);
    m_currentVariant = variant;
    for (const Ref<VariantButton>& button : *m_variantButtons)
        if (button && button->variantId.Get() == variant) button->SetSelected(true);
}

void ItemsUI::HandleHarborButtonPressed(HarborButton& button) {
    auto* provider = button.GetComponent<Kestrune::DataStoreProvider>();
    // A button bound to anything but a list entry gives null here, which clears the selection and
    // ends the handling.
    std::shared_ptr<ItemButtonViewModel> entry =
        provider ? provider->DataValue().To<std::shared_ptr<ItemButtonViewModel>>().value_or(nullptr) : nullptr;
    // Selecting an unlocked item loads the buy panel with the item or variation to show. FitItem
    // and PreviewItem receive no item, so the selection has to come first.
    SetSelectedButton(entry);
    if (!entry || !m_harborUI || !m_harborData || !m_harborData->BuyPanelData()) return;
    if (m_autoPreviewAndEquip) {
        m_harborData->BuyPanelData()->FitItem(*m_harborUI);
    } else {
        m_harborData->BuyPanelData()->PreviewItem(*m_harborUI);
    }
}

void ItemsUI::HandleItemUpdated(Kestrune::Item& item) {
    if (!m_harborData || !m_harborData->ObservableItems()) return;
    // An updated variation is looked up by its source item, because only that one has an entry.
    const Kestrune::Item* source = item.IsVariant() ? item.Variant().SourceItem.Get() : nullptr;
    for (const std::shared_ptr<ItemButtonViewModel>& entry : *m_harborData->ObservableItems()) {
        if (entry && entry->SourceItem() && (entry->SourceItem() == &item || entry->SourceItem() == source)) {
            // Setting the flag refreshes the entry at once, so nothing else has to redraw it.
            entry->SetIsDirty(true);
            return;
        }
    }
}

void ItemsUI::ClearPreviewItem() {
    const std::shared_ptr<ShipLoadout> loadout = m_harborUI ? m_harborUI->Loadout() : nullptr;
    if (!loadout) return;
    // Read before RemovePreviewItem, which takes the item off the loadout; the ship model still
    // needs the reference to remove its part.
    const std::shared_ptr<Kestrune::ItemReference> triedOn = loadout->PreviewItem();
    const std::shared_ptr<Kestrune::ItemReference> refitted =
        loadout->RemovePreviewItem(m_harborUI->PreviewProperties().get());
    Ship* ship = HarborScene::Instance() ? HarborScene::Instance()->CurrentShip() : nullptr;
    if (!ship) return;
    // The tried-on item leaves the model before the one it replaced returns. Either may be null,
    // for instance when the try-on replaced nothing.
    if (triedOn) ship->RemoveItem(triedOn);
    if (refitted) ship->AddItem(refitted);
}

void ItemsUI::SetVariants(Kestrune::Item& item) {
    if (m_harborUI && m_harborUI->ActiveVariants()) {
        // Starts a new list for the current picker. Without an active picker the previous buttons,
        // if there are any, are matched against this item instead.
        m_variantButtons.emplace();
        // Inactive buttons must be included: UpdateVariantButton deactivates those without a
        // match, and the next item may need them again.
        for (VariantButton* button :
             m_harborUI->ActiveVariants()->GetComponentsInChildren<VariantButton>(Inactive::Include))
            m_variantButtons->push_back(button);
    }
    if (!m_variantButtons) return;
    const std::vector<Kestrune::Item*> variations = VariationsOf(item);
    for (const Ref<VariantButton>& button : *m_variantButtons) {
        if (!button) continue;
        Kestrune::Item* match = nullptr;
        // Take an item with a red and a blue variation and three buttons: one without an id, one
        // red, one green. They get the item itself, its red variation and null, and the green
        // button is hidden.
        if (!button->variantId) {
            match = &item;
        } else {
            for (Kestrune::Item* variation : variations)
                if (variation->Variant().VariantId.Get() == button->variantId.Get()) match = variation;
        }
        button->SetItem(match);
        button->SetSelected(false);
        UpdateVariantButton(*button);
    }
}

void ItemsUI::UpdateVariantButton(VariantButton& button) {
    if (Kestrune::Item* item = button.item()) {
        button.SetOwned(ItemManager::Instance().CheckIfOwned(*item));
        // Either lock is enough: that of the item, or that of the variant id as a whole.
        button.SetLocked(item->Locked() || (button.variantId && button.variantId->Locked()));
        button.GetGameObject().SetActive(true);
    } else {
        button.SetLocked(false);
        button.GetGameObject().SetActive(false);
    }
}

void ItemsUI::UpdateVariantButton(Kestrune::Item& item) {
    if (!m_variantButtons) return;
    for (const Ref<VariantButton>& button : *m_variantButtons) {
        // An item that no button holds, such as one without a picker, changes nothing.
        if (button && button->item() == &item) {
            UpdateVariantButton(*button);
            return;
        }
    }
}

Kestrune::ItemReference* ItemsUI::GetEquippedVariantItem(Kestrune::Item& sourceItem) const {
    const std::shared_ptr<ShipLoadout> loadout = m_harborUI ? m_harborUI->Loadout() : nullptr;
    if (!loadout) return nullptr;
    // Looks at the variations only; a fitted source item still gives null.
    for (Kestrune::Item* variation : VariationsOf(sourceItem))
        if (Kestrune::ItemReference* reference = loadout->CheckIfEquipped(*variation)) return reference;
    return nullptr;
}

// Chooses by priority: the picked variant if this item has it, then a fitted variation, then the
// source item. A pick thus carries over between items: with red picked, the next item that has a
// red variation shows that one.
Kestrune::Item* ItemsUI::GetCurrentVariantItem(Kestrune::Item& sourceItem) {
    const std::vector<Kestrune::Item*> variations = VariationsOf(sourceItem);
    if (!variations.empty()) {
        if (m_currentVariant) {
            for (Kestrune::Item* variation : variations)
                if (variation->Variant().VariantId.Get() == m_currentVariant.Get()) return variation;
        }
        if (Kestrune::ItemReference* equipped = GetEquippedVariantItem(sourceItem)) {
            SetCurrentVariant(equipped->GetItem()->Variant().VariantId);
            return equipped->GetItem();
        }
    }
    // Nothing matched, so the pick is dropped and the source item's button becomes the selected
    // one.
    SetCurrentVariant(nullptr);
    return &sourceItem;
}

bool ItemsUI::Purchase(Kestrune::Item& item, PremiumType purchaseMethod) {
    GameManager* game = GameManager::Instance();
    auto* shopItem = Cast<BaseItem>(&item);
    // All refusals come before SpendCurrency, so false means that neither the balance nor the item
    // has changed. An item that is not a BaseItem is refused too.
    if (!game || !shopItem || !game->CanWeAffordItem(shopItem, purchaseMethod, 0)) return false;
    game->SpendCurrency(shopItem, purchaseMethod, 0);
    if (m_harborData && m_harborData->BuyPanelData() && m_harborUI) m_harborData->BuyPanelData()->BuyItem(*m_harborUI);
    // Follows BuyItem because it asks the item manager anew whether the item is owned.
    UpdateVariantButton(item);
    GameStats::ItemBought(item);
    // The owned count is of list entries, and a variation is none.
    if (m_harborData && !item.IsVariant()) m_harborData->SetNumOwnedItems(m_harborData->NumOwnedItems() + 1);
    return true;
}

// The buttons of the menu.

class ItemsUI::state_ButtonListener final : public HandleButtonsState<ItemsUI> {
    // These two names are the only exits requested below; every other button keeps the menu open.
    STATE(state_ButtonListener) { EXITS("back", "purchase_currency"); }

public:
    bool HandleButton(std::string_view name, ButtonHandler& button) override {
        using GameExtensionMethods::IsButton;
        ItemsUI& menu = *Owner();
        BuyPanelViewModel* panel = menu.m_harborData ? menu.m_harborData->BuyPanelData().get() : nullptr;
        if (IsButton(name, "back")) {
            RequestExit("back");
            return true;
        }
        const bool primary = IsButton(name, "buy_primary_button");
        if (primary || IsButton(name, "buy_secondary_button")) {
            // Only a refused purchase leaves through "purchase_currency"; after a successful one
            // the menu stays. Without an item in the panel the press is consumed and nothing
            // happens.
            if (panel && panel->SourceItem() &&
                !menu.Purchase(*panel->SourceItem(), primary ? PremiumType::Primary : PremiumType::Secondary))
                RequestExit("purchase_currency");
            return true;
        }
        if (IsButton(name, "equip_button")) {
            if (panel && menu.m_harborUI) panel->EquipItem(*menu.m_harborUI);
            return true;
        }
        if (IsButton(name, "preview_button")) {
            if (panel && menu.m_harborUI) panel->PreviewItem(*menu.m_harborUI);
            return true;
        }
        if (IsButton(name, "variant_button")) {
            auto* variant = button.GetComponent<VariantButton>();
            // A locked variant leaves the press unhandled and the selection as it was. The source
            // item's button has no id and so passes this check.
            if (!variant || (variant->variantId && variant->variantId->Locked())) return false;
            menu.SetCurrentVariant(variant->variantId);
            if (panel) {
                // The panel must hold the picked variation before it is asked to fit or preview,
                // just as for a press on a list entry.
                panel->UpdateData(variant->item());
                if (menu.m_harborUI) {
                    if (menu.m_autoPreviewAndEquip) {
                        panel->FitItem(*menu.m_harborUI);
                    } else {
                        panel->PreviewItem(*menu.m_harborUI);
                    }
                }
            }
            return true;
        }
        return false;
    }
};
