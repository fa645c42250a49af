#pragma once

#include "engine/render/sprite.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/assets/prefab_resource.h"
#include "framework/ui/binding/observable_list.h"
#include "framework/ui/currencies_view_model.h"
#include "game/views/objective_view_model.h"
#include "game/views/quest_view_model.h"

class IslandData;
class LevelQuest;
class ObjectivePanel;
namespace Kestrune {
class Label;
}

/// One map location in the tavern's list, coloured and named after its faction.
class LocationViewModel final : public QuestViewModel {
public:
    NOTIFYING(Color, TintColor, m_tintColor, Color::White);
    NOTIFYING(Ref<Sprite>, UISprite, m_uiSprite);
    NOTIFYING(std::string, FactionName, m_factionName);
    NOTIFYING(std::string, TierName, m_tierName);
    /// Nothing sets it.
    NOTIFYING(bool, JourneyHighlight, m_journeyHighlight, false);
    NOTIFYING(bool, Selected, m_selected, false);
    NOTIFYING(std::string, UnlockHint, m_unlockHint);

    /// Its faction's tier, by which the list is sorted; 1 for a location without a faction or another kind of quest.
    int Tier() const;
    bool Locked() const;

    /// From a location quest; anything else changes nothing.
    void UpdateData(const BoundValue& source) override;

private:
    REFLECTED(LocationViewModel);
};

/// One level of an island, as its row in the island panel shows it.
class LevelViewModel final : public QuestViewModel, public Kestrune::IListItem {
public:
    using Objectives = Kestrune::ObservableList<ObjectiveViewModel>;

    NOTIFYING(std::string, Description, m_description);
    /// 0 to 5.
    NOTIFYING(int, ThreatLevel, m_threatLevel, 0);
    /// Nothing fills the two objective lists.
    NOTIFYING(std::shared_ptr<Objectives>, ObservableObjectives, m_observableObjectives);
    NOTIFYING(std::shared_ptr<Objectives>, ShipBattles, m_shipBattles);
    NOTIFYING(std::shared_ptr<CurrenciesViewModel>, Currency, m_currency);
    NOTIFYING(bool, Selected, m_selected, false);
    NOTIFYING(std::shared_ptr<CurrenciesViewModel>, BestScore, m_bestScore);
    NOTIFYING(bool, LevelPlayed, m_levelPlayed, false);
    NOTIFYING(PrefabResource, Thumbnail, m_thumbnail);
    NOTIFYING(float, Alpha, m_alpha, 1);

    bool Locked() const { return m_locked; }
    /// Also sets `Alpha`: a locked level is faint.
    void SetLocked(bool locked);
    bool Completed() const;
    LevelQuest* Level() const;

    /// From a level quest; anything else changes nothing.
    void UpdateData(const BoundValue& source) override;
    void UpdateListItem() override;

private:
    REFLECTED(LevelViewModel);

    bool m_locked = false;
};

/// One island of the selected location, with its levels and the one selected among them.
class IslandViewModel final : public Kestrune::DataStore,
                              public Kestrune::IDataCreator,
                              public Kestrune::IListItem,
                              public IObservableListHolder {
public:
    using LevelList = Kestrune::ObservableList<LevelViewModel>;

    /// "normal" or "selected".
    NOTIFYING(std::string, ButtonState, m_buttonState, "normal");
    /// Its asset name, an id of the sheet "levels".
    NOTIFYING(std::string, IslandName, m_islandName);
    /// Nothing fills it.
    NOTIFYING(Ref<Sprite>, UISprite, m_uiSprite);
    NOTIFYING(Ref<Identifier>, ButtonIdentifier, m_buttonIdentifier);
    /// A level is selected that is open to play.
    NOTIFYING(bool, CanSetSail, m_canSetSail, false);
    /// "position/count" of the selected level; empty after an update.
    NOTIFYING(std::string, SelectedLevelIndex, m_selectedLevelIndex);
    NOTIFYING(bool, Selected, m_selected, false);
    NOTIFYING(bool, IsNewIsland, m_isNewIsland, false);
    /// "completed/count".
    NOTIFYING(std::string, Progress, m_progress);
    NOTIFYING(bool, Completed, m_completed, false);
    NOTIFYING(bool, InProgress, m_inProgress, false);

    IslandData* Island() const { return m_island; }
    /// One per `Normal` ranked level.
    const std::vector<std::shared_ptr<LevelViewModel>>& Levels() const { return m_levels; }
    const std::shared_ptr<LevelList>& ObsevableLevels() const { return m_observableLevels; }
    const std::shared_ptr<LevelViewModel>& SelectedLevel() const { return m_selectedLevel; }
    void SetSelectedLevel(std::shared_ptr<LevelViewModel> level);

    /// The first active level, else the last complete one before it, else the first.
    int FocusIndex() const;
    /// Refills the bound level list, with the focus on `FocusIndex`.
    void BindObservableLists() override;
    /// From an island; anything else changes nothing.
    void UpdateData(const BoundValue& source) override;
    void CreateTestData() override {}
    void UpdateListItem() override;

private:
    REFLECTED(IslandViewModel);

    Ref<IslandData> m_island;
    std::vector<std::shared_ptr<LevelViewModel>> m_levels;
    std::shared_ptr<LevelList> m_observableLevels;
    std::shared_ptr<LevelViewModel> m_selectedLevel;
};

/// A level's summary: up to three panels shown by its number of objectives, each objective's numbers, and the count.
class LevelPanel final : public Component {
public:
    LevelQuest* Level() const { return m_level; }
    void SetLevel(LevelQuest* level);

private:
    REFLECTED(LevelPanel);

    Ref<Kestrune::Label> m_availableGold;
    Ref<Kestrune::Label> m_previousBest;  ///< Nothing writes it.
    Ref<Kestrune::Label> m_numObjectives;
    std::vector<Ref<RectTransform>> m_panels;
    std::vector<Ref<ObjectivePanel>> m_objectivePanels;
    Ref<LevelQuest> m_level;
};

/// An island marker over the map, bound by the tavern to its island's entry.
class LevelLocation final : public Component {
public:
    Kestrune::DataStoreProvider* DataProvider() const { return m_dataProvider; }
    IslandData* Island() const { return m_island; }

private:
    REFLECTED(LevelLocation);

    Ref<Kestrune::DataStoreProvider> m_dataProvider;
    Ref<IslandData> m_island;
};
