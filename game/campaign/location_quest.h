#pragma once

#include "game/campaign/island_data.h"
#include "game/items/item_types.h"
#include "game/reporting/achievement_id.h"

class Faction;

/// One location of the world map, with its islands.
class LocationQuest : public BaseQuest {
public:
    /// An id of the sheet "levels".
    const std::string& Description() const { return m_description; }
    ItemTier Tier() const { return m_tier; }
    ::Faction* Faction() const { return m_faction; }
    /// In authored order.
    const std::vector<Ref<IslandData>>& Islands() const { return m_islands; }
    Identifier* ButtonIdentifier() const { return m_buttonIdentifier; }
    AchievementID AchievementIdentifer() const { return m_achievementId; }

    /// Its islands by rank, easiest first.
    const std::vector<Ref<IslandData>>& RankedIslands() const;
    /// The ranked levels of every island, in the order of the ranked islands. Built once.
    const std::vector<Ref<LevelQuest>>& RankedLevels() const;
    /// The share of ranked levels complete.
    float LevelCompletion() const;
    /// The share of ranked islands complete.
    float IslandCompletion() const;
    /// From its tier's base rating, for a level outside the ranking, up to base plus the full band for the hardest.
    float GetLevelRating(const LevelQuest& level) const;
    /// The level's rating as a share of the highest rating of all.
    float CalculateNormalisedDifficulty(const LevelQuest& level) const;

    Color guiColor() const override { return {0.8f, 0.2f, 0.2f, 1}; }
    std::vector<QuestState> AutoSaveStates() const override { return {QuestState::Active, QuestState::Complete}; }
    bool DeferredSave() const override { return m_deferSave; }
    /// Which of its trigger rewards, the news that it opened, the player has been shown: news announced and not yet
    /// shown is announced again after a restart. A record that holds none, from before they were kept, counts the news
    /// of an open location as told.
    void Load(std::string_view json) override;
    std::optional<std::string> Save() const override { return ShownRewards::Write(TriggerRewards); }

    void SetTier(ItemTier tier) { m_tier = tier; }
    void SetFaction(::Faction* faction);
    void SetIslands(std::vector<Ref<IslandData>> islands) { m_islands = std::move(islands); }

private:
    REFLECTED(LocationQuest);

    std::string m_description;
    ItemTier m_tier = ItemTier::Tier1;
    Ref<::Faction> m_faction;
    std::vector<Ref<IslandData>> m_islands;
    Ref<Identifier> m_buttonIdentifier;
    AchievementID m_achievementId{};
    mutable std::vector<Ref<IslandData>> m_rankedIslands;
    mutable std::vector<Ref<LevelQuest>> m_rankedLevels;
    mutable bool m_rankedLevelsBuilt = false;
    bool m_deferSave = false;
};
