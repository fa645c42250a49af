/*
 * Implements a quest's own rules: when it may activate, how far along it is, and how its rewards
 * are applied. Dependencies and triggers gate activation, while requirements alone make up
 * progress. Nothing here moves a quest on by itself; the caller checks these answers, sets the
 * state and applies the rewards.
 */
#include "framework/scripting/quests/quest.h"

#include "engine/assets/content_check.h"
#include "engine/reflection/reflect.h"

REFLECT(QuestDependancy) {
    FIELD(Quest);
    FIELD(State);
    READER(Read);
}

QuestDependancy::QuestDependancy(::Quest* quest, QuestState state) : Quest(quest), State(state) {}

QuestDependancy::QuestDependancy(::Quest* quest, std::string_view stateName)
    : QuestDependancy(quest, ParseEnum<QuestState>(stateName, true).value_or(QuestState::Complete)) {}

bool QuestDependancy::Valid() const { return !Quest || Quest->State() == State; }

void QuestDependancy::Read(Reader& reader, const Engine::Node& node) {
    // A bare reference fills only the quest, so State keeps its default of Complete.
    if (node.IsMap()) return reader.ReadFields(node, *this);
    reader.Read(node, Quest);
}

REFLECT(Quest, Asset) {
    FIELD(Dependancies);
    FIELD(Triggers);
    FIELD(TriggerRewards);
    FIELD(Requirements);
    FIELD(Rewards);
    FIELD(m_manuallyActivate);
    FIELD(HideLinks);
    FIELD(Label);
    FIELD(Rank);
    FIELD(DebugStartState);
    FIELD_AS(m_excludeFromGraph, "ExcludeFromGraph");
}

void Quest::Check(ContentCheck& check) const {
    // Progress calls each requirement without a null test, unlike the triggers and rewards, where
    // empty entries are skipped.
    if (Contains(Requirements, nullptr)) check.Problem("a quest's Requirements may hold no empty entry");
}

// Ranks 5 and 2 give -1, so 5 goes first. Comparing instead of subtracting cannot overflow.
int Quest::SortQuests(const Quest& a, const Quest& b) { return a.Rank > b.Rank ? -1 : a.Rank < b.Rank ? 1 : 0; }

Quest& Quest::Clone() const { return CopyAsset(*this); }

void Quest::SetState(QuestState state) {
    // Stored before the event, so listeners that read State see the new value.
    m_state = state;
    OnStateChange(*this);
}

float Quest::Progress() const {
    float sum = 0;
    for (const Ref<QuestRequirement>& requirement : Requirements) sum += requirement->Progress();
    // Requirements at 1 and 0.5 give 0.75, so HasCompleted is still false.
    return Requirements.empty() ? 1 : sum / static_cast<float>(Requirements.size());
}

bool Quest::CanActivate() const {
    return std::ranges::all_of(Dependancies, &QuestDependancy::Valid) &&
           std::ranges::all_of(Triggers, [](const QuestTrigger* trigger) { return !trigger || trigger->Actived(); });
}

bool Quest::IsDependantOn(const Quest& other) const {
    return FindIf(Dependancies, [&](const QuestDependancy& dependancy) { return dependancy.Quest == &other; });
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): a copy, as a reward may change the list that it came from.
void Quest::Apply(std::vector<Ref<QuestReward>> rewards) {
    for (QuestReward* reward : rewards) {
        if (!reward) continue;
        // Clones share their reward objects, so the owner is set again right before each use;
        // otherwise a reward could act for the quest that applied it last.
        reward->quest = this;
        reward->ApplyReward();
    }
}
