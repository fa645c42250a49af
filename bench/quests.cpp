/*
 * Measures the polling of a quest manager in which no quest can move on, both in time and in
 * allocations per poll. The quests are built as 500 pairs and handed over before the manager is
 * initialised.
 */
#include <benchmark/benchmark.h>

#include "engine/scene/world.h"
#include "framework/scripting/quests/basic_elements.h"
#include "framework/scripting/quests/quest_manager.h"
#include "tests/support/allocations.h"

namespace {

/// Every other quest is active and waits for the next, which waits for it in turn, so nothing ever changes.
void QuestPoll(benchmark::State& state) {
    const World world;
    QuestManager::QuestList quests;
    for (int i = 0; i < 500; ++i) {
        Quest& active = CreateAsset<Quest>();
        Quest& inactive = CreateAsset<Quest>();
        auto& requirement = CreateAsset<RequirementQuestDependancies>();
        requirement.Add(inactive, QuestState::Complete);
        active.Requirements.push_back(&requirement);
        inactive.Dependancies.emplace_back(&active, QuestState::Complete);
        // The trigger is no obstacle, so it is the dependency above that holds this quest back.
        inactive.Triggers.push_back(&CreateAsset<TriggerAlways>());
        quests.insert(quests.end(), {&active, &inactive});
    }
    QuestManager& manager = QuestManager::Instance();
    manager.SetQuests(quests);
    manager.Initialise();
    // Polls before the measurement, so that work done only at the start is not counted.
    for (int i = 0; i < 3; ++i) manager.Poll();

    const std::size_t allocations = CountAllocations([&] {
        for (auto _ : state) manager.Poll();
    });
    state.counters["allocations"] = benchmark::Counter(allocations, benchmark::Counter::kAvgIterations);
}
BENCHMARK(QuestPoll);

}  // namespace
