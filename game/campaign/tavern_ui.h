#pragma once

#include "engine/ui/rect_transform.h"
#include "framework/core/states/state_behaviour.h"
#include "framework/scripting/quests/quest_element.h"
#include "framework/ui/faders/fade_controller.h"

class ButtonHandler;
class CameraController;
class IslandViewModel;
class LevelQuest;
class LocationQuest;
class LocationViewModel;
namespace Kestrune {
class UIBindList;
}
class UITavernDataStore;

/// The tavern: the world map with its list of locations, the markers of the selected location's islands, the island
/// panel with its levels, and setting sail into the selected level.
class TavernUI final : public StateBehaviour, public IElementDataProvider {
public:
    class state_refreshMap;
    class state_selectLocation;
    class state_selectIsland;
    class state_selectLevel;

    /// The island markers over the map for one location.
    struct IslandButtons {
        Ref<LocationQuest> location;
        Ref<FadeController> controller;

        /// Shows the markers of the selected location's islands that are open and listed; hides the others.
        void Update(UITavernDataStore& data) const;

    private:
        REFLECTED_RECORD(IslandButtons);
    };

    UITavernDataStore* TavernData() const { return m_tavernData; }
    bool TestMode() const { return m_testMode; }
    void SetTestMode(bool testMode) { m_testMode = testMode; }
    LocationQuest* CurrentLocation() const { return m_currentLocation; }

    void Enter() override;
    void Exit() override;
    /// Fades the old location's markers out, flies the camera to the new one, then fades its markers in.
    void UpdateLocation();

private:
    REFLECTED(TavernUI);
    const IslandButtons* ButtonsOf(const LocationQuest* location) const;
    void RefreshMarkers();
    /// Hands the selected level to the battle, and gives the exit: "level_selected", or "need_sails" when the sails
    /// fall short. None, and nothing done, unless the selected island can set sail.
    std::optional<std::string> SetSail();
    void HandleLocationChanged(LocationViewModel* location);
    void HandleLevelFocusChange(GameObject* item);
    void SetTavernTitles();
    void ShowLevelPanel(bool show);
    /// The selected island, when one of its levels is open.
    bool SelectIslandOf(IslandViewModel* island);

    Ref<FadeController> m_locationsList;
    Ref<FadeController> m_islandsList;
    Ref<FadeController> m_islandPanel;
    Ref<FadeController> m_levelPanel;
    Ref<UITavernDataStore> m_tavernData;
    Ref<Kestrune::UIBindList> m_levelsList;
    Ref<RectTransform> m_islandButtonsRoot;  ///< Nothing reads it.
    std::vector<IslandButtons> m_islandButtons;
    Ref<FadeController> m_locationInfo;
    Ref<LevelQuest> m_focusLevel;
    bool m_testMode = true;  ///< Lets a locked location be picked from the list.
    Ref<LocationQuest> m_currentLocation;
    Ref<LocationQuest> m_desiredLocation;
    Ref<CameraController> m_cameraController;
    bool m_showLevelPanel = false;  ///< The level state is active and shows the level panel with its focus.
};
