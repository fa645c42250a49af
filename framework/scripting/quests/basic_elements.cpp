/*
 * Triggers and requirements that look only at quests and their rewards. Triggers answer yes or no
 * over a list, while requirements report the fraction that holds, which the quest averages into
 * its own progress. Empty entries count as fulfilled throughout, and so does an empty list.
 */
#include "framework/scripting/quests/basic_elements.h"

#include "engine/reflection/reflect.h"

namespace {

/// 1 for an empty list.
template <class List, class Test>
float FractionThat(const List& list, Test test) {
    // Two of four gives 0.5. The empty case also avoids dividing zero by zero.
    return list.empty() ? 1 : static_cast<float>(std::ranges::count_if(list, test)) / static_cast<float>(list.size());
}

}  // namespace

REFLECT(TriggerAlways, QuestTrigger) {}
REFLECT(TriggerOnQuestsActive, QuestTrigger) { FIELD(Quests); }
REFLECT(TriggerOnQuestsCompleted, QuestTrigger) { FIELD(Quests); }
REFLECT(RequirementQuestDependancies, QuestRequirement) { FIELD(Dependacies); }
REFLECT(RequirementTriggerAwardsProcessed, QuestRequirement) {}

bool TriggerOnQuestsActive::Actived() const {
    return std::ranges::all_of(Quests,
                               [](const Quest* other) { return !other || other->State() != QuestState::Inactive; });
}

bool TriggerOnQuestsCompleted::Actived() const {
    return std::ranges::all_of(Quests, [](const Quest* other) { return !other || other->HasCompleted(); });
}

// Valid wants the exact state, so this can fall again: a quest awaited as Active stops counting
// once it is Complete.
float RequirementQuestDependancies::Progress() const { return FractionThat(Dependacies, &QuestDependancy::Valid); }

void RequirementQuestDependancies::Add(Quest& other, QuestState state) {
    // The same quest with a different state is a separate entry.
    const auto same = [&](const QuestDependancy& listed) { return listed.Quest == &other && listed.State == state; };
    if (!FindIf(Dependacies, same)) Dependacies.emplace_back(&other, state);
}

// A quest named more than once appears as often in the result.
std::vector<Quest*> RequirementQuestDependancies::NamedBy(const Quest& owner) {
    std::vector<Quest*> named;
    for (const Ref<QuestRequirement>& requirement : owner.Requirements) {
        const auto* waiting = Cast<RequirementQuestDependancies>(requirement);
        if (!waiting) continue;
        for (const QuestDependancy& dependancy : waiting->Dependacies) {
            if (dependancy.Quest) named.push_back(dependancy.Quest);
        }
    }
    return named;
}

void RequirementTriggerAwardsProcessed::UpdateElement(IElementDataProvider&) {
    // Progress returns this stored value, so shown rewards count only from the next update. Even a
    // quest without trigger rewards stays at 0 until its first one.
    m_progress =
        FractionThat(quest->TriggerRewards, [](const QuestReward* reward) { return !reward || reward->Processed(); });
}
