#pragma once

#include "framework/scripting/quests/quest_element.h"

namespace Lattenby {
class INode;
}

enum class QuestState { Inactive, Active, Complete };
REFLECT_ENUM(QuestState, Inactive, Active, Complete);

/// The state that another quest has to be in. Content may give just the quest, which has to be complete then.
struct QuestDependancy {
    Ref<::Quest> Quest;
    QuestState State = QuestState::Complete;

    QuestDependancy() = default;
    QuestDependancy(::Quest* quest, QuestState state);
    /// The name of a state in any case; any other text means `Complete`.
    QuestDependancy(::Quest* quest, std::string_view stateName);

    /// One without a quest always is.
    bool Valid() const;

private:
    REFLECTED_RECORD(QuestDependancy);
    void Read(Reader& reader, const Engine::Node& node);
};

/// A node of the graph that the game's progress runs through. The `QuestManager` moves it from state to state.
class Quest : public Asset {
public:
    std::vector<QuestDependancy> Dependancies;
    std::vector<Ref<QuestTrigger>> Triggers;
    /// Applied when it becomes active.
    std::vector<Ref<QuestReward>> TriggerRewards;
    std::vector<Ref<QuestRequirement>> Requirements;
    /// Applied when it completes.
    std::vector<Ref<QuestReward>> Rewards;
    std::string Label;
    /// Orders it among its siblings.
    int Rank = 0;

    /// Raised whenever the state is set, even to what it was.
    Event<Quest&> OnStateChange;

    /// Negative when `a` goes first, which the higher rank does.
    static int SortQuests(const Quest& a, const Quest& b);

    /// The copy shares its elements with this one.
    virtual Quest& Clone() const;
    virtual std::string DisplayName() const { return Name(); }

    virtual QuestState State() const { return m_state; }
    virtual void SetState(QuestState state);
    /// The mean of its requirements, or 1 without any.
    virtual float Progress() const;
    virtual bool HasCompleted() const { return Progress() >= 1; }
    /// By its dependencies and triggers, whatever its own state.
    virtual bool CanActivate() const;
    /// Whether it can be activated again while it is active.
    virtual bool ManuallyActivate() const { return m_manuallyActivate; }
    virtual void Activated() {}
    virtual void ApplyTriggerRewards() { Apply(TriggerRewards); }
    virtual void ApplyRewards() { Apply(Rewards); }

    bool IsDependantOn(const Quest& other) const;
    /// The quests that the manager has found to depend on this one.
    const std::vector<Ref<Quest>>& Dependants() const { return m_dependants; }
    void SetDependants(std::vector<Ref<Quest>> dependants) { m_dependants = std::move(dependants); }
    void AddDependant(Quest& dependant) { m_dependants.push_back(&dependant); }

    // For a view of the graph; the game reads none of these.

    bool HideLinks = false;
    QuestState DebugStartState = QuestState::Inactive;
    virtual Color guiColor() const { return Color::Grey; }
    virtual bool ExcludeFromGraph() const { return m_excludeFromGraph; }
    virtual void SetExcludeFromGraph(bool exclude) { m_excludeFromGraph = exclude; }
    const std::shared_ptr<Lattenby::INode>& Node() const { return m_node; }
    void SetNode(std::shared_ptr<Lattenby::INode> node) { m_node = std::move(node); }

protected:
    void Check(ContentCheck& check) const override;

private:
    REFLECTED(Quest);
    void Apply(std::vector<Ref<QuestReward>> rewards);

    bool m_manuallyActivate = false;
    std::vector<Ref<Quest>> m_dependants;
    QuestState m_state = QuestState::Inactive;
    bool m_excludeFromGraph = false;
    std::shared_ptr<Lattenby::INode> m_node;
};
