/*
 * Runs the screen on which the player picks a map location, then an island, then a level to sail.
 * The picks live in the UITavernDataStore, which the states write and read; button names become
 * picks there or exits from the state. state_selectLocation listens for a changed location and
 * passes it to TavernUI, which stores it as m_desiredLocation; UpdateLocation then moves
 * m_currentLocation towards it step by step as the state executes, swapping the island markers and
 * turning the camera. SetSail hands the picked level to TheGame and names the exit to take.
 */
#include "game/campaign/tavern_ui.h"

#include "engine/reflection/reflect.h"
#include "framework/motion/cameras/camera_controller.h"
#include "framework/motion/cameras/camera_spline_track.h"
#include "framework/scripting/quests/basic_elements.h"
#include "framework/scripting/quests/quest_manager.h"
#include "framework/ui/binding/data_store_provider.h"
#include "framework/ui/binding/ui_bind_list.h"
#include "framework/ui/buttons/handle_buttons_state.h"
#include "framework/ui/localisation/localization.h"
#include "game/battle/ambient_sequencer.h"
#include "game/battle/the_game.h"
#include "game/campaign/location_quest.h"
#include "game/campaign/map_scene.h"
#include "game/frontend/frontend.h"
#include "game/frontend/nav_bar_ui.h"
#include "game/progress/data_access.h"
#include "game/progress/game_manager.h"
#include "game/views/ui_global_data_store.h"
#include "game/views/ui_tavern_data_store.h"

REFLECT(TavernUI::IslandButtons) {
    FIELD(location);
    FIELD(controller);
}

REFLECT(TavernUI, StateBehaviour) {
    FIELD(m_locationsList);
    FIELD(m_islandsList);
    FIELD(m_islandPanel);
    FIELD(m_levelPanel);
    FIELD(m_tavernData);
    FIELD(m_levelsList);
    FIELD(m_islandButtonsRoot);
    FIELD(m_islandButtons);
    FIELD(m_locationInfo);
    FIELD(m_testMode);
}

namespace {

/// The view model of type `T` that the widget's provider shows, or none.
template <class T>
std::shared_ptr<T> EntryOf(const GameObject* widget) {
    if (!widget) return nullptr;
    auto* provider = widget->GetComponent<Kestrune::DataStoreProvider>();
    // A provider on the widget itself wins over one higher up.
    if (!provider) provider = widget->GetComponentInParent<Kestrune::DataStoreProvider>();
    // A value of another type also gives null, so callers need to test for null alone.
    return provider ? provider->DataValue().To<std::shared_ptr<T>>().value_or(nullptr) : nullptr;
}

template <class T>
std::shared_ptr<T> EntryOf(const ButtonHandler& button) {
    return EntryOf<T>(&button.GetGameObject());
}

// Anything past Inactive counts, so a completed quest is open too; a missing quest is closed.
bool IsOpen(const Quest* quest) { return quest && quest->State() != QuestState::Inactive; }

/// Some ranked level of the island is open.
bool HasOpenLevel(const IslandViewModel* island) {
    if (!island || !island->Island()) return false;
    return std::ranges::any_of(island->Island()->RankedLevels(), [](const auto& level) { return IsOpen(level); });
}

void Show(FadeController* panel, bool show) {
    if (!panel) return;
    if (show) {
        panel->Show();
    } else {
        panel->Hide();
    }
}

std::string LevelsText(const std::string& id) { return Kestrune::Localization::Get(id, "levels"); }

/// A title of the picked location or island, set through the bar, so that a flow that puts its own titles over the
/// tavern's (the sail loft, the shop) gives these back when it leaves. Without a bar it goes straight to the store.
void SetPickedTitle(UIGlobalDataStore& global, const std::string& title, NavBarUI::TitleId id) {
    if (NavBarUI* bar = NavBarUI::Instance()) {
        bar->SetTitle(title, id);
    } else if (id == NavBarUI::TitleId::TitleA) {
        global.SetNavBarTitleA(title);
    } else {
        global.SetNavBarTitleB(title);
    }
}

}  // namespace

// Switches on the markers whose island is in the store's list and has an active or completed
// quest, provided this group's location is the selected one; for another location the whole group
// goes dark. Without a controller nothing changes.
void TavernUI::IslandButtons::Update(UITavernDataStore& data) const {
    if (!controller) return;
    const LocationViewModel* selected = data.SelectedLocation();
    const bool ours = selected && location && selected->SourceQuest() == location.Get();
    // Inactive markers are included, or one switched off here could not be found and switched on
    // again later.
    for (LevelLocation* marker : controller->GetComponentsInChildren<LevelLocation>(Inactive::Include)) {
        IslandData* island = marker->Island();
        int index = -1;
        if (ours && island && (island->HasActiveQuests() || island->HasCompletedQuests()) && data.ObservableIslands()) {
            const auto entry = data.ObservableIslands()->Find(
                [&](IslandViewModel& candidate) { return candidate.Island() == island; });
            index = entry ? data.ObservableIslands()->IndexOf(entry) : -1;
        }
        // The index is set before the marker comes on, so that it does not appear with its former
        // entry.
        if (index >= 0 && marker->DataProvider()) marker->DataProvider()->SetItemIndex(index);
        marker->GetGameObject().SetActive(index >= 0);
    }
}

// Null for a location without a group. The pointer leads into m_islandButtons, so it holds as long
// as that list is not changed.
const TavernUI::IslandButtons* TavernUI::ButtonsOf(const LocationQuest* location) const {
    for (const IslandButtons& buttons : m_islandButtons)
        if (buttons.location.Get() == location) return &buttons;
    return nullptr;
}

void TavernUI::RefreshMarkers() {
    if (!m_tavernData) return;
    for (const IslandButtons& buttons : m_islandButtons) buttons.Update(*m_tavernData);
}

void TavernUI::Enter() {
    if (m_tavernData) {
        m_tavernData->UpdateData({});
        // The cast chooses between the raw and the shared pointer overloads, which a bare nullptr
        // would fit equally. RefreshMarkers below relies on the cleared selection to switch the
        // markers off.
        m_tavernData->SetSelectedLocation(static_cast<LocationViewModel*>(nullptr));
    }
    // m_desiredLocation is not touched here; if it is still set, the next UpdateLocation takes it
    // up afresh.
    m_currentLocation = nullptr;
    if (m_locationsList) m_locationsList->ShowImmediate();
    if (m_islandsList) m_islandsList->HideImmediate();
    QuestManager::Instance().RegisterElementDataProvider<RequirementTriggerAwardsProcessed>(*this);
    Sequencer<TavernAudio>::PlayAmbient();
    Frontend::PlayMusic("tavern");
    RefreshMarkers();
}

void TavernUI::Exit() {
    // Undoes the registration in Enter, if the quest manager still exists by then.
    if (QuestManager::Available()) QuestManager::Instance().UnRegisterElementDataProvider(*this);
    Frontend::StopMusic();
    Sequencer<TavernAudio>::StopAmbient();
}

// Takes one step towards m_desiredLocation per call, so it has to be called repeatedly. Going from
// A to B, calls hide A's markers until their fade is over and then clear m_currentLocation; the
// next call turns the camera to B and makes it current; later calls show B's markers once the
// camera has arrived. With no location desired it stops after the first step, with none current.
void TavernUI::UpdateLocation() {
    m_cameraController = CameraController::Main();
    if (m_desiredLocation != m_currentLocation) {
        if (m_currentLocation) {
            const IslandButtons* buttons = ButtonsOf(m_currentLocation);
            FadeController* group = buttons ? buttons->controller.Get() : nullptr;
            if (group) group->Hide();
            // A group that is missing or inactive is not waited for, as its fade might not end.
            if (!group || !group->GetGameObject().ActiveInHierarchy() || group->Finished()) m_currentLocation = nullptr;
        } else if (m_desiredLocation) {
            if (MapScene* map = MapScene::Instance()) map->FocusOnLocation(m_desiredLocation, false, 1);
            m_currentLocation = m_desiredLocation;
            if (const IslandButtons* buttons = ButtonsOf(m_currentLocation); buttons && m_tavernData)
                buttons->Update(*m_tavernData);
        }
    } else if (m_currentLocation && (!m_cameraController || m_cameraController->Finished()) &&
               IsOpen(m_currentLocation)) {
        // Reached with the camera at rest, or without a camera. A closed location, which the test
        // mode lets through, shows no markers.
        if (const IslandButtons* buttons = ButtonsOf(m_currentLocation); buttons && buttons->controller)
            buttons->controller->Show();
    }
}

// Nothing means there is no exit to take: no island is selected, it cannot set sail, or it has no
// level picked.
std::optional<std::string> TavernUI::SetSail() {
    IslandViewModel* island = m_tavernData ? m_tavernData->SelectedIsland() : nullptr;
    if (!island || !island->CanSetSail() || !island->SelectedLevel()) return std::nullopt;
    LevelQuest* level = island->SelectedLevel()->Level();
    // Set before the sails are counted, so TheGame holds the level on the need_sails exit too.
    if (TheGame* game = TheGame::Instance()) game->SetLevel(level);
    const UIGlobalDataStore* global = DataAccess::GlobalData();
    // Without global data the player counts as having no sails. A level that needs 12 gives
    // need_sails with 11 and level_selected with 12.
    const int sails = global ? global->NumSails() : 0;
    return level && level->SailsRequired > sails ? "need_sails" : "level_selected";
}

void TavernUI::SetTavernTitles() {
    if (NavBarUI* bar = NavBarUI::Instance()) {
        bar->SetTitleA(Kestrune::Localization::Get("id_thetavern_title1;frontend"));
        bar->SetTitleB(Kestrune::Localization::Get("id_thetavern_title2;frontend"));
    }
}

void TavernUI::HandleLocationChanged(LocationViewModel* entry) {
    // The selected island belonged to the former location, so it is dropped before anything else.
    if (m_tavernData) m_tavernData->SetSelectedIsland(static_cast<IslandViewModel*>(nullptr));
    Show(m_islandPanel, false);
    UIGlobalDataStore* global = DataAccess::GlobalData();
    if (entry) {
        auto* quest = Cast<LocationQuest>(entry->SourceQuest());
        m_desiredLocation = quest;
        if (quest && global) {
            SetPickedTitle(*global, LevelsText(quest->Name()), NavBarUI::TitleId::TitleA);
            SetPickedTitle(*global, LevelsText(quest->Description()), NavBarUI::TitleId::TitleB);
        }
        if (IsOpen(quest) && global) {
            const int tier = entry->Tier();
            // Picking a location can raise the tier but not lower it, while the focus tier follows
            // both ways: at tier 3, a pick of tier 2 leaves the tier at 3 and moves the focus to
            // 2. state_selectLocation later uses the focus to pick the location again.
            if (static_cast<int>(global->Tier()) < tier) {
                if (GameManager* manager = GameManager::Instance()) manager->SetTier(tier);
            }
            if (static_cast<int>(global->FocusTier()) != tier) global->SetFocusTier(static_cast<ItemTier>(tier));
        }
    } else {
        if (MapScene* map = MapScene::Instance()) map->SetDefaultCamera();
        SetTavernTitles();
        m_desiredLocation = nullptr;
    }
    const Quest* intro = m_tavernData ? m_tavernData->ClansIntroQuest() : nullptr;
    // The panel is for a locked location, and waits until the clans intro quest is complete.
    const bool info = entry && entry->Locked() && intro && intro->State() == QuestState::Complete;
    Show(m_locationInfo, info);
    UpdateLocation();
}

void TavernUI::ShowLevelPanel(bool show) { Show(m_levelPanel, show); }

void TavernUI::HandleLevelFocusChange(GameObject* item) {
    IslandViewModel* island = m_tavernData ? m_tavernData->SelectedIsland() : nullptr;
    const auto level = EntryOf<LevelViewModel>(item);
    if (!island || !level) return;
    island->SetSelectedLevel(level);
    // state_selectLevel holds the flag while it runs; state_selectLocation listens to the same
    // list, where a new focus picks the level without opening the panel.
    if (m_showLevelPanel) ShowLevelPanel(true);
}

// Returns false and keeps the present selection if no ranked level of the island is open.
bool TavernUI::SelectIslandOf(IslandViewModel* island) {
    if (!HasOpenLevel(island) || !m_tavernData) return false;
    m_tavernData->SetSelectedIsland(island);
    return true;
}

/// Sets every map location at once from its quest.
class TavernUI::state_refreshMap final : public State<TavernUI> {
    STATE(state_refreshMap) {
        EXITS("exit");
        LEAVES_AT_ONCE();
    }

    void Enter() override {
        if (MapScene* map = MapScene::Instance()) {
            for (const Ref<MapLocation>& location : map->Locations()) {
                if (!location) continue;
                if (IsOpen(location->Quest())) {
                    location->UnLockImmediate();
                } else {
                    location->Lock();
                }
            }
        }
        // Outside the map test, so that the state leaves even without a map.
        RequestExit("exit");
    }
};

/// Picking a location from the list, or one of its islands by its marker.
class TavernUI::state_selectLocation final : public HandleButtonsState<TavernUI> {
    STATE(state_selectLocation, HandleButtonsState<TavernUI>) {
        ENTRIES("enter", "resume");
        EXITS("level_selected", "need_sails", "harbour", "back");
    }

    void Enter() override {
        HandleButtonsState::Enter();
        TavernUI& tavern = *Owner();
        UITavernDataStore* data = tavern.m_tavernData;
        // Added before the selection below, so that a location picked there reaches the handler.
        if (data) data->OnLocationChanged.Add(this, &state_selectLocation::HandleLocationChanged);
        // Index 0 is "enter", by the order in ENTRIES. On "resume" the panels, titles and
        // selection stay as they were left.
        if (stateReference() && stateReference()->EntryIndex() == 0) {
            Show(tavern.m_locationsList, true);
            Show(tavern.m_islandsList, false);
            Show(tavern.m_levelPanel, false);
            tavern.SetTavernTitles();
            MapScene* map = MapScene::Instance();
            if (map) {
                map->InitMapCamera();
                map->HideLocationFlags();
            }
            const UIGlobalDataStore* global = DataAccess::GlobalData();
            if (data && data->ObservableLocations() && global) {
                const int focus = static_cast<int>(global->FocusTier());
                const auto& list = *data->ObservableLocations();
                // Goes back to a location whose tier is the focus tier; if the list has none,
                // nothing is picked.
                if (const auto entry = list.Find([&](LocationViewModel& e) { return e.Tier() == focus; })) {
                    const int index = list.IndexOf(entry);
                    data->SetSelectedLocation(entry);
                    if (map) map->FocusOnLocation(Cast<LocationQuest>(entry->SourceQuest()), false, 0);
                    data->ObservableLocations()->SetFocus(index);
                }
            }
        }
        // Registered in the tavern's name, unlike the location listener above; Exit has to remove
        // it with the same pair.
        if (tavern.m_levelsList) tavern.m_levelsList->OnNewFocus.Add(&tavern, &TavernUI::HandleLevelFocusChange);
    }

    void Execute() override {
        TavernUI& tavern = *Owner();
        // Move() is left out while a location is picked, when UpdateLocation waits for the camera
        // to finish.
        if (tavern.m_tavernData && !tavern.m_tavernData->SelectedLocation()) {
            if (MapScene* map = MapScene::Instance(); map && map->MapCamera()) map->MapCamera()->Move();
        }
        tavern.UpdateLocation();
    }

    void Exit() override {
        TavernUI& tavern = *Owner();
        if (MapScene* map = MapScene::Instance()) map->HideLocationFlags();
        if (UITavernDataStore* data = tavern.m_tavernData) {
            if (data->ObservableLocations()) data->ObservableLocations()->SetScrollTo(-1);
            data->OnLocationChanged.Remove(this, &state_selectLocation::HandleLocationChanged);
        }
        if (tavern.m_levelsList) tavern.m_levelsList->OnNewFocus.Remove(&tavern, &TavernUI::HandleLevelFocusChange);
        HandleButtonsState::Exit();
    }

    void HandleLocationChanged(LocationViewModel* entry) { Owner()->HandleLocationChanged(entry); }

    void SelectIsland(const std::shared_ptr<IslandViewModel>& island) {
        TavernUI& tavern = *Owner();
        if (!tavern.m_tavernData) return;
        if (island) {
            // Clears the level left from an earlier visit, so SetSail gives no exit until a level
            // is picked anew.
            island->SetSelectedLevel(nullptr);
            tavern.m_tavernData->SetSelectedIsland(island);
            Show(tavern.m_islandPanel, true);
            if (UIGlobalDataStore* global = DataAccess::GlobalData())
                SetPickedTitle(*global, LevelsText(island->IslandName()), NavBarUI::TitleId::TitleB);
        } else {
            tavern.m_tavernData->SetSelectedIsland(static_cast<IslandViewModel*>(nullptr));
            Show(tavern.m_islandPanel, false);
        }
    }

    bool HandleButton(std::string_view name, ButtonHandler& button) override {
        TavernUI& tavern = *Owner();
        UITavernDataStore* data = tavern.m_tavernData;
        if (GameExtensionMethods::IsButton(name, "island_marker")) {
            SelectIsland(EntryOf<IslandViewModel>(button));
            return false;
        }
        if (GameExtensionMethods::IsButton(name, "level_button")) {
            // A card tapped slides to the middle of the list, which selects the level there.
            const auto level = EntryOf<LevelViewModel>(button);
            const IslandViewModel* island = data ? data->SelectedIsland() : nullptr;
            const auto& levels = island ? island->ObsevableLevels() : nullptr;
            // A missing entry, island or list ends as -1 and leaves the list where it is.
            const int index = level && levels ? levels->IndexOf(level) : -1;
            if (index < 0 || !tavern.m_levelsList) return false;
            tavern.m_levelsList->GlideTo(index);
            return true;
        }
        if (GameExtensionMethods::IsButton(name, "location_button")) {
            const auto entry = EntryOf<LocationViewModel>(button);
            const Quest* quest = entry ? Cast<LocationQuest>(entry->SourceQuest()) : nullptr;
            // A closed location can be picked in test mode alone.
            if (!data || !quest || (!IsOpen(quest) && !tavern.m_testMode)) return false;
            data->SetSelectedLocation(entry);
            // A card partly scrolled out of the row glides in, as far towards the middle as the row's ends allow.
            const int index = data->ObservableLocations() ? data->ObservableLocations()->IndexOf(entry) : -1;
            auto* row = tavern.m_locationsList ? tavern.m_locationsList->GetComponentInChildren<Kestrune::UIBindList>()
                                               : nullptr;
            if (row && index >= 0) row->GlideTo(index);
            return true;
        }
        if (GameExtensionMethods::IsButton(name, "set_sail")) {
            // Without an exit the state stays, yet the button still counts as handled.
            if (const auto exit = tavern.SetSail()) RequestExit(*exit);
            return true;
        }
        if (GameExtensionMethods::IsButton(name, "harbour")) {
            // Cleared before the exit is requested, while this state still listens; Exit removes
            // the listener.
            if (data) data->SetSelectedLocation(static_cast<LocationViewModel*>(nullptr));
            RequestExit("harbour");
            return true;
        }
        if (GameExtensionMethods::IsButton(name, "back")) {
            // With a location picked, back drops it and stays; without one it leaves.
            if (data && data->SelectedLocation()) {
                data->SetSelectedLocation(static_cast<LocationViewModel*>(nullptr));
            } else {
                RequestExit("back");
            }
            return true;
        }
        return false;
    }
};

/// The island list of the selected location.
class TavernUI::state_selectIsland final : public HandleButtonsState<TavernUI> {
    STATE(state_selectIsland, HandleButtonsState<TavernUI>) { EXITS("island_selected", "back"); }

    void Enter() override {
        HandleButtonsState::Enter();
        TavernUI& tavern = *Owner();
        Show(tavern.m_locationsList, false);
        Show(tavern.m_islandsList, true);
        Show(tavern.m_levelPanel, false);
        UITavernDataStore* data = tavern.m_tavernData;
        // An island already chosen leaves at once for its levels, where the location's flag still shows.
        if (data && data->SelectedIsland()) SelectIsland(data->SelectedIsland());
        if (MapScene* map = MapScene::Instance(); map && data && data->SelectedLocation())
            map->ShowLocationFlag(Cast<LocationQuest>(data->SelectedLocation()->SourceQuest()));
    }

    void Execute() override {
        TavernUI& tavern = *Owner();
        UITavernDataStore* data = tavern.m_tavernData;
        // m_focusLevel comes from a marker tapped in HandleButton. If its island is not in the
        // list yet, the wish stands and is tried again on the next Execute; state_selectLevel
        // clears it on entry.
        if (!tavern.m_focusLevel || !data || !data->ObservableIslands()) return;
        const IslandData* island = tavern.m_focusLevel->Island;
        const auto entry =
            data->ObservableIslands()->Find([&](IslandViewModel& candidate) { return candidate.Island() == island; });
        if (entry) SelectIsland(entry.get());
    }

    void Exit() override {
        if (MapScene* map = MapScene::Instance()) map->HideLocationFlags();
        HandleButtonsState::Exit();
    }

    // With the level cleared first, state_selectLevel opens without its level panel until a level
    // gains focus or is tapped.
    void SelectIsland(IslandViewModel* island) {
        if (!island) return;
        island->SetSelectedLevel(nullptr);
        Owner()->m_tavernData->SetSelectedIsland(island);
        RequestExit("island_selected");
    }

    bool HandleButton(std::string_view name, ButtonHandler& button) override {
        TavernUI& tavern = *Owner();
        if (GameExtensionMethods::IsButton(name, "island_marker")) {
            const auto* marker = button.GetComponent<LevelLocation>();
            // Notes the wish alone; Execute finds the island's entry and selects it. An island
            // with no next level leaves Execute with nothing to do.
            if (marker && marker->Island()) tavern.m_focusLevel = marker->Island()->NextLevel();
            return false;
        }
        if (GameExtensionMethods::IsButton(name, "island_button")) {
            const auto island = EntryOf<IslandViewModel>(button);
            // An island with no open ranked level cannot be entered from the list.
            if (!HasOpenLevel(island.get())) return false;
            SelectIsland(island.get());
            return true;
        }
        if (GameExtensionMethods::IsButton(name, "back")) {
            if (tavern.m_tavernData) tavern.m_tavernData->SetSelectedLocation(static_cast<LocationViewModel*>(nullptr));
            RequestExit("back");
            return true;
        }
        return false;
    }
};

/// The island panel with its levels; the level in focus is the selected one.
class TavernUI::state_selectLevel final : public HandleButtonsState<TavernUI> {
    STATE(state_selectLevel, HandleButtonsState<TavernUI>) { EXITS("level_selected", "need_sails", "back"); }

    void Enter() override {
        TavernUI& tavern = *Owner();
        // Spent by now; left set, it would send state_selectIsland straight back here after
        // "back".
        tavern.m_focusLevel = nullptr;
        HandleButtonsState::Enter();
        Show(tavern.m_islandPanel, true);
        const IslandViewModel* island = tavern.m_tavernData ? tavern.m_tavernData->SelectedIsland() : nullptr;
        tavern.ShowLevelPanel(island && island->SelectedLevel());
        // The panel first follows whether a level is already picked; from here on a new focus in
        // the list opens it.
        tavern.m_showLevelPanel = true;
        if (tavern.m_levelsList) tavern.m_levelsList->OnNewFocus.Add(&tavern, &TavernUI::HandleLevelFocusChange);
    }

    void Exit() override {
        TavernUI& tavern = *Owner();
        HandleButtonsState::Exit();
        Show(tavern.m_islandPanel, false);
        Show(tavern.m_levelPanel, false);
        tavern.m_showLevelPanel = false;
        if (tavern.m_levelsList) tavern.m_levelsList->OnNewFocus.Remove(&tavern, &TavernUI::HandleLevelFocusChange);
    }

    bool HandleButton(std::string_view name, ButtonHandler& button) override {
        TavernUI& tavern = *Owner();
        UITavernDataStore* data = tavern.m_tavernData;
        if (GameExtensionMethods::IsButton(name, "level_button")) {
            const auto level = EntryOf<LevelViewModel>(button);
            if (!level || !data || !data->SelectedIsland()) return false;
            // Picks the level directly, where state_selectLocation glides the list to it and lets
            // the focus pick.
            data->SelectedIsland()->SetSelectedLevel(level);
            tavern.ShowLevelPanel(true);
            return true;
        }
        if (GameExtensionMethods::IsButton(name, "set_sail")) {
            if (const auto exit = tavern.SetSail()) RequestExit(*exit);
            return true;
        }
        if (GameExtensionMethods::IsButton(name, "island_button")) {
            // Changes the island without leaving the state; one with no open level leaves the
            // selection as it is.
            tavern.SelectIslandOf(EntryOf<IslandViewModel>(button).get());
            return true;
        }
        if (GameExtensionMethods::IsButton(name, "back")) {
            if (data) {
                data->SetSelectedLocation(static_cast<LocationViewModel*>(nullptr));
                // A selected island would make state_selectIsland leave for its levels as soon as
                // it is entered.
                data->SetSelectedIsland(static_cast<IslandViewModel*>(nullptr));
            }
            RequestExit("back");
            return true;
        }
        return false;
    }
};
