#pragma once

#include "engine/ui/graphics/image.h"
#include "framework/core/states/state_behaviour.h"
#include "framework/ui/faders/fade_controller.h"
#include "game/items/item.h"
#include "game/items/item_types.h"

class HarborButton;
class HarborUI;
class ItemButtonViewModel;
class UIHarborDataStore;

/// A button of a variation picker, or of the ships menu's tier row.
class VariantButton final : public Component {
public:
    Ref<Kestrune::VariantId> variantId;  ///< None for the button of the source item itself.
    Ref<Image> image;

    bool Selected() const { return m_selected; }
    void SetSelected(bool selected);
    bool Locked() const { return m_locked; }
    void SetLocked(bool locked);
    bool Owned() const { return m_owned; }
    void SetOwned(bool owned);
    bool Equipped() const { return m_equipped; }
    void SetEquipped(bool equipped) { m_equipped = equipped; }
    Kestrune::Item* item() const { return m_item; }
    void SetItem(Kestrune::Item* item) { m_item = item; }

private:
    REFLECTED(VariantButton);
    void Awake() override;

    Ref<Image> m_lockedImg;
    Ref<Image> m_ownedImg;
    Ref<Image> m_selectedImg;
    bool m_selected = false;
    bool m_locked = false;
    bool m_owned = false;
    bool m_equipped = false;
    Ref<Kestrune::Item> m_item;
};

/// The harbour menu that lists one item group for the harbour ship: pick an item to try it on, pick a variation,
/// buy it with gems or gold and fit it.
class ItemsUI final : public StateBehaviour {
public:
    class state_ButtonListener;

    Kestrune::VariantId* CurrentVariant() const { return m_currentVariant; }
    /// Nothing while no variation buttons are known; else moves the selection between their buttons.
    void SetCurrentVariant(Kestrune::VariantId* variant);
    const std::shared_ptr<ItemButtonViewModel>& SelectedButton() const { return m_selectedButton; }
    void SetSelectedButton(std::shared_ptr<ItemButtonViewModel> button);
    bool AutoPreviewAndEquip() const { return m_autoPreviewAndEquip; }
    void SetAutoPreviewAndEquip(bool automatic) { m_autoPreviewAndEquip = automatic; }
    FadeController* ItemPanel() const { return m_itemPanel; }

    void Enter() override;
    void Exit() override;

    void UpdateItemsList();
    void UpdateItemsList(Kestrune::ItemGroup& group);
    /// Takes off what is tried on and puts back what it replaced, on the loadout and on the ship model.
    void ClearPreviewItem();
    void HandleHarborButtonPressed(HarborButton& button);
    void HandleItemUpdated(Kestrune::Item& item);
    void SetVariants(Kestrune::Item& item);
    void UpdateVariantButton(VariantButton& button);
    void UpdateVariantButton(Kestrune::Item& item);
    Kestrune::ItemReference* GetEquippedVariantItem(Kestrune::Item& sourceItem) const;
    Kestrune::Item* GetCurrentVariantItem(Kestrune::Item& sourceItem);
    /// False when the balance does not cover the price; then nothing is spent.
    bool Purchase(Kestrune::Item& item, PremiumType purchaseMethod);

private:
    REFLECTED(ItemsUI);
    void Check(ContentCheck& check) const override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    Ref<FadeController> m_itemPanel;
    std::string m_dataPath;
    bool m_autoPreviewAndEquip = true;
    Ref<HarborUI> m_harborUI;
    Ref<UIHarborDataStore> m_harborData;
    std::optional<std::vector<Ref<VariantButton>>> m_variantButtons;
    Ref<Kestrune::VariantId> m_currentVariant;
    std::shared_ptr<ItemButtonViewModel> m_selectedButton;
};
