#pragma once

#include "framework/scripting/quests/quest.h"
#include "framework/scripting/quests/quest_tag.h"
#include "game/battle/objectives/objective_roles.h"
#include "game/campaign/level_quest.h"

class Captain;
class Destructable;
class IDestructable;
class InteractionState;
class InteractionStateProvider;
class Ship;
class ShipItem;
class ShipProperties;
namespace Kestrune {
class PropertyValueSet;
}

/// The quest of one battle objective: what the player starts it with, and what completes it.
class ObjectiveQuest final : public Quest, public IDestructablesProvider, public IValuesProvider {
public:
    std::string TitleId;
    std::string DescriptionId;
    int NumCannonBalls = 20;  ///< The player ship starts the objective with these.
    bool InfiniteAmmo = false;
    bool InfiniteHealth = false;
    int Crew = 50;
    int Duration = 0;  ///< Seconds, for the time bonus; 0 or less counts as 90.

    /// Its requirements are copies too, so the copy counts on its own.
    Quest& Clone() const override;
    /// Activating it again starts it over.
    bool ManuallyActivate() const override { return true; }
    /// Those of every requirement that has any, in order.
    std::vector<Ref<IDestructable>> Destructables() override;
    ValuesData CalculateValues(int difficulty_level) override;
    /// The tags of every requirement that has any, in order.
    std::vector<Ref<QuestTag>> QuestTagsReferenced() const;

private:
    REFLECTED(ObjectiveQuest);

    std::vector<Ref<IDestructable>> m_destructables;
};

/// The base of what completes a battle objective.
class ObjectiveRequirement : public QuestRequirement, public IValuesProvider {
public:
    virtual ObjectiveType RequirementType() const = 0;
    /// The sum of the providers, none skipped.
    static ValuesData CalculateRequirementValues(const std::vector<Kestrune::IPropertyValueProvider*>& providers);

private:
    REFLECTED(ObjectiveRequirement);
};

/// Met once the tree of the objective whose quest owns it has succeeded.
class RequirementBehaviourTreeFinished final : public ObjectiveRequirement {
public:
    void Initialise() override { m_complete = false; }
    void UpdateElement(IElementDataProvider& provider) override;
    float Progress() const override { return m_complete ? 1 : 0; }
    ObjectiveType RequirementType() const override { return ObjectiveType::Undefined; }
    ValuesData CalculateValues(int) override { return {}; }

private:
    REFLECTED(RequirementBehaviourTreeFinished);

    bool m_complete = false;
};

/// Met as tagged destructible objects are destroyed: a number of them, or all.
class RequirementDestroyDestructables final : public ObjectiveRequirement,
                                              public IQuestTagProvider,
                                              public IDestructablesProvider {
public:
    std::vector<Ref<QuestTag>> TagsToDestroy;
    int QuantityToDestroy = -1;  ///< Negative: all of them; 0: the first.

    void Initialise() override;
    float Progress() const override { return m_progress; }
    std::string DebugDescription() const override;
    ObjectiveType RequirementType() const override { return ObjectiveType::BuildingDestruction; }
    ValuesData CalculateValues(int difficulty_level) override;
    std::vector<Ref<QuestTag>> Tags() const override { return TagsToDestroy; }
    std::vector<Ref<IDestructable>> Destructables() override;
    /// Counts from nothing again, and restores its targets.
    void Reset();

private:
    REFLECTED(RequirementDestroyDestructables);
    void Forget();
    /// Each target back to full health and the state it began in.
    void ResetDestructables();
    void DestructableDestroyed(IDestructable& destructable, Transform* destroyedBy);

    std::optional<std::vector<Ref<IDestructable>>> m_destructables;
    int m_numDestroyed = 0;
    float m_progress = 0;
};

/// Met as enemy ships that it brings into the battle are shot down. An empty captain slot is the level's own captain.
class RequirementDestroyShips final : public ObjectiveRequirement, public IDestructablesProvider {
public:
    void Initialise() override;
    float Progress() const override;
    std::string DebugDescription() const override {
        return Format("Destroy {0} ship(s)", CountOf(m_enemyShipCaptains));
    }
    ObjectiveType RequirementType() const override { return ObjectiveType::ShipBattle; }
    ValuesData CalculateValues(int) override { return {}; }
    std::vector<Ref<IDestructable>> Destructables() override;
    const std::vector<Ref<Ship>>& EnemyShips() const { return m_enemyShips; }
    /// One slot per ship it brings; an empty slot takes the level's own captain.
    const std::vector<Ref<Captain>>& EnemyShipCaptains() const { return m_enemyShipCaptains; }
    static std::shared_ptr<ShipProperties> ConvertShipToPropertyProvider(ShipItem* item);

private:
    REFLECTED(RequirementDestroyShips);

    std::vector<Ref<Captain>> m_enemyShipCaptains;
    std::vector<Ref<Ship>> m_enemyShips;
    bool m_initialised = false;
    std::vector<Ref<IDestructable>> m_destructables;
};

/// Met as tagged objects reach a wanted interaction state; the share of them that have counts.
class RequirementInteractionState final : public ObjectiveRequirement, public IQuestTagProvider {
public:
    std::vector<Ref<QuestTag>> InteractionTags;
    Ref<InteractionState> DesiredState;

    void Initialise() override;
    void UpdateElement(IElementDataProvider& provider) override;
    float Progress() const override { return m_providers.empty() ? 1 : m_progress; }
    ObjectiveType RequirementType() const override { return ObjectiveType::Undefined; }
    ValuesData CalculateValues(int) override { return {}; }
    std::vector<Ref<QuestTag>> Tags() const override { return InteractionTags; }
    const std::vector<Ref<InteractionStateProvider>>& Providers() const { return m_providers; }

private:
    REFLECTED(RequirementInteractionState);

    float m_progress = 0;
    std::vector<Ref<InteractionStateProvider>> m_providers;
};
