#include <benchmark/benchmark.h>

#include "lib/graph_layout/layouts/directed.h"
#include "tests/lib/sample_graphs.h"

namespace {

using namespace Lattenby;

/// A connected graph with cycles, and one and a half links to each node.
void Layout(benchmark::State& state) {
    const int nodes = static_cast<int>(state.range(0));
    Engine::RandomGenerator random(1);
    SampleGraph graph = SampleGraph::Random(random, nodes, nodes * 3 / 2, true);
    for (auto _ : state) Layouts::Directed::Tidy(graph, {}, Layouts::LayoutSettings::LayoutFormat::LeftToRight, 40);
}
BENCHMARK(Layout)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond);

}  // namespace
