#pragma once

#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/states/state_behaviour.h"
#include "framework/scripting/quests/quest_element.h"
#include "framework/ui/faders/fade_controller.h"

namespace Kestrune {
class Item;
}
class ButtonHandler;
class HarborButton;
class HarborButtonViewModel;
class ShipLoadout;
class ShipProperties;
class UIGlobalDataStore;
class UIHarborDataStore;

/// The harbour screen: it keeps the stat panels on the current ship and on a preview copy of its stats, which the
/// buy, items and upgrades panels write their previews into, and turns clicks on harbour menu buttons into
/// `OnHarborButtonPressed`. For the quests it tells how far the player dragged the harbour camera.
class HarborUI final : public StateBehaviour, public IElementDataProvider, public Kestrune::IFadeController {
public:
    class state_MenuListener;
    class state_customizeMenu;
    class state_ItemsMenu;
    class state_UIFader;

    Event<HarborButton&> OnHarborButtonPressed;

    UIHarborDataStore* HarborData() const { return m_harborData; }
    FadeController* Menu() const { return m_menu; }
    FadeController* ShipsMenu() const { return m_shipsMenu; }
    FadeController* UpgradesMenu() const { return m_upgradesMenu; }
    FadeController* CustomizeMenu() const { return m_customizeMenu; }
    FadeController* ItemsMenu() const { return m_itemsMenu; }
    FadeController* OwnedStages() const { return m_ownedStages; }
    FadeController* ColorVariants() const { return m_colorVariants; }
    FadeController* CannonVariants() const { return m_cannonVariants; }
    FadeController* GeneralVariants() const { return m_generalVariants; }
    FadeController* ItemsProgress() const { return m_itemsProgress; }
    FadeController* ShipPropertiesPanel() const { return m_shipPropertiesPanel; }
    CanvasGroup* Fader() const { return m_fader; }
    RectTransform* CameraButton() const { return m_cameraButton; }
    UIGlobalDataStore* GlobalDataStore() const { return m_dataStore; }

    FadeController* ActiveVariants() const { return m_activeVariants; }
    void SetActiveVariants(FadeController* variants) { m_activeVariants = variants; }
    const std::shared_ptr<ShipProperties>& PreviewProperties() const { return m_previewProperties; }
    void SetPreviewProperties(std::shared_ptr<ShipProperties> properties) {
        m_previewProperties = std::move(properties);
    }
    float DragDistance() const { return m_dragDistance; }
    void SetDragDistance(float distance) { m_dragDistance = distance; }
    float DragTime() const { return m_dragTime; }
    void SetDragTime(float time) { m_dragTime = time; }
    bool DragEnd() const { return m_dragEnd; }
    void SetDragEnd(bool end) { m_dragEnd = end; }

    const std::shared_ptr<ShipLoadout>& Loadout() const { return m_shipLoadout; }
    void SetLoadout(const std::shared_ptr<ShipLoadout>& loadout) { HandleLoadoutChanged(loadout); }
    HarborButton* SelectedHarborButton() const { return m_selectedHarborButton; }
    /// Also selects the button's view model.
    void SetSelectedHarborButton(HarborButton* button);
    const std::shared_ptr<HarborButtonViewModel>& SelectedMenuOption() const { return m_selectedMenuOption; }
    /// Also puts the option's texts into the navigation bar.
    void SetSelectedMenuOption(std::shared_ptr<HarborButtonViewModel> option);

    void Enter() override;
    void Exit() override;

    /// Re-binds the stat panels, with a new preview copy, also for the loadout already shown.
    void HandleLoadoutChanged(const std::shared_ptr<ShipLoadout>& loadout);
    bool HandleButtonClick(std::string_view name, ButtonHandler& button);
    /// Shows the picker for that kind of variant id; any other kind makes none the active picker.
    void ShowVariants(const Type* variantType);

    void Hide() override;
    void HideImmediate() override;
    void Show() override;
    const std::string& name() const override { return Name(); }

private:
    REFLECTED(HarborUI);
    void Check(ContentCheck& check) const override;
    void Awake() override;
    void HandlePropertiesUpdated(ShipProperties& properties);
    void HandlePreviewPropertiesUpdated(ShipProperties& properties);
    void HandleItemUpdated(Kestrune::Item& item);
    void HandleItemUpgraded(Kestrune::Item& item);
    /// What the ship has of each group, after a purchase or an upgrade.
    void RefreshOwnedStages();
    void HandleOnFinished(Kestrune::ItemController& controller);
    std::vector<FadeController*> Menus() const;
    std::vector<std::pair<FadeController*, std::string_view>> Panels() const;
    void Unbind();

    Ref<FadeController> m_menu;
    Ref<FadeController> m_shipsMenu;
    Ref<FadeController> m_upgradesMenu;
    Ref<FadeController> m_customizeMenu;
    Ref<FadeController> m_itemsMenu;
    Ref<FadeController> m_harborUI;
    Ref<FadeController> m_ownedStages;
    Ref<FadeController> m_colorVariants;
    Ref<FadeController> m_generalVariants;
    Ref<FadeController> m_cannonVariants;
    Ref<FadeController> m_tierButtons;
    Ref<FadeController> m_shipPropertiesPanel;
    Ref<FadeController> m_itemsProgress;
    Ref<CanvasGroup> m_fader;
    Ref<RectTransform> m_cameraButton;
    Ref<UIHarborDataStore> m_harborData;
    Ref<UIGlobalDataStore> m_dataStore;
    std::shared_ptr<ShipProperties> m_previewProperties;
    std::shared_ptr<ShipLoadout> m_shipLoadout;
    Ref<HarborButton> m_selectedHarborButton;
    std::shared_ptr<HarborButtonViewModel> m_selectedMenuOption;
    Ref<FadeController> m_activeVariants;
    float m_dragDistance = 0;
    float m_dragTime = 0;
    bool m_dragEnd = false;
};
