#pragma once

#include "engine/assets/scene_loading.h"
#include "game/campaign/level_quest.h"

class LocationQuest;

/// One island of a location, with its levels.
class IslandData : public BaseQuest {
public:
    const std::string& SceneName() const { return m_sceneName; }
    /// In authored order.
    const std::vector<Ref<LevelQuest>>& Quests() const { return m_quests; }
    Identifier* ButtonIdentifier() const { return m_buttonIdentifier; }
    LocationQuest* Location() const { return m_location; }
    Captain* PrimaryCaptain() const { return m_primaryCaptain; }

    /// Its levels by rank, easiest first, without `Test` levels.
    const std::vector<Ref<LevelQuest>>& RankedLevels() const;
    /// The share of ranked levels complete; 0 / 0 without any.
    float Completion() const;
    /// Some ranked level is active.
    bool HasActiveQuests() const;
    /// Some ranked level is complete.
    bool HasCompletedQuests() const;
    /// The first active ranked level, or none.
    LevelQuest* NextLevel() const;
    /// Its rank becomes the lowest of its levels', `Test` levels included.
    void CalculateRank();
    /// The captain for an unnamed destroy-ships slot of the level: the island's later levels move on through its
    /// faction's captains. None when the faction has none.
    Captain* GetCaptain(const LevelQuest& level) const;
    /// Starts loading its scene, unless that is loaded already.
    std::shared_ptr<AsyncOperation> Load() const;
    /// Drops empty entries of its levels; false when there were any.
    bool Verify();
    /// Its name up to the first "_", or the whole name without one.
    std::string Code() const;

    Color guiColor() const override { return {1, 0, 1, 1}; }
    bool DeferredSave() const override { return m_deferSave; }
    using BaseQuest::Load;

    void SetQuests(std::vector<Ref<LevelQuest>> quests) { m_quests = std::move(quests); }
    void SetLocation(LocationQuest* location);
    void SetPrimaryCaptain(Captain* captain);

private:
    REFLECTED(IslandData);

    std::string m_sceneName;
    std::vector<Ref<LevelQuest>> m_quests;
    Ref<Identifier> m_buttonIdentifier;
    Ref<LocationQuest> m_location;
    Ref<Captain> m_primaryCaptain;
    mutable std::vector<Ref<LevelQuest>> m_rankedLevels;
    bool m_deferSave = false;
};
