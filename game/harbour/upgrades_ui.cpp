/*
 * Runs the harbour's upgrade menu, where a picked group button leads to the item fitted in that
 * group and its stages can be viewed, bought or equipped. SetSelectedButton is the route for
 * picking and dropping a group: it puts the previous group's fitted state back, loads the panel
 * and previews the stage the panel opens on. Stepping through stages calls
 * PreviewUpgradeProperties again, which shows a temporary item in the scene. Buying and equipping
 * write the stage to the real item reference and save the loadout. The nested listener state turns
 * button names into these calls.
 */
#include "game/harbour/upgrades_ui.h"

#include "engine/assets/required.h"
#include "engine/reflection/reflect.h"
#include "framework/ui/binding/data_store_provider.h"
#include "framework/ui/buttons/handle_buttons_state.h"
#include "framework/ui/localisation/localization.h"
#include "game/campaign/journey_manager.h"
#include "game/combat/ship.h"
#include "game/combat/ship_manager.h"
#include "game/harbour/harbor_button.h"
#include "game/harbour/harbor_scene.h"
#include "game/harbour/harbor_ui.h"
#include "game/harbour/harbour_titles.h"
#include "game/harbour/ship_view_models.h"
#include "game/items/base_item.h"
#include "game/items/ship_item.h"
#include "game/items/ship_loadout.h"
#include "game/items/ship_properties.h"
#include "game/progress/game_manager.h"
#include "game/progress/game_stats.h"
#include "game/views/ui_harbor_data_store.h"

REFLECT(UpgradePanelViewModel, ItemViewModel) {
    PROPERTY(StageTitle);
    PROPERTY(Valid);
    PROPERTY(NumStages);
    PROPERTY(SelectedStage);
    PROPERTY(EquippedStage);
    PROPERTY(PrevAvailable);
    PROPERTY(NextAvailable);
    PROPERTY(EnableUpgrades);
}

REFLECT(UpgradesUI, StateBehaviour) {
    FIELD(m_shopPanel);
    FIELD(m_dataPath);
    EXITS("back", "purchase_currency");
}

void UpgradePanelViewModel::Invalidate() {
    // Without the reference the panel can neither buy nor equip. The other values keep what they
    // last showed, so Valid has to be checked before the panel is displayed.
    m_itemReference = nullptr;
    SetValid(false);
}

void UpgradePanelViewModel::UpdateData(const BoundValue& source) {
    if (auto* group = source.If<Kestrune::ItemGroup>()) {
        UpdateData(*group);
    } else if (auto reference = source.To<std::shared_ptr<Kestrune::ItemReference>>(); reference && *reference) {
        UpdateData(*reference);
    } else {
        Invalidate();
    }
}

void UpgradePanelViewModel::UpdateData(Kestrune::ItemGroup& group) {
    const std::shared_ptr<ShipLoadout>& loadout = ShipManager::Instance().CurrentLoadout();
    if (loadout) {
        for (const std::shared_ptr<Kestrune::ItemReference>& reference : loadout->EquippedItems()) {
            // Groups are matched by address, and the first fitted item of the group is taken.
            if (reference && reference->GetItem() && reference->GetItem()->GetItemGroup() == &group) {
                // A copy: working out the ratings reorders the fitted items, and with them this slot of the list.
                const std::shared_ptr<Kestrune::ItemReference> fitted = reference;
                UpdateData(fitted);
                return;
            }
        }
    }
    // Reached without a current ship or when nothing of this group is fitted.
    Invalidate();
}

void UpgradePanelViewModel::UpdateData(const std::shared_ptr<Kestrune::ItemReference>& reference) {
    if (!reference || !reference->GetItem()) {
        Invalidate();
        return;
    }
    ItemViewModel::UpdateData(reference->GetItem());
    SetItemDescription2({});
    SetEnableUpgrades(true);
    // The reference, the stage count and the equipped stage must be in place before
    // SetSelectedStage, which reads the owned stage from the first, clamps to the second and
    // compares with the third.
    m_itemReference = reference;
    SetNumStages(reference->GetItem()->StageCount());
    SetEquippedStage(reference->EquippedStage());
    const int owned = reference->OwnedStage();
    // Opens on the next stage to buy, or on the last one when all are owned. With 5 stages,
    // numbered 0 to 4, an owned stage of 2 opens on 3 and an owned stage of 4 stays on 4.
    SetSelectedStage(owned < m_numStages - 1 ? owned + 1 : owned);
    SetValid(true);
}

void UpgradePanelViewModel::SetSelectedStage(int stage) {
    // The stages there are bound every step.
    stage = std::clamp(stage, 0, std::max(0, m_numStages - 1));
    m_selectedStage = stage;
    // At this point the title and the flags below still describe the previous stage.
    NotifyPropertyChanged("SelectedStage");
    const int owned = m_itemReference ? m_itemReference->OwnedStage() : 0;
    // Stage 0 has a title of its own; the others are counted without it, so stage 2 of an item
    // with 5 stages is titled with 2 and 4.
    SetStageTitle(stage <= 0 ? Kestrune::Localization::Get("id_stage_standard;frontend")
                             : Format(Kestrune::Localization::Get("id_stage;frontend"), stage, m_numStages - 1));
    SetPrevAvailable(stage > 0);
    SetNextAvailable(stage < m_numStages - 1);
    SetCanBuyItem(false);
    // With stage 2 owned and stage 1 equipped, stage 0 or 2 can be equipped, stage 1 shows as
    // equipped, stage 3 is for sale and stage 4 can only be looked at.
    SetCanUpgradeItem(stage == owned + 1);
    SetItemEquipped(stage == m_equippedStage);
    // Reads the equipped flag set on the line before; the owned flag below also needs the
    // previewed flag, so the order of these calls matters.
    SetCanEquipItem(!m_itemEquipped && stage <= owned);
    SetItemPreviewed(stage > owned + 1);
    SetItemOwned(!m_itemPreviewed && !m_itemEquipped && stage <= owned);
    SetCanPreviewItem(false);
    SetCanGoBack(m_itemEquipped);
    if (m_itemReference) UpdateCurrencyValues(*m_itemReference, stage);
    m_currencyData->SetEnabled(true);
    m_currencyData->SetOwned(stage <= owned);
    UpdateThumbnail(false);
}

// A missing item or game manager counts as not affordable, which the button listener answers by
// leaving for the currency shop.
bool UpgradePanelViewModel::CanWeAffordUpgrade(PremiumType purchaseMethod) const {
    if (!m_itemReference) return false;
    GameManager* game = GameManager::Instance();
    auto* item = Cast<BaseItem>(m_itemReference->GetItem());
    return game && item && game->CanWeAffordItem(item, purchaseMethod, m_selectedStage);
}

bool UpgradePanelViewModel::SelectedIsNextStage() const {
    // When the last stage is owned this stays false, because the selected stage is clamped to the
    // last one.
    return m_itemReference && m_selectedStage == m_itemReference->OwnedStage() + 1;
}

void UpgradePanelViewModel::BuyUpgradeStage(ShipLoadout& loadout, PremiumType purchaseMethod) {
    // Paying for an owned stage would also lower the stage owned; one beyond the next is only to look at.
    if (!SelectedIsNextStage() || !CanWeAffordUpgrade(purchaseMethod)) return;
    // The checks above have already proved the reference, the item and the game manager present.
    // The balance is charged for the selected stage before that stage becomes owned.
    GameManager::Instance()->SpendCurrency(Cast<BaseItem>(m_itemReference->GetItem()), purchaseMethod, m_selectedStage);
    m_itemReference->SetOwnedStage(m_selectedStage);
    EquipUpgradeStage(loadout);
}

void UpgradePanelViewModel::EquipUpgradeStage(ShipLoadout& loadout) {
    if (!m_itemReference) return;
    loadout.Modified();
    m_itemReference->SetEquippedStage(m_selectedStage);
    // Worked out after the new stage is set, so the loadout's stats include it.
    loadout.UpdateProperties();
    SetEquippedStage(m_itemReference->EquippedStage());
    // The same stage is selected again to work out the flags and the title against the new owned
    // and equipped stages. After a purchase it changes from for sale to equipped.
    SetSelectedStage(m_selectedStage);
    if (HarborScene* scene = HarborScene::Instance(); scene && scene->CurrentShip())
        scene->CurrentShip()->AddItem(m_itemReference);
    if (Kestrune::Item* item = m_itemReference->GetItem()) OnItemUpgraded(*item);
    // Saved last, when both the stage and the stats are up to date.
    ShipManager::Instance().Save(loadout);
}

// The menu.

void UpgradesUI::Awake() {
    m_harborUI = GetComponentInParent<HarborUI>(Inactive::Include);
    // Nothing is selected yet, so this only hides the shop panel.
    SetSelectedButton(nullptr);
}

void UpgradesUI::Start() {
    if (!m_harborUI) m_harborUI = GetComponentInParent<HarborUI>(Inactive::Include);
    m_harborData = m_harborUI ? m_harborUI->HarborData() : nullptr;
}

const std::shared_ptr<ShipLoadout>& UpgradesUI::CurrentLoadout() const {
    // The method returns a reference, so the empty result needs an object that outlives the call.
    static const std::shared_ptr<ShipLoadout> none;
    return m_harborUI ? m_harborUI->Loadout() : none;
}

UpgradePanelViewModel* UpgradesUI::Panel() const {
    return m_harborData ? m_harborData->UpgradePanelData().get() : nullptr;
}

void UpgradesUI::Check(ContentCheck& check) const { CheckGiven(check, {{m_shopPanel, "m_shopPanel"}}); }

void UpgradesUI::Enter() {
    // Enter may run before Start; without this the panel and the stat bars would have no data
    // store.
    if (!m_harborData) Start();
    Required(*this, m_harborUI, "HarborUI around it");
    if (JourneyManager* journey = JourneyManager::Instance())
        journey->SetMenuLocation(JourneyMenuLocation::Harbour_Upgrade);
    if (Required(*this, m_shopPanel, "m_shopPanel"))
        if (auto* provider = m_shopPanel->GetComponent<Kestrune::DataStoreProvider>())
            provider->SetRelativePath(m_dataPath);
    if (m_harborUI) {
        // Removed again in Exit with the same object and method; the two must stay matched.
        m_harborUI->OnHarborButtonPressed.Add(this, &UpgradesUI::HandleHarborButtonPressed);
        if (m_harborUI->UpgradesMenu()) m_harborUI->UpgradesMenu()->Show();
    }
    if (m_harborData) m_harborData->SetMenuName("Upgrade");
    SetSelectedButton(nullptr);
}

void UpgradesUI::Exit() {
    if (m_harborUI) {
        m_harborUI->OnHarborButtonPressed.Remove(this, &UpgradesUI::HandleHarborButtonPressed);
        if (m_harborUI->UpgradesMenu()) m_harborUI->UpgradesMenu()->Hide();
    }
    if (HarborScene::Instance()) HarborScene::Instance()->ResetCamera(1);
    // If a group is still picked, this also puts the fitted stats and the fitted item back before
    // the menu is gone.
    SetSelectedButton(nullptr);
}

void UpgradesUI::HandleHarborButtonPressed(HarborButton& button) {
    auto* provider = button.GetComponent<Kestrune::DataStoreProvider>();
    // A button bound to anything else gives null, which clears the pick and hides the shop panel.
    SetSelectedButton(provider ? provider->DataValue().To<std::shared_ptr<HarborButtonViewModel>>().value_or(nullptr)
                               : nullptr);
}

void UpgradesUI::SetSelectedButton(std::shared_ptr<HarborButtonViewModel> button) {
    if (m_selectedButton) {
        // Has to run while the panel still holds the previous group's item. Once the panel is
        // updated below, that item could no longer be put back on the ship.
        ResetProperties();
        m_selectedButton->SetSelected(false);
    }
    m_selectedButton = std::move(button);
    if (!m_selectedButton) {
        if (m_shopPanel) m_shopPanel->Hide();
        return;
    }
    HarbourTitles::Set(Kestrune::Localization::Get(m_selectedButton->Name()),
                       Kestrune::Localization::Get(m_selectedButton->Description()));
    m_selectedButton->SetSelected(true);
    UpgradePanelViewModel* panel = Panel();
    Kestrune::ItemGroup* group = m_selectedButton->ItemGroup();
    if (panel) panel->UpdateData(BoundValue(group));
    // Follows the panel update because it previews the panel's selected stage. Picking a group
    // therefore shows the next stage to buy straight away.
    PreviewUpgradeProperties();
    if (group && HarborScene::Instance()) HarborScene::Instance()->ShowItemCamera(group);
    if (m_shopPanel) {
        // A group with nothing fitted leaves the panel invalid, so it stays hidden.
        if (panel && panel->Valid()) {
            m_shopPanel->Show();
        } else {
            m_shopPanel->Hide();
        }
    }
}

void UpgradesUI::ResetProperties() {
    const std::shared_ptr<ShipLoadout>& loadout = CurrentLoadout();
    // Without a ship there are no fitted stats to go back to.
    if (!loadout) return;
    if (m_harborData && m_harborData->ShipPropertiesData()) {
        if (loadout->ShipItem()) m_harborData->ShipPropertiesData()->SetShipTier(loadout->ShipItem()->Tier());
        // Fills both sides of the bars with the fitted stats, which ends the comparison with the
        // previewed stage.
        m_harborData->ShipPropertiesData()->SetProperties(loadout->LoadoutProperties().get());
    }
    UpgradePanelViewModel* panel = Panel();
    // The loadout's own reference goes back on the ship in place of the temporary one from the
    // preview.
    if (panel && panel->ItemRef() && HarborScene::Instance()) HarborScene::Instance()->EquipItem(panel->ItemRef());
}

void UpgradesUI::PreviewUpgradeProperties() {
    const std::shared_ptr<ShipLoadout>& loadout = CurrentLoadout();
    if (!loadout) return;
    UpgradePanelViewModel* panel = Panel();
    if (!panel || !panel->ItemRef()) {
        // With no item to preview, the loadout works out its own stats again.
        loadout->UpdateProperties();
        return;
    }
    if (m_harborUI && m_harborUI->PreviewProperties())
        loadout->PreviewUpgrade(panel->ItemRef(), panel->SelectedStage(), *m_harborUI->PreviewProperties());
    const int stage = panel->SelectedStage();
    // The scene gets a temporary reference with the previewed stage in both stage arguments, so a
    // stage not yet owned can be shown while the real reference keeps its owned and equipped
    // stages.
    if (HarborScene::Instance())
        HarborScene::Instance()->EquipItem(
            std::make_shared<Kestrune::ItemReference>(panel->ItemRef()->GetItem(), stage, stage));
}

// The buttons of the panel.

class UpgradesUI::state_ButtonListener final : public HandleButtonsState<UpgradesUI> {
    STATE(state_ButtonListener) { EXITS("back", "purchase_currency"); }

public:
    // True means the click was dealt with, even if nothing changed; names this menu does not know
    // return false.
    bool HandleButton(std::string_view name, ButtonHandler& /*button*/) override {
        UpgradesUI& menu = *Owner();
        UpgradePanelViewModel* panel = menu.Panel();
        if (name == "back") {
            RequestExit("back");
        } else if (name == "upgrade_up" || name == "upgrade_down") {
            if (panel) {
                if (name == "upgrade_up") {
                    panel->SelectNextStage();
                } else {
                    panel->SelectPrevStage();
                }
            }
            // Follows each step, so the bars and the ship match the stage now selected.
            menu.PreviewUpgradeProperties();
        } else if (name == "buy_primary_button" || name == "buy_secondary_button") {
            if (!Upgrade(name == "buy_primary_button" ? PremiumType::Primary : PremiumType::Secondary))
                RequestExit("purchase_currency");
        } else if (name == "equip_button") {
            if (panel && menu.CurrentLoadout()) panel->EquipUpgradeStage(*menu.CurrentLoadout());
        } else {
            return false;
        }
        return true;
    }

    /// False when the balance does not cover the stage.
    bool Upgrade(PremiumType purchaseMethod) {
        UpgradesUI& menu = *Owner();
        UpgradePanelViewModel* panel = menu.Panel();
        if (!panel) return false;
        // Nothing else is for sale: the click is taken and nothing happens.
        if (!panel->SelectedIsNextStage()) return true;
        if (!panel->CanWeAffordUpgrade(purchaseMethod)) return false;
        // Without a ship the stage has nowhere to go; nothing is spent.
        if (!menu.CurrentLoadout()) return true;
        panel->BuyUpgradeStage(*menu.CurrentLoadout(), purchaseMethod);
        // Counted only here, after the checks for stage, balance and ship have passed.
        GameStats::UpgradeBought();
        return true;
    }
};
