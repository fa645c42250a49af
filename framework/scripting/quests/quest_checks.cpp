// What skerrow-check asks of the quest graph as a whole.

#include <map>
#include <set>

#include "engine/assets/content_check.h"
#include "framework/scripting/quests/base_quest.h"
#include "framework/scripting/quests/quest_manager.h"

namespace {

// Ids are compared across `BaseQuest`, not just `Quest`. `emplace` leaves an existing entry alone,
// so with three quests on one id the second and third are both reported against the first.
void CheckIds(ContentCheck& check) {
    std::map<std::string, const BaseQuest*> holders;
    for (const BaseQuest* quest : check.All<BaseQuest>()) {
        const std::string& id = quest->UniqueId();
        // The format is tested before the id is filed, so two quests with blank ids each get the
        // format problem and no duplicate problem. "00AB12CD" passes, "00ab12cd" does not.
        if (id.size() != 8 || id.find_first_not_of("0123456789ABCDEF") != id.npos) {
            check.ProblemAt(quest->Source(), "a saved quest needs an m_uniqueId of 8 upper-case hexadecimal digits");
        } else if (const auto [holder, isFirst] = holders.emplace(id, quest); !isFirst) {
            check.ProblemAt(quest->Source(), "the id {0} already belongs to {1}", id, holder->second->Name());
        }
    }
}

// One manager that lists the quest is enough. Without any manager, each quest is reported.
void CheckListed(ContentCheck& check) {
    const std::vector<QuestManager*> managers = check.All<QuestManager>();
    for (const Quest* quest : check.All<Quest>()) {
        const auto lists = [quest](const QuestManager* manager) { return Contains(manager->Quests(), quest); };
        if (!FindIf(managers, lists)) {
            check.ProblemAt(quest->Source(), "no QuestManager lists {0}, so it is never polled or restored",
                            quest->Name());
        }
    }
}

// An element has a single `quest` field, which is overwritten when the manager files it, so a
// shared element would answer for whichever quest was filed last. The first quest to claim an
// element owns it here, and later ones are reported.
void CheckElementsAreNotShared(ContentCheck& check) {
    std::map<std::int64_t, const Quest*> owners;
    const auto claim = [&](const Quest* quest, const auto& elements) {
        for (const QuestElement* element : elements) {
            // A null entry counts as the quest's own and so raises nothing. An element that
            // appears twice in one quest also passes, because the owner found is that same quest.
            const Quest* owner = element ? owners.emplace(element->InstanceId(), quest).first->second : quest;
            if (owner != quest)
                check.ProblemAt(quest->Source(), "{0} already serves {1}", element->Name(), owner->Name());
        }
    };
    for (const Quest* quest : check.All<Quest>()) {
        claim(quest, quest->Triggers);
        claim(quest, quest->TriggerRewards);
        claim(quest, quest->Requirements);
        claim(quest, quest->Rewards);
    }
}

/// Finds quests that wait for each other to leave `Inactive`, so that none of them ever can.
class CycleSearch {
public:
    explicit CycleSearch(ContentCheck& check) : m_check(check) {}

    // Depth-first walk in which `m_path` holds the chain from the starting quest to this one. The
    // path is tested before `m_seen`: a quest on the path has been seen already, so the other
    // order would return without reporting. If A waits for B and B for A, the third visit finds A
    // at 0 and reports "A -> B -> A".
    void Visit(const Quest& quest) {
        if (const int start = IndexOf(m_path, &quest); start >= 0) return Report(start);
        if (!m_seen.insert(quest.InstanceId()).second) return;
        m_path.push_back(&quest);
        for (const QuestDependancy& dependancy : quest.Dependancies) {
            // A link that asks for `Inactive` does not need the other quest to leave that state,
            // so it cannot be part of such a deadlock.
            if (dependancy.Quest && dependancy.State != QuestState::Inactive) Visit(*dependancy.Quest);
        }
        // Off the path again, so that two quests sharing a dependancy are not taken for a cycle.
        m_path.pop_back();
    }

private:
    // Starts at the repeated quest and drops what merely led there: with the path A, B, C and C
    // waiting for B, it prints "B -> C -> B".
    void Report(int start) {
        std::string cycle;
        for (int i = start; i < CountOf(m_path); ++i) cycle += m_path[i]->Name() + " -> ";
        m_check.ProblemAt(m_path[start]->Source(), "these quests depend on each other: {0}{1}", cycle,
                          m_path[start]->Name());
    }

    ContentCheck& m_check;
    std::vector<const Quest*> m_path;
    std::set<std::int64_t> m_seen;
};

// One search serves all quests, so `m_seen` keeps a cycle from being reported again from each of
// its members.
void CheckCycles(ContentCheck& check) {
    CycleSearch search(check);
    for (const Quest* quest : check.All<Quest>()) search.Visit(*quest);
}

const ContentRule rules[] = {ContentRule(&CheckIds), ContentRule(&CheckListed), ContentRule(&CheckElementsAreNotShared),
                             ContentRule(&CheckCycles)};

}  // namespace
