/*
 * Runs the harbour screen: its menus, ship statistics, titles and the fading of the interface
 * while the camera is dragged. Enter subscribes to the menus, the panel data, the fleet and the
 * button clicks, and HandleLoadoutChanged ties the statistics to the current ship. A click on a
 * card passes through HandleButtonClick to OnHarborButtonPressed, where the active menu state
 * records the card as the selected one and requests the exit that leads on. The nested states
 * share the panels, the selection and the drag figures through their owner.
 */
#include "game/harbour/harbor_ui.h"

#include "engine/assets/required.h"
#include "engine/reflection/reflect.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "framework/motion/cameras/camera_controller.h"
#include "framework/motion/cameras/elastic_camera.h"
#include "framework/scripting/quests/quest_manager.h"
#include "framework/ui/binding/data_store_provider.h"
#include "framework/ui/buttons/handle_buttons_state.h"
#include "framework/ui/game_extension_methods.h"
#include "framework/ui/localisation/localization.h"
#include "game/battle/ambient_sequencer.h"
#include "game/campaign/journey_manager.h"
#include "game/combat/ship.h"
#include "game/combat/ship_manager.h"
#include "game/harbour/harbor_button.h"
#include "game/harbour/harbor_scene.h"
#include "game/harbour/harbour_titles.h"
#include "game/harbour/look_around_elements.h"
#include "game/harbour/ship_view_models.h"
#include "game/harbour/upgrades_ui.h"
#include "game/items/equipment_items.h"
#include "game/items/item_manager.h"
#include "game/items/ship_item.h"
#include "game/items/ship_loadout.h"
#include "game/items/ship_properties.h"
#include "game/views/buy_panel_view_model.h"
#include "game/views/ui_global_data_store.h"
#include "game/views/ui_harbor_data_store.h"

REFLECT(HarborUI, StateBehaviour) {
    FIELD(m_menu);
    FIELD(m_shipsMenu);
    FIELD(m_upgradesMenu);
    FIELD(m_customizeMenu);
    FIELD(m_itemsMenu);
    FIELD(m_harborUI);
    FIELD(m_ownedStages);
    FIELD(m_colorVariants);
    FIELD(m_generalVariants);
    FIELD(m_cannonVariants);
    FIELD(m_tierButtons);
    FIELD(m_shipPropertiesPanel);
    FIELD(m_itemsProgress);
    FIELD(m_fader);
    FIELD(m_cameraButton);
    FIELD(m_harborData);
}

namespace {

// Does nothing where no journey manager exists.
void SetMenuLocation(JourneyMenuLocation location) {
    if (JourneyManager* journey = JourneyManager::Instance()) journey->SetMenuLocation(location);
}

// Gives null for a missing component, for one without a provider and for a provider that holds
// another kind of data, so callers need a single check.
template <class T>
std::shared_ptr<T> ViewModelOf(const Component* component) {
    auto* provider = component ? component->GetComponent<Kestrune::DataStoreProvider>() : nullptr;
    return provider ? provider->DataValue().To<std::shared_ptr<T>>().value_or(nullptr) : nullptr;
}

}  // namespace

void HarborUI::Awake() {
    auto* provider = GetComponent<Kestrune::DataStoreProvider>();
    // Stays null when the provider is missing or holds a store of another class.
    m_dataStore = provider ? Cast<UIGlobalDataStore>(provider->Data()) : nullptr;
}

// The menus whose OnFinished event the screen listens to. Enter and Exit both walk this list, so a
// menu added here is subscribed and released together.
std::vector<FadeController*> HarborUI::Menus() const {
    return {m_menu, m_shipsMenu, m_upgradesMenu, m_customizeMenu, m_itemsMenu};
}

/// Those hidden when the screen opens.
std::vector<std::pair<FadeController*, std::string_view>> HarborUI::Panels() const {
    // Each panel travels with its field name so that a missing one can be reported by name, both
    // in Check and in Enter.
    return {{m_menu, "m_menu"},
            {m_shipsMenu, "m_shipsMenu"},
            {m_upgradesMenu, "m_upgradesMenu"},
            {m_customizeMenu, "m_customizeMenu"},
            {m_itemsMenu, "m_itemsMenu"},
            {m_colorVariants, "m_colorVariants"},
            {m_generalVariants, "m_generalVariants"},
            {m_ownedStages, "m_ownedStages"},
            {m_shipPropertiesPanel, "m_shipPropertiesPanel"},
            {m_itemsProgress, "m_itemsProgress"},
            {m_tierButtons, "m_tierButtons"}};
}

void HarborUI::Check(ContentCheck& check) const {
    for (const auto& [panel, name] : Panels()) CheckGiven(check, {{panel, name}});
    // These are needed as well, but are not among the panels that Enter hides.
    CheckGiven(check, {{m_cannonVariants, "m_cannonVariants"},
                       {m_harborUI, "m_harborUI"},
                       {m_fader, "m_fader"},
                       {m_cameraButton, "m_cameraButton"},
                       {m_harborData, "m_harborData"}});
}

void HarborUI::Enter() {
    for (FadeController* menu : Menus())
        if (menu) menu->OnFinished.Add(this, &HarborUI::HandleOnFinished);
    if (Required(*this, m_harborData, "m_harborData")) {
        m_harborData->BindObservableLists();
        if (m_harborData->BuyPanelData())
            m_harborData->BuyPanelData()->OnItemUpdated.Add(this, &HarborUI::HandleItemUpdated);
        if (m_harborData->UpgradePanelData())
            m_harborData->UpgradePanelData()->OnItemUpgraded.Add(this, &HarborUI::HandleItemUpgraded);
        m_harborData->SetItemsMessage({});
    }
    // Hiding has to come before HandleLoadoutChanged below, which shows the statistics panel again
    // when there is a ship; in the other order the panel would be hidden at once.
    for (const auto& [panel, name] : Panels())
        if (Required(*this, panel, name)) panel->HideImmediate();
    if (Required(*this, m_fader, "m_fader")) m_fader->SetAlpha(1);
    // Called directly for the ship that is current already, since the event tells only of later
    // changes.
    HandleLoadoutChanged(ShipManager::Instance().CurrentLoadout());
    ShipManager::Instance().OnCurrentLoadoutChanged.Add(this, &HarborUI::HandleLoadoutChanged);
    ButtonHandler::OnButtonClick->Add(this, &HarborUI::HandleButtonClick);
    Sequencer<HarbourAudio>::PlayAmbient();
    // The look-around elements read this screen; the quest manager polls it while the harbour is open.
    if (QuestManager::Available()) {
        QuestManager::Instance().RegisterElementDataProvider<RequirementLookAround, TriggerLookAroundFinished>(*this);
    }
}

void HarborUI::Exit() {
    Sequencer<HarbourAudio>::StopAmbient();
    if (QuestManager::Available()) QuestManager::Instance().RemoveElementDataProvider(*this);
    if (m_harborData) {
        if (m_harborData->BuyPanelData())
            m_harborData->BuyPanelData()->OnItemUpdated.Remove(this, &HarborUI::HandleItemUpdated);
        if (m_harborData->UpgradePanelData())
            m_harborData->UpgradePanelData()->OnItemUpgraded.Remove(this, &HarborUI::HandleItemUpgraded);
    }
    for (FadeController* menu : Menus())
        if (menu) menu->OnFinished.Remove(this, &HarborUI::HandleOnFinished);
    ButtonHandler::OnButtonClick->Remove(this, &HarborUI::HandleButtonClick);
    StateBehaviour::Exit();
    // The managers are asked for only while they exist, as the screen may close during shutdown.
    if (ShipManager::Available())
        ShipManager::Instance().OnCurrentLoadoutChanged.Remove(this, &HarborUI::HandleLoadoutChanged);
    if (ItemManager::Available()) ItemManager::Instance().Save();
}

// Must run while m_shipLoadout and m_previewProperties still hold the old ship's objects, because
// the handlers are removed from those. Without a loadout there is nothing to release.
void HarborUI::Unbind() {
    if (!m_shipLoadout) return;
    if (m_shipLoadout->LoadoutProperties())
        m_shipLoadout->LoadoutProperties()->OnPropertiesUpdated.Remove(this, &HarborUI::HandlePropertiesUpdated);
    if (m_previewProperties)
        m_previewProperties->OnPropertiesUpdated.Remove(this, &HarborUI::HandlePreviewPropertiesUpdated);
}

void HarborUI::HandleLoadoutChanged(const std::shared_ptr<ShipLoadout>& source) {
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): the argument may be the member that is replaced.
    const std::shared_ptr<ShipLoadout> loadout = source;
    // The old ship is released before the member is overwritten; afterwards its properties could
    // no longer be reached from here.
    Unbind();
    m_shipLoadout = loadout;
    ShipPropertiesViewModel* stats = m_harborData ? m_harborData->ShipPropertiesData().get() : nullptr;
    // With no current ship the statistics are hidden and nothing new is bound.
    if (!loadout) {
        if (m_shipPropertiesPanel) m_shipPropertiesPanel->Hide();
        return;
    }
    // Done before the properties are read, as the rest of the method depends on them and stops
    // when there are none.
    loadout->Initialise();
    if (!loadout->LoadoutProperties()) return;
    loadout->LoadoutProperties()->OnPropertiesUpdated.Add(this, &HarborUI::HandlePropertiesUpdated);
    if (stats && loadout->ShipItem()) stats->SetShipTier(loadout->ShipItem()->Tier());
    // The preview is a separate object that starts as a copy of the ship's properties. The panel
    // can then set present and upgraded values side by side, and a change to the preview leaves
    // the ship's own figures alone.
    m_previewProperties = std::make_shared<ShipProperties>(*loadout->LoadoutProperties());
    m_previewProperties->OnPropertiesUpdated.Add(this, &HarborUI::HandlePreviewPropertiesUpdated);
    if (stats) {
        // The view model gets plain pointers; the shared owners are the loadout and
        // m_previewProperties.
        stats->SetProperties(loadout->LoadoutProperties().get());
        stats->SetUpgradedProperties(m_previewProperties.get());
    }
    if (m_harborData && m_harborData->ShipOwnedStagesData()) m_harborData->ShipOwnedStagesData()->UpdateData(*loadout);
    if (m_shipPropertiesPanel) m_shipPropertiesPanel->Show();
}

void HarborUI::HandlePropertiesUpdated(ShipProperties& properties) {
    if (m_harborData && m_harborData->ShipPropertiesData())
        m_harborData->ShipPropertiesData()->SetProperties(&properties);
}

void HarborUI::HandlePreviewPropertiesUpdated(ShipProperties& properties) {
    if (m_harborData && m_harborData->ShipPropertiesData())
        m_harborData->ShipPropertiesData()->SetUpgradedProperties(&properties);
}

void HarborUI::HandleItemUpdated(Kestrune::Item& /*item*/) { RefreshOwnedStages(); }

void HarborUI::HandleItemUpgraded(Kestrune::Item& /*item*/) { RefreshOwnedStages(); }

// Works from the whole loadout, so it does not matter which item was bought or upgraded. Without a
// bound ship it does nothing.
void HarborUI::RefreshOwnedStages() {
    if (m_shipLoadout && m_harborData && m_harborData->ShipOwnedStagesData())
        m_harborData->ShipOwnedStagesData()->UpdateData(*m_shipLoadout);
}

// A menu is switched off only once its hiding has finished, as doing it sooner would cut the fade
// short. The mode is read when the event arrives, so a menu that has finished showing stays
// active.
void HarborUI::HandleOnFinished(Kestrune::ItemController& controller) {
    if (controller.Mode() == Kestrune::ItemController::ItemMode::Hide) controller.GetGameObject().SetActive(false);
}

bool HarborUI::HandleButtonClick(std::string_view name, ButtonHandler& button) {
    if (GameExtensionMethods::IsButton(name, "toggle_ship")) {
        if (HarborScene* scene = HarborScene::Instance(); scene && scene->CurrentShip()) {
            GameObject& ship = scene->CurrentShip()->GetGameObject();
            ship.SetActive(!ship.ActiveSelf());
        }
        // The click is used up even when no ship is on show.
        return true;
    }
    if (GameExtensionMethods::IsButton(name, "harbor_button")) {
        auto* harborButton = button.GetComponent<HarborButton>();
        // A button with the right name but no HarborButton component is left to other listeners.
        if (!harborButton) return false;
        // The screen does not act on the card itself; the menu state subscribed at the moment
        // decides what the press means.
        OnHarborButtonPressed(*harborButton);
        return true;
    }
    return false;
}

// A null button, or one without a card view model, clears the selected option.
void HarborUI::SetSelectedHarborButton(HarborButton* button) {
    m_selectedHarborButton = button;
    SetSelectedMenuOption(ViewModelOf<HarborButtonViewModel>(button));
}

void HarborUI::SetSelectedMenuOption(std::shared_ptr<HarborButtonViewModel> option) {
    m_selectedMenuOption = std::move(option);
    // Clearing the selection leaves the titles as they are.
    if (m_selectedMenuOption)
        HarbourTitles::Set(Kestrune::Localization::Get(m_selectedMenuOption->Name()),
                           Kestrune::Localization::Get(m_selectedMenuOption->Description()));
}

// Types are compared by identity, so only these three exact variant types open a picker. Any other
// type, null included, sets m_activeVariants to none and shows nothing. A picker that is already
// open is not hidden here.
void HarborUI::ShowVariants(const Type* variantType) {
    FadeController* picker = nullptr;
    if (variantType == &TypeOf<ColorVariant>()) {
        picker = m_colorVariants;
    } else if (variantType == &TypeOf<GeneralVariant>()) {
        picker = m_generalVariants;
    } else if (variantType == &TypeOf<CannonVariant>()) {
        picker = m_cannonVariants;
    }
    m_activeVariants = picker;
    if (picker) picker->Show();
}

void HarborUI::Hide() {
    if (Required(*this, m_harborUI, "m_harborUI")) m_harborUI->Hide();
}
void HarborUI::HideImmediate() {
    if (Required(*this, m_harborUI, "m_harborUI")) m_harborUI->HideImmediate();
}
void HarborUI::Show() {
    if (Required(*this, m_harborUI, "m_harborUI")) m_harborUI->Show();
}

// The nested states of the screen.

class HarborUI::state_MenuListener final : public State<HarborUI> {
    // The back button requests "back"; a card requests the exit named by the first entry of its
    // data, so a card whose data begins with "upgrade" asks for "upgrade".
    STATE(state_MenuListener) { EXITS("buy_ships", "my_fleet", "customize", "upgrade", "tavern", "back"); }

public:
    void Enter() override {
        HarborUI& owner = *Owner();
        SetMenuLocation(JourneyMenuLocation::Harbour_MainMenu);
        if (owner.m_menu) owner.m_menu->Show();
        if (owner.m_harborData) owner.m_harborData->UpdateNewContent();
        // The ship's panels have nothing to show until there is a current ship.
        if (ShipManager::Instance().CurrentLoadout()) {
            if (owner.m_ownedStages) owner.m_ownedStages->Show();
            if (owner.m_shipPropertiesPanel) owner.m_shipPropertiesPanel->Show();
        }
        owner.OnHarborButtonPressed.Add(this, &state_MenuListener::HandleHarborButtonPressed);
        ButtonHandler::OnButtonClick->Add(this, &state_MenuListener::HandleButtonClick);
        // Pressing a card puts that card's name and description on the titles, so the general ones
        // must be set again on every return to this menu.
        HarbourTitles::Set(Kestrune::Localization::Get("id_theharbour_title1;frontend"),
                           Kestrune::Localization::Get("id_theharbour_title2;frontend"));
    }
    void Exit() override {
        Owner()->OnHarborButtonPressed.Remove(this, &state_MenuListener::HandleHarborButtonPressed);
        ButtonHandler::OnButtonClick->Remove(this, &state_MenuListener::HandleButtonClick);
        // Only the menu itself goes. The owned stages and statistics stay up for the next state,
        // which hides them if it has no use for them.
        if (Owner()->m_menu) Owner()->m_menu->Hide();
    }
    void HandleHarborButtonPressed(HarborButton& button) {
        // The selection comes first, because the option read on the next line is taken from it.
        Owner()->SetSelectedHarborButton(&button);
        const std::shared_ptr<HarborButtonViewModel> option = Owner()->SelectedMenuOption();
        // A button without data leads nowhere.
        if (option && !option->Data().empty()) RequestExit(option->Data().front());
    }
    bool HandleButtonClick(std::string_view name, ButtonHandler& /*button*/) {
        if (name != "back") return false;
        RequestExit("back");
        return true;
    }
};

// The customisation menu. Its cards all lead through the one exit "select", so whatever follows
// has to learn from the owner's selected option which card was pressed.
class HarborUI::state_customizeMenu final : public State<HarborUI> {
    STATE(state_customizeMenu) { EXITS("select", "back"); }

public:
    void Enter() override {
        HarborUI& owner = *Owner();
        SetMenuLocation(JourneyMenuLocation::Harbour_Customization);
        owner.OnHarborButtonPressed.Add(this, &state_customizeMenu::HandleHarborButtonPressed);
        ButtonHandler::OnButtonClick->Add(this, &state_customizeMenu::HandleButtonClick);
        if (owner.m_harborData) owner.m_harborData->UpdateNewContent();
        if (owner.m_customizeMenu) owner.m_customizeMenu->Show();
        // The main menu leaves these two panels open; its Enter shows them again on the way back
        // if there is a ship.
        if (owner.m_ownedStages) owner.m_ownedStages->Hide();
        if (owner.m_shipPropertiesPanel) owner.m_shipPropertiesPanel->Hide();
        HarbourTitles::Set(Kestrune::Localization::Get("id_customize;frontend"),
                           Kestrune::Localization::Get("id_customise_desc;frontend"));
    }
    void Exit() override {
        Owner()->OnHarborButtonPressed.Remove(this, &state_customizeMenu::HandleHarborButtonPressed);
        ButtonHandler::OnButtonClick->Remove(this, &state_customizeMenu::HandleButtonClick);
        if (Owner()->m_customizeMenu) Owner()->m_customizeMenu->Hide();
    }
    void HandleHarborButtonPressed(HarborButton& button) {
        // Must precede the exit, as the selection is the only record of which card was chosen.
        Owner()->SetSelectedHarborButton(&button);
        RequestExit("select");
    }
    bool HandleButtonClick(std::string_view name, ButtonHandler& /*button*/) {
        if (name != "back") return false;
        RequestExit("back");
        return true;
    }
};

class HarborUI::state_ItemsMenu final : public State<HarborUI> {
    STATE(state_ItemsMenu) { EXITS(); }
};

// Fades the interface out while the player drags the camera and back in after the release,
// offering the camera button during the drag. It also keeps the owner's drag time, distance and
// end flag, and marks the owner as updated when they change in a way that matters to its readers.
class HarborUI::state_UIFader final : public HandleButtonsState<HarborUI> {
    STATE(state_UIFader) { EXITS("camera"); }

public:
    void Enter() override {
        HarborUI& owner = *Owner();
        m_controller = CameraController::Main();
        if (m_controller) {
            m_controller->OnCameraSet.Add(this, &state_UIFader::HandleSetCamera);
            // The frame in use was set before the subscription, so it is handled here; otherwise
            // drags would go unnoticed until the next camera change.
            if (ICameraFrame* current = m_controller->Current()) HandleSetCamera(*current);
        }
        // Exit leaves the fader as it stands, so an interface that was faded out when the state
        // was left is brought back at once.
        if (owner.m_fader) owner.m_fader->SetAlpha(1);
        // Figures of a drag from an earlier visit must not count towards this one.
        owner.m_dragEnd = false;
        owner.m_dragTime = 0;
        // The result is not needed: ShowCameraButton copes with a missing button without a word,
        // so its absence is raised once here.
        Required(owner, owner.m_cameraButton, "m_cameraButton");
        ShowCameraButton(false);
        HandleButtonsState::Enter();
    }

    void Execute() override {
        HarborUI& owner = *Owner();
        CanvasGroup* fader = owner.m_fader;
        const float dt = Time::DeltaTime();
        const bool dragged = m_elasticCamera && (m_elasticCamera->Dragging() || m_elasticCamera->PositionDragged);
        float target = 1;
        if (!dragged) {
            // Input returns in the first frame after the release, before the fade back is
            // complete. The check on Interactable keeps the two setters from being called in every
            // frame.
            if (fader && !fader->Interactable()) {
                fader->SetInteractable(true);
                fader->SetBlocksRaycasts(true);
            }
            ShowCameraButton(false);
        } else {
            // The time runs on over drags that follow each other before the interface is fully
            // back. A drag of 0.5 seconds and another of 0.3 begun during the fade in give 0.8 and
            // a single end.
            owner.m_dragTime += dt;
            owner.m_dragEnd = false;
            owner.m_dragDistance = m_elasticCamera->DragDistance;
            owner.SetHasUpdated(true);
            // The interface stops taking input at once, so that the fading buttons cannot catch
            // the pointer during the drag.
            if (fader && fader->Interactable()) {
                fader->SetInteractable(false);
                fader->SetBlocksRaycasts(false);
            }
            const ShipManager& fleet = ShipManager::Instance();
            const auto& current = fleet.CurrentLoadout();
            // Offered only for the current ship as it is: not while an item is being previewed on
            // it, nor while a different ship is the preview.
            ShowCameraButton(current && !current->PreviewItem() &&
                             (!fleet.PreviewLoadout() || fleet.PreviewLoadout() == current));
            target = 0;
        }
        // The drag figures above are kept even without a fader; the fade and the end of the drag
        // depend on one.
        if (!fader) return;
        const float alpha = fader->Alpha();
        if (alpha == target) return;
        // Alpha moves by at most 5 per second, so a full fade takes 0.2 seconds. At 0.02 seconds a
        // frame the step is 0.1; the last step is cut to the remaining distance, so from 0.05
        // towards 0 it is 0.05 and does not overshoot.
        const float step = std::clamp(target - alpha, -5 * dt, 5 * dt);
        fader->SetAlpha(alpha + step);
        // A drag counts as ended when the interface is completely back, not at the release. The
        // time must be above 0, which keeps a fade in without a drag from reporting one. The flag
        // then stays set until the next drag or the next Enter.
        if (alpha + step >= 1 && !dragged && owner.m_dragTime > 0) {
            owner.m_dragEnd = true;
            owner.SetHasUpdated(true);
            owner.m_dragTime = 0;
        }
    }

    void Exit() override {
        if (m_controller) m_controller->OnCameraSet.Remove(this, &state_UIFader::HandleSetCamera);
        HandleButtonsState::Exit();
    }

    bool HandleButton(std::string_view name, ButtonHandler& button) override {
        // Other buttons are left to the base class.
        if (!GameExtensionMethods::IsButton(name, "camera")) return HandleButtonsState::HandleButton(name, button);
        RequestExit("camera");
        return true;
    }

    void HandleSetCamera(ICameraFrame& frame) {
        // The drag is read from the ElasticCamera beside the frame. Where the frame's object has
        // none, no drag is seen and the interface stays visible.
        if (auto* component = dynamic_cast<Component*>(&frame))
            m_elasticCamera = component->GetComponent<ElasticCamera>();
    }

private:
    void ShowCameraButton(bool show) {
        if (RectTransform* button = Owner()->m_cameraButton) button->GetGameObject().SetActive(show);
    }

    // Taken from the latest camera frame; while it is null, Execute treats the camera as not
    // dragged.
    Ref<ElasticCamera> m_elasticCamera;
    // Kept from Enter so that Exit unsubscribes from the same controller, even if the main
    // camera's has changed in between.
    Ref<CameraController> m_controller;
};
