/*
 * Runs the harbour's ships menu, from picking a row to buying, equipping or leaving to fit out a
 * ship. Enter builds the fleet or shop list, adds the click listeners and picks the row of the
 * current ship; Exit removes the listeners and brings the current ship back. A pressed row reaches
 * SetSelectedButton, which fills the panel and the looked-at stats, while the panel's own buttons
 * arrive by name in HandleButtonClick. UpdateShip keeps the ShipManager's preview loadout and the
 * ship in the harbour scene in step.
 */
#include "game/harbour/ships_ui.h"

#include "engine/assets/required.h"
#include "engine/reflection/reflect.h"
#include "framework/ui/binding/data_store_provider.h"
#include "framework/ui/buttons/button_handler.h"
#include "framework/ui/game_extension_methods.h"
#include "game/combat/ship_manager.h"
#include "game/harbour/harbor_button.h"
#include "game/harbour/harbor_scene.h"
#include "game/harbour/harbor_ui.h"
#include "game/harbour/items_ui.h"
#include "game/harbour/ship_view_models.h"
#include "game/items/base_item.h"
#include "game/items/ship_item.h"
#include "game/items/ship_loadout.h"
#include "game/progress/data_access.h"
#include "game/progress/game_manager.h"
#include "game/progress/game_stats.h"
#include "game/views/ui_global_data_store.h"
#include "game/views/ui_harbor_data_store.h"

REFLECT(TierButtonStrip, Component) { FIELD(m_buttons); }

REFLECT(ShipsUI, StateBehaviour) {
    FIELD(m_shipPanel);
    FIELD(m_propertiesPanel);
    FIELD(m_tierButtons);
    FIELD(m_dataPath);
    FIELD(m_autoPreviewAndEquip);
    ENTRIES("my_fleet", "buy_ships");
    EXITS("back", "purchase_currency", "customize", "upgrade");
}

void TierButtonStrip::Initialise(ItemTier unlockedTier) {
    // Button i stands for tier i + 1, so an unlocked tier of 3 marks buttons 0 to 2, tiers 1 to 3:
    // the player's own tier is included. An empty slot still takes up its tier.
    for (int i = 0; i < CountOf(m_buttons); ++i)
        if (m_buttons[i]) m_buttons[i]->SetOwned(i < static_cast<int>(unlockedTier));
}

void TierButtonStrip::SetSelectedTier(ItemTier tier) {
    m_selectedTier = tier;
    for (int i = 0; i < CountOf(m_buttons); ++i)
        if (m_buttons[i]) m_buttons[i]->SetSelected(static_cast<int>(tier) == i + 1);
}

ItemTier TierButtonStrip::GetTier(const GameObject* object) const {
    for (int i = 0; i < CountOf(m_buttons); ++i)
        if (m_buttons[i] && &m_buttons[i]->GetGameObject() == object) return static_cast<ItemTier>(i + 1);
    // The menu passes this on to its SetSelectedTier, where Any asks for the whole fleet.
    return ItemTier::Any;
}

// The menu.

namespace {

ShipPropertiesViewModel* Stats(const UIHarborDataStore* store) {
    return store ? store->ShipPropertiesData().get() : nullptr;
}

void ShowStatsOf(const UIHarborDataStore* store, const ShipLoadout& loadout) {
    ShipPropertiesViewModel* stats = Stats(store);
    if (!stats) return;
    if (loadout.ShipItem()) stats->SetShipTier(loadout.ShipItem()->Tier());
    // Only the looked-at side of the bars changes, so the fitted values stay beside it for
    // comparison. A loadout without properties leaves the bars alone.
    stats->SetUpgradedProperties(loadout.LoadoutProperties().get());
}

}  // namespace

void ShipsUI::Awake() {
    if (m_shipPanel) m_shipPanel->HideImmediate();
    if (m_tierButtons) m_tierSelector = m_tierButtons->GetComponent<TierButtonStrip>();
}

void ShipsUI::Start() {
    // Inactive parents are searched too, so the lookup does not depend on the harbour being active
    // already.
    m_harborUI = GetComponentInParent<HarborUI>(Inactive::Include);
    m_harborData = m_harborUI ? m_harborUI->HarborData() : nullptr;
}

ItemTier ShipsUI::SelectedTier() const { return m_harborData ? m_harborData->SelectedTier() : ItemTier::Any; }

void ShipsUI::SetSelectedTier(ItemTier tier) {
    // Without the data store nothing changes, not even the highlighted tier button, so the strip
    // cannot show a tier whose list was never requested.
    if (!m_harborData) return;
    m_harborData->SetSelectedTier(tier);
    if (m_tierSelector) m_tierSelector->SetSelectedTier(tier);
    m_harborData->UpdateShipList(tier == ItemTier::Any, tier);
}

void ShipsUI::Check(ContentCheck& check) const {
    CheckGiven(
        check,
        {{m_shipPanel, "m_shipPanel"}, {m_propertiesPanel, "m_propertiesPanel"}, {m_tierButtons, "m_tierButtons"}});
    // Looked at only when the row is given, so a missing row is not reported a second time for its
    // strip.
    if (m_tierButtons && !m_tierButtons->GetComponent<TierButtonStrip>())
        check.Problem("m_tierButtons needs a TierButtonStrip of the tier buttons");
}

void ShipsUI::Enter() {
    // Enter may come before Start has found the harbour. Start does nothing but look things up, so
    // it can run again.
    if (!m_harborUI) Start();
    Required(*this, m_harborUI, "HarborUI around it");
    // Without the row there is no strip either, and one line says so.
    if (Required(*this, m_tierButtons, "m_tierButtons"))
        Required(*this, m_tierSelector, "TierButtonStrip on m_tierButtons");
    auto* provider = Required(*this, m_shipPanel, "m_shipPanel")
                         ? m_shipPanel->GetComponent<Kestrune::DataStoreProvider>()
                         : nullptr;
    UIGlobalDataStore* global = DataAccess::GlobalData();
    // Without global data this is Any, and even the shop entry then asks for the fleet list.
    const ItemTier playerTier = global ? global->Tier() : ItemTier::Any;
    if (m_tierSelector) m_tierSelector->Initialise(playerTier);
    if (EntryName() == "my_fleet") {
        if (m_tierButtons) m_tierButtons->HideImmediate();
        SetSelectedTier(ItemTier::Any);
    } else {
        if (m_tierButtons) m_tierButtons->Show();
        SetSelectedTier(playerTier);
        if (m_harborUI && m_harborUI->OwnedStages()) m_harborUI->OwnedStages()->Hide();
    }
    if (provider) provider->SetRelativePath(m_dataPath);
    // Exit removes this listener and the one below with the same object and method. Keep the pairs
    // matched, or a closed menu would go on handling clicks.
    ButtonHandler::OnButtonClick->Add(this, &ShipsUI::HandleButtonClick);
    if (m_harborUI) {
        m_harborUI->OnHarborButtonPressed.Add(this, &ShipsUI::HandleHarborButtonPressed);
        if (m_harborUI->ShipsMenu()) m_harborUI->ShipsMenu()->Show();
    }
    if (m_shipPanel) m_shipPanel->Hide();
    ShipManager& fleet = ShipManager::Instance();
    // Set directly instead of through UpdateShip, so entering the menu does not ask the scene to
    // build a ship.
    fleet.SetPreviewLoadout(fleet.CurrentLoadout());
    if (!m_harborData || !m_harborData->ObservableShips()) return;
    // Relies on the list requested by SetSelectedTier above. Without a current ship the preview
    // loadout is null, and the check on the entry's loadout keeps an empty row from matching it.
    for (const std::shared_ptr<ShipButtonViewModel>& entry : *m_harborData->ObservableShips()) {
        if (entry && entry->Loadout() && entry->Loadout() == fleet.PreviewLoadout()) {
            SetSelectedButton(entry);
            break;
        }
    }
}

void ShipsUI::Exit() {
    ButtonHandler::OnButtonClick->Remove(this, &ShipsUI::HandleButtonClick);
    if (m_harborUI) {
        m_harborUI->OnHarborButtonPressed.Remove(this, &ShipsUI::HandleHarborButtonPressed);
        if (m_harborUI->ShipsMenu()) m_harborUI->ShipsMenu()->Hide();
    }
    if (m_tierButtons) m_tierButtons->Hide();
    ShipManager& fleet = ShipManager::Instance();
    if (fleet.CurrentLoadout()) {
        ShowStatsOf(m_harborData, *fleet.CurrentLoadout());
    } else if (m_propertiesPanel) {
        // The stats were of a ship looked at; a captain without a ship of their own has none to show.
        m_propertiesPanel->Hide();
    }
    // A ship that was only looked at gives way to the current one. A captain without a ship passes
    // an empty loadout on to the scene.
    if (fleet.PreviewLoadout() != fleet.CurrentLoadout()) UpdateShip(fleet.CurrentLoadout());
    if (m_shipPanel) m_shipPanel->Hide();
}

void ShipsUI::UpdateShip(const std::shared_ptr<ShipLoadout>& loadout) {
    ShipManager& fleet = ShipManager::Instance();
    // Without this check, picking the ship already on show would have the scene create it again.
    if (loadout == fleet.PreviewLoadout()) return;
    fleet.SetPreviewLoadout(loadout);
    if (HarborScene::Instance()) HarborScene::Instance()->CreateShip(loadout);
}

void ShipsUI::SetSelectedButton(std::shared_ptr<ShipButtonViewModel> button) {
    // Deselecting comes first because callers also pass the button already selected, to refresh
    // the panel. It then goes off and on again and ends up selected.
    if (m_selected) m_selected->SetSelected(false);
    m_selected = std::move(button);
    if (!m_selected) {
        if (m_shipPanel) m_shipPanel->Hide();
        return;
    }
    if (m_shipPanel) m_shipPanel->Show();
    m_selected->SetSelected(true);
    if (m_selected->Loadout()) ShowStatsOf(m_harborData, *m_selected->Loadout());
    if (m_harborData && m_harborData->ShipPanelData()) {
        ShipPanelViewModel& panel = *m_harborData->ShipPanelData();
        // Cleared first, so the panel starts from no item even when the same ship is being shown
        // again.
        panel.SetSourceItem(nullptr);
        panel.UpdateData(m_selected->Loadout());
    }
}

void ShipsUI::HandleHarborButtonPressed(HarborButton& button) {
    auto* provider = button.GetComponent<Kestrune::DataStoreProvider>();
    std::shared_ptr<ShipButtonViewModel> entry =
        provider ? provider->DataValue().To<std::shared_ptr<ShipButtonViewModel>>().value_or(nullptr) : nullptr;
    SetSelectedButton(entry);
    if (!entry) return;
    const ShipManager& fleet = ShipManager::Instance();
    // With automatic preview off, a click only selects the row and "preview_button" shows the
    // ship. A captain without a current ship gets the preview anyway.
    if (!m_autoPreviewAndEquip && fleet.CurrentLoadout()) return;
    if (!fleet.CurrentLoadout() && entry->Loadout()) {
        // With no current ship there are no fitted stats to compare with, so the picked ship fills
        // both sides of the bars.
        if (ShipPropertiesViewModel* stats = Stats(m_harborData)) {
            if (entry->Loadout()->ShipItem()) stats->SetShipTier(entry->Loadout()->ShipItem()->Tier());
            stats->SetProperties(entry->Loadout()->LoadoutProperties().get());
        }
    }
    UpdateShip(entry->Loadout());
    // Selected a second time because CheckIfEquipped also looks at the preview loadout, which has
    // just changed.
    SetSelectedButton(entry);
    if (Required(*this, m_propertiesPanel, "m_propertiesPanel")) m_propertiesPanel->Show();
}

bool ShipsUI::HandleButtonClick(std::string_view name, ButtonHandler& button) {
    if (GameExtensionMethods::IsButton(name, "tier_button")) {
        if (m_tierSelector) SetSelectedTier(m_tierSelector->GetTier(&button.GetGameObject()));
        return false;  // other listeners still hear a tier click
    }
    if (name == "back") {
        RequestExit("back");
    } else if (name == "buy_primary_button" || name == "buy_secondary_button") {
        Buy(name == "buy_primary_button" ? PremiumType::Primary : PremiumType::Secondary);
    } else if (name == "equip_button" || name == "customize_button" || name == "upgrade_button") {
        // Without a pick the current ship stays, and so does the menu.
        if (!m_selected || !m_selected->Loadout()) return true;
        // Done before leaving, since the upgrade panel looks up its items in the ShipManager's
        // current loadout.
        MakeCurrent();
        if (name == "equip_button") SetSelectedButton(m_selected);
        RequestExit(name == "equip_button" ? "back" : name == "customize_button" ? "customize" : "upgrade");
    } else if (name == "preview_button") {
        if (m_selected) {
            UpdateShip(m_selected->Loadout());
            SetSelectedButton(m_selected);
        }
    } else {
        return false;
    }
    return true;
}

void ShipsUI::Buy(PremiumType purchaseMethod) {
    // Without a pick there is nothing to buy.
    if (!m_selected || !m_selected->Loadout()) return;
    auto* hull = Cast<BaseItem>(m_selected->SourceItem());
    GameManager* game = GameManager::Instance();
    // A source item that is not a BaseItem, or a missing game manager, takes the same way out as a
    // balance that is too low.
    if (!hull || !game || !game->CanWeAffordItem(hull, purchaseMethod, 0)) {
        RequestExit("purchase_currency");
        return;
    }
    ShipManager& fleet = ShipManager::Instance();
    // The loadout returned by AddOwnedShip becomes the current one, and UpdateShip below previews
    // that one rather than the row's.
    fleet.SetCurrentLoadout(fleet.AddOwnedShip(*m_selected->Loadout()));
    game->SpendCurrency(hull, purchaseMethod, 0);
    UpdateShip(fleet.CurrentLoadout());
    GameStats::ItemBought(*hull);
    SetSelectedButton(m_selected);
    RequestExit("back");
}

void ShipsUI::MakeCurrent() {
    ShipManager& fleet = ShipManager::Instance();
    // Needs a picked button with a loadout; HandleButtonClick checks both before calling.
    fleet.SetCurrentLoadout(m_selected->Loadout());
    UpdateShip(fleet.CurrentLoadout());
}
