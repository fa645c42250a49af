#pragma once

#include "framework/core/states/state_behaviour.h"
#include "game/campaign/level_quest.h"

class BaseItem;
class ObjectiveData;

/// Runs one battle, from loading the level to unloading it.
class TheGame final : public StateBehaviour {
public:
    /// The controller that woke last; none before any has.
    static TheGame* Instance() { return *s_instance; }

    /// The level being played; none outside a battle.
    LevelQuest* Level() const { return m_level.Get(); }
    void SetLevel(LevelQuest* level) { m_level = level; }
    /// A level opened directly, outside the campaign.
    bool TestMode() const { return m_testMode; }
    void SetTestMode(bool testMode) { m_testMode = testMode; }

    /// Raised when the battle of an objective starts.
    Event<> OnBattleStarted;

    /// Lets the objective timer run and tells of the battle's start.
    bool RequestBattleStart();
    /// Whether the objective timer stands still.
    bool ObjectiveTimePaused() const { return m_objectiveTimePaused; }
    void SetObjectiveTimePaused(bool paused) { m_objectiveTimePaused = paused; }

    /// Raised when an objective's fighting ends.
    Event<> OnBattleComplete;

    /// While paused the ships ignore input.
    bool GamePaused() const { return m_gamePaused; }
    void SetGamePaused(bool paused) { m_gamePaused = paused; }

    /// The level's objectives that are played, in the order of play.
    const std::vector<Ref<ObjectiveData>>& Objectives() const { return m_objectiveData; }
    void SetObjectives(std::vector<Ref<ObjectiveData>> objectives) { m_objectiveData = std::move(objectives); }
    int ObjectiveIndex() const { return m_objectiveIndex; }
    void SetObjectiveIndex(int index) { m_objectiveIndex = index; }
    /// None while the index is outside the objectives.
    ObjectiveData* CurrentObjectiveData() const;

    /// Items awarded during the current objective and not yet shown, oldest first.
    const std::vector<Ref<BaseItem>>& RewardItems() const { return m_rewardItems; }
    /// Adds the item to the rewards after `delay` seconds of game time.
    void RewardItem(BaseItem& item, float delay);

private:
    REFLECTED(TheGame);
    void Awake() override;
    Routine AddRewardItem(Ref<BaseItem> item, float delay);

    std::vector<Ref<BaseItem>> m_rewardItems;
    std::vector<Ref<ObjectiveData>> m_objectiveData;
    int m_objectiveIndex = 0;
    bool m_gamePaused = false;
    bool m_objectiveTimePaused = true;
    Ref<LevelQuest> m_level;
    bool m_testMode = false;
    static inline WorldLocal<Ref<TheGame>> s_instance;
};
