#pragma once

#include "framework/core/states/state_behaviour.h"
#include "framework/ui/faders/fade_controller.h"
#include "game/items/item_types.h"

class ButtonHandler;
class HarborButton;
class HarborUI;
class ShipButtonViewModel;
class ShipLoadout;
class UIHarborDataStore;
class VariantButton;

/// The ships menu's row of tier buttons, in tier order from the first tier.
class TierButtonStrip final : public Component {
public:
    /// The tiers below the player's are marked unlocked.
    void Initialise(ItemTier unlockedTier);
    ItemTier SelectedTier() const { return m_selectedTier; }
    /// `Any` selects no button.
    void SetSelectedTier(ItemTier tier);
    /// The tier of the button on that object; `Any` when none is there.
    ItemTier GetTier(const GameObject* object) const;
    void SetButtons(std::vector<Ref<VariantButton>> buttons) { m_buttons = std::move(buttons); }

private:
    REFLECTED(TierButtonStrip);

    std::vector<Ref<VariantButton>> m_buttons;
    ItemTier m_selectedTier = ItemTier::Any;
};

/// The harbour menu of ships: the player's fleet, entered by "my_fleet", or the hulls for sale of one tier. A picked
/// ship is previewed in the harbour; the panel buys it, makes it the current ship, or leaves to fit it out.
class ShipsUI final : public StateBehaviour {
public:
    const std::shared_ptr<ShipButtonViewModel>& SelectedButton() const { return m_selected; }
    void SetSelectedButton(std::shared_ptr<ShipButtonViewModel> button);
    ItemTier SelectedTier() const;
    /// Rebuilds the list: the fleet for `Any`, else the hulls of that tier.
    void SetSelectedTier(ItemTier tier);
    bool AutoPreviewAndEquip() const { return m_autoPreviewAndEquip; }
    void SetAutoPreviewAndEquip(bool automatic) { m_autoPreviewAndEquip = automatic; }
    FadeController* ShipPanel() const { return m_shipPanel; }
    TierButtonStrip* TierSelector() const { return m_tierSelector; }

    void Enter() override;
    void Exit() override;

    /// Previews the loadout in the harbour unless it is the one previewed already.
    void UpdateShip(const std::shared_ptr<ShipLoadout>& loadout);
    void HandleHarborButtonPressed(HarborButton& button);
    bool HandleButtonClick(std::string_view name, ButtonHandler& button);

private:
    REFLECTED(ShipsUI);
    void Check(ContentCheck& check) const override;
    void Awake() override;
    void Start() override;
    void Buy(PremiumType purchaseMethod);
    void MakeCurrent();

    Ref<FadeController> m_shipPanel;
    Ref<FadeController> m_propertiesPanel;
    Ref<FadeController> m_tierButtons;
    std::string m_dataPath;
    bool m_autoPreviewAndEquip = true;
    Ref<HarborUI> m_harborUI;
    Ref<UIHarborDataStore> m_harborData;
    Ref<TierButtonStrip> m_tierSelector;
    std::shared_ptr<ShipButtonViewModel> m_selected;
};
