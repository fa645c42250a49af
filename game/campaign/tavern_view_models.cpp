/*
 * Turns locations, islands and levels into values the tavern can bind to, and fills the summary of
 * a single level. Each `UpdateData` checks the kind of its source before it changes anything, then
 * copies what the screen shows. An island's update makes an entry for each of its normal levels
 * and updates it in turn, so one call refreshes the whole branch. Selecting a level and refilling
 * the bound list are separate steps that work on the entries of the last update, so they come
 * after it.
 */
#include "game/campaign/tavern_view_models.h"

#include <cmath>

#include "engine/reflection/reflect.h"
#include "framework/ui/binding/data_store_provider.h"
#include "framework/ui/localisation/label.h"
#include "framework/ui/localisation/localization.h"
#include "game/battle/hud/objective_panel.h"
#include "game/campaign/island_data.h"
#include "game/campaign/location_quest.h"
#include "game/items/economy_data.h"
#include "game/items/faction.h"

REFLECT(LocationViewModel, QuestViewModel) {
    PROPERTY(TintColor);
    PROPERTY(UISprite);
    PROPERTY(FactionName);
    PROPERTY(TierName);
    PROPERTY(JourneyHighlight);
    PROPERTY(Selected);
    PROPERTY(UnlockHint);
    PROPERTY(Tier);
    PROPERTY(Locked);
}

REFLECT(LevelViewModel, QuestViewModel) {
    PROPERTY(Description);
    PROPERTY(ThreatLevel);
    PROPERTY(ObservableObjectives);
    PROPERTY(ShipBattles);
    PROPERTY(Currency);
    PROPERTY(Selected);
    PROPERTY(BestScore);
    PROPERTY(LevelPlayed);
    PROPERTY(Thumbnail);
    PROPERTY(Locked);
    PROPERTY(Alpha);
    PROPERTY(Completed);
}

REFLECT(IslandViewModel, Kestrune::DataStore) {
    PROPERTY(Island);
    PROPERTY(ButtonState);
    PROPERTY(IslandName);
    PROPERTY(UISprite);
    PROPERTY(ButtonIdentifier);
    PROPERTY(CanSetSail);
    PROPERTY(Levels);
    PROPERTY(ObsevableLevels);
    PROPERTY(SelectedLevelIndex);
    PROPERTY(Selected);
    PROPERTY(IsNewIsland);
    PROPERTY(Progress);
    PROPERTY(Completed);
    PROPERTY(InProgress);
    PROPERTY(SelectedLevel);
}

REFLECT(LevelPanel, Component) {
    FIELD(m_availableGold);
    FIELD(m_previousBest);
    FIELD(m_numObjectives);
    FIELD(m_panels);
    FIELD(m_objectivePanels);
    FIELD(m_level);
}

REFLECT(LevelLocation, Component) {
    FIELD(m_dataProvider);
    FIELD(m_island);
}

namespace {

// Also checks that a score record exists, so `ScoreData` may be read once this has returned true.
bool Played(const LevelQuest& level) { return level.ScoreData && level.ScoreData->NumPlayed > 0; }

}  // namespace

int LocationViewModel::Tier() const {
    const auto* location = Cast<LocationQuest>(SourceQuest());
    if (!location || !location->Faction()) return 1;
    return static_cast<int>(location->Faction()->Tier);
}

// Without a source quest the location counts as open, not locked.
bool LocationViewModel::Locked() const { return SourceQuest() && SourceQuest()->State() == QuestState::Inactive; }

void LocationViewModel::UpdateData(const BoundValue& source) {
    const auto* location = source.If<LocationQuest>();
    if (!location) return;
    QuestViewModel::UpdateData(source);
    if (const Faction* faction = location->Faction()) {
        SetTintColor(faction->FactionColor);
        SetUISprite(faction->ButtonImage);
        SetFactionName(faction->FactionName.Text());
        // `Tier()` goes through `SourceQuest()` and not through `location`, so the base class
        // update has to come before this line.
        SetTierName(Format("{0} {1}", Kestrune::Localization::Get("id_tier", "frontend"), Tier()));
        SetUnlockHint(faction->UnLockHint.Text());
    } else {
        SetFactionName({});
        SetTierName({});
    }
    SetButtonIdentifier(location->ButtonIdentifier());
}

// The new value is stored before the notification, so a listener that reads `Locked` back sees it.
// The string has to stay equal to the reflected property name.
void LevelViewModel::SetLocked(bool locked) {
    m_locked = locked;
    NotifyPropertyChanged("Locked");
    SetAlpha(locked ? 0.5f : 1.0f);
}

bool LevelViewModel::Completed() const { return SourceQuest() && SourceQuest()->State() == QuestState::Complete; }

LevelQuest* LevelViewModel::Level() const { return Cast<LevelQuest>(SourceQuest()); }

void LevelViewModel::UpdateData(const BoundValue& source) {
    const auto* level = source.If<LevelQuest>();
    if (!level) return;
    QuestViewModel::UpdateData(source);
    // The two currency models are made on the first update and reused later, so whatever is bound
    // to them keeps the same objects.
    if (!m_currency) SetCurrency(std::make_shared<CurrenciesViewModel>());
    if (!m_bestScore) SetBestScore(std::make_shared<CurrenciesViewModel>());
    SetDescription(level->Description());
    m_currency->SetPrimaryCurrency(level->PrimaryCurrencyReward());
    m_currency->SetSecondaryCurrency(level->SecondaryCurrencyReward());
    // The best score amounts are written only for a played level; `LevelPlayed` tells the row
    // whether there is a score to show.
    if (Played(*level)) {
        m_bestScore->SetPrimaryCurrency(level->ScoreData->Primary);
        m_bestScore->SetSecondaryCurrency(level->ScoreData->Secondary);
        SetLevelPlayed(true);
    } else {
        SetLevelPlayed(false);
    }
    SetLocked(level->State() == QuestState::Inactive);
    SetThumbnail(level->Thumbnail());
    const float maxRating = EconomyData::MaxRating();
    // Scales the rating to five steps. With a maximum of 200, a rating of 90 gives 2.25 and so 2,
    // 100 gives 2.5 and also 2, and 140 gives 3.5 and so 4. A maximum of zero gives 0 instead of a
    // division by zero, and the clamp below holds ratings above the maximum at 5.
    const float threat = maxRating > 0 ? std::nearbyint(level->GetRating() * 5 / maxRating) : 0;  // Halves to even.
    SetThreatLevel(std::clamp(static_cast<int>(threat), 0, 5));
    SetButtonIdentifier(level->ButtonIdentifier());
}

void LevelViewModel::UpdateListItem() {
    if (SourceQuest()) UpdateData(BoundValue(*SourceQuest()));
}

// The old level is deselected before the new one is selected, so choosing the same level again
// leaves it selected. The third of five levels gives "3/5". Passing null clears the selection and
// forbids setting sail.
void IslandViewModel::SetSelectedLevel(std::shared_ptr<LevelViewModel> level) {
    if (m_selectedLevel) m_selectedLevel->SetSelected(false);
    m_selectedLevel = std::move(level);
    if (m_selectedLevel) {
        m_selectedLevel->SetSelected(true);
        SetSelectedLevelIndex(Format("{0}/{1}", IndexOf(m_levels, m_selectedLevel) + 1, CountOf(m_levels)));
        const Quest* quest = m_selectedLevel->SourceQuest();
        SetCanSetSail(quest && quest->State() != QuestState::Inactive);
    } else {
        SetCanSetSail(false);
    }
    NotifyPropertyChanged("SelectedLevel");
}

// Complete, active, active gives 1, since the first active level ends the search. Complete,
// complete, inactive gives 1 as well, as the last complete level seen. An empty list gives 0.
int IslandViewModel::FocusIndex() const {
    int focus = 0;
    for (int i = 0; i < CountOf(m_levels); ++i) {
        const Quest* quest = m_levels[i]->SourceQuest();
        if (!quest) continue;
        if (quest->State() == QuestState::Active) return i;
        if (quest->State() == QuestState::Complete) focus = i;
    }
    return focus;
}

void IslandViewModel::BindObservableLists() {
    LevelList::UpdateList(m_observableLevels, {m_levels.begin(), m_levels.end()}, FocusIndex());
}

// The level entries are made anew on each update, not changed in place, and the position text is
// emptied because it counted the old ones.
void IslandViewModel::UpdateData(const BoundValue& source) {
    auto* island = source.If<IslandData>();
    if (!island) return;
    SetSelectedLevelIndex({});
    m_island = island;
    SetIslandName(island->Name());
    m_levels.clear();
    SetButtonIdentifier(island->ButtonIdentifier());
    int played = 0;
    int completed = 0;
    for (const Ref<LevelQuest>& level : island->RankedLevels()) {
        // Empty slots and other kinds of level are left out here, so the counts and row numbers
        // below cover only the levels listed.
        if (!level || level->LevelType != LevelQuest::LevelTypeDef::Normal) continue;
        auto& entry = m_levels.emplace_back(std::make_shared<LevelViewModel>());
        entry->UpdateData(BoundValue(*level));
        if (Played(*level)) ++played;
        if (level->State() == QuestState::Complete) ++completed;
    }
    const int count = CountOf(m_levels);
    // Played comes from the score record and completed from the quest state, so the two counts can
    // differ. Five levels with three played and two complete give "2/5", not new, not completed,
    // in progress. An island without normal levels gives "0/0" and counts as both new and
    // completed.
    SetProgress(Format("{0}/{1}", completed, count));
    SetCompleted(completed >= count);
    SetIsNewIsland(played == 0);
    SetInProgress(!IsNewIsland() && !Completed());
    // Rows are numbered in place of the levels' own names.
    for (int i = 0; i < count; ++i) m_levels[i]->SetName(Kestrune::Localization::Format("id_level;frontend", i + 1));
}

void IslandViewModel::UpdateListItem() {
    if (m_island) UpdateData(BoundValue(*m_island));
}

// Null is stored, but the panels and texts keep what they last showed.
void LevelPanel::SetLevel(LevelQuest* level) {
    m_level = level;
    if (!level) return;
    const int count = CountOf(level->Objectives);
    // The first panel always shows and the second only with two objectives or more; the third is shown with three or
    // more, and otherwise left as it was.
    const auto show = [&](int i, bool shown) {
        if (HasIndex(m_panels, i) && m_panels[i]) m_panels[i]->GetGameObject().SetActive(shown);
    };
    show(0, true);
    show(1, count > 1);
    if (count > 2) show(2, true);
    // Stops at the shorter of the two lists: five objectives with three panels fill three, while
    // the count below still reads 5.
    for (int i = 0; i < std::min(count, CountOf(m_objectivePanels)); ++i) {
        if (m_objectivePanels[i]) m_objectivePanels[i]->SetObjective(level->Objectives[i]);
    }
    if (m_numObjectives) m_numObjectives->SetText(Format("{0}", count));
    if (m_availableGold) m_availableGold->SetText("0");
}
