#pragma once

#include "framework/core/states/state_behaviour.h"
#include "framework/ui/faders/fade_controller.h"
#include "game/harbour/item_view_model.h"
#include "game/items/item_types.h"

class HarborButton;
class HarborButtonViewModel;
class HarborUI;
class ShipLoadout;
class UIHarborDataStore;

/// The upgrade panel: the item fitted in one group of the current ship, the stage looked at, and its price.
class UpgradePanelViewModel final : public ItemViewModel {
public:
    /// After a stage is fitted.
    Event<Kestrune::Item&> OnItemUpgraded;

    const std::shared_ptr<Kestrune::ItemReference>& ItemRef() const { return m_itemReference; }
    NOTIFYING(std::string, StageTitle, m_stageTitle);
    NOTIFYING(bool, Valid, m_valid, false);
    NOTIFYING(int, NumStages, m_numStages, 0);
    NOTIFYING(int, EquippedStage, m_equippedStage, 0);
    NOTIFYING(bool, PrevAvailable, m_prevAvailable, true);
    NOTIFYING(bool, NextAvailable, m_nextAvailable, true);
    NOTIFYING(bool, EnableUpgrades, m_enableUpgrades, true);

    int SelectedStage() const { return m_selectedStage; }
    /// Kept within the item's stages; recomputes the flags and the price.
    void SetSelectedStage(int stage);

    /// From an item group (its fitted item on the current ship) or an item reference.
    using ItemViewModel::UpdateData;
    void UpdateData(const BoundValue& source) override;
    void UpdateData(Kestrune::ItemGroup& group);
    void UpdateData(const std::shared_ptr<Kestrune::ItemReference>& reference);
    void CreateTestData() override { ItemViewModel::CreateTestData(); }

    void SelectPrevStage() { SetSelectedStage(m_selectedStage - 1); }
    void SelectNextStage() { SetSelectedStage(m_selectedStage + 1); }
    bool CanWeAffordUpgrade(PremiumType purchaseMethod) const;
    /// The selected stage is the one after the highest owned: the only one for sale.
    bool SelectedIsNextStage() const;
    /// Pays for the selected stage, owns and fits it. Any other than the next stage is not for sale.
    void BuyUpgradeStage(ShipLoadout& loadout, PremiumType purchaseMethod);
    void EquipUpgradeStage(ShipLoadout& loadout);

private:
    REFLECTED(UpgradePanelViewModel);
    void Invalidate();

    std::shared_ptr<Kestrune::ItemReference> m_itemReference;
    int m_selectedStage = 0;
};

/// The harbour menu that upgrades the current ship group by group.
class UpgradesUI final : public StateBehaviour {
public:
    class state_ButtonListener;

    const std::shared_ptr<HarborButtonViewModel>& SelectedButton() const { return m_selectedButton; }
    void SetSelectedButton(std::shared_ptr<HarborButtonViewModel> button);
    FadeController* ShopPanel() const { return m_shopPanel; }

    void Enter() override;
    void Exit() override;
    void HandleHarborButtonPressed(HarborButton& button);
    /// The fitted stats and the fitted stage on the model again.
    void ResetProperties();
    /// The stats and the model with the selected stage in place of the fitted one.
    void PreviewUpgradeProperties();

private:
    REFLECTED(UpgradesUI);
    void Check(ContentCheck& check) const override;
    void Awake() override;
    void Start() override;
    const std::shared_ptr<ShipLoadout>& CurrentLoadout() const;
    UpgradePanelViewModel* Panel() const;

    Ref<FadeController> m_shopPanel;
    std::string m_dataPath;
    Ref<HarborUI> m_harborUI;
    Ref<UIHarborDataStore> m_harborData;
    std::shared_ptr<HarborButtonViewModel> m_selectedButton;
};
