#pragma once

#include "framework/scripting/quests/quest.h"

// The elements that need nothing but other quests.

class TriggerAlways final : public QuestTrigger {
public:
    bool Actived() const override { return true; }

private:
    REFLECTED(TriggerAlways);
};

/// Holds when none of the quests is still inactive.
class TriggerOnQuestsActive final : public QuestTrigger {
public:
    std::vector<Ref<Quest>> Quests;

    bool Actived() const override;

private:
    REFLECTED(TriggerOnQuestsActive);
};

/// Holds when each quest's requirements are met, whatever its state: at once for one that has none.
class TriggerOnQuestsCompleted final : public QuestTrigger {
public:
    std::vector<Ref<Quest>> Quests;

    bool Actived() const override;

private:
    REFLECTED(TriggerOnQuestsCompleted);
};

/// Waits for other quests to reach their states. An empty one completes its quest on the poll after it activates.
class RequirementQuestDependancies final : public QuestRequirement {
public:
    std::vector<QuestDependancy> Dependacies;

    float Progress() const override;
    /// Unless it is there already.
    void Add(Quest& other, QuestState state);

    /// The quests that such requirements of a quest name, in order.
    static std::vector<Quest*> NamedBy(const Quest& owner);

private:
    REFLECTED(RequirementQuestDependancies);
};

/// Waits until the player has been shown each of its quest's trigger rewards.
class RequirementTriggerAwardsProcessed final : public QuestRequirement {
public:
    void Initialise() override { m_progress = 0; }
    void UpdateElement(IElementDataProvider& provider) override;
    float Progress() const override { return m_progress; }

private:
    REFLECTED(RequirementTriggerAwardsProcessed);

    float m_progress = 0;
};
