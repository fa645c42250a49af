/*
 * Times one world step over a tree of nested state graphs, and counts its allocations. The graphs
 * are written as text and registered by name, each serving as the child of the next larger one,
 * and a single object with a state machine runs the largest.
 */
#include <benchmark/benchmark.h>

#include "engine/scene/world.h"
#include "framework/core/states/state.h"
#include "framework/core/states/state_machine.h"
#include "tests/support/allocations.h"

namespace {

class CountingState final : public State<Component> {
    STATE(CountingState) {}
    void Execute() override { ++m_frames; }

    int m_frames = 0;
};

/// A state with ten children that all run side by side.
std::string TenOf(std::string_view child) {
    std::string states;
    std::string links;
    for (int i = 0; i < 10; ++i) {
        states += Format("  child{0}: {1}\n", i, child);
        links += Format("  - in -> child{0}\n", i);
    }
    return "asset: StateDef\nclass: CountingState\nstates:\n" + states + "links:\n" + links;
}

/// A whole frame with 1,111 active nodes, each with a state.
void StateTree(benchmark::State& state) {
    constexpr float FrameTime = 1.0f / 60;
    World world;
    // Each graph is one node plus ten copies of the one before: 1 + 10 = 11, then 1 + 10 * 11 =
    // 111, then 1 + 10 * 111 = 1,111.
    Resources::AddText("Graphs/Ten", TenOf("CountingState"));
    Resources::AddText("Graphs/Hundred", TenOf("Graphs/Ten"));
    Resources::AddText("Graphs/Thousand", TenOf("Graphs/Hundred"));
    Resources::AddText("Machine", "components:\n  - StateMachine: {m_rootState: Graphs/Thousand}\n");
    Instantiate(Require(Resources::Load<GameObject>("Machine")));
    // Steps before the measurement, so that what happens only at the start is left out.
    for (int i = 0; i < 3; ++i) world.Step(FrameTime);

    const std::size_t allocations = CountAllocations([&] {
        for (auto _ : state) world.Step(FrameTime);
    });
    state.counters["allocations"] = benchmark::Counter(allocations, benchmark::Counter::kAvgIterations);
}
BENCHMARK(StateTree)->Unit(benchmark::kMicrosecond);

}  // namespace
