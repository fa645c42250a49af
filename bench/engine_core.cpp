/*
 * Measures four basic costs of the engine: copying and destroying objects, updating components,
 * loading content from text and raising an event. All of them use one small component, either
 * directly or through the text of a template. Updates and events also report how many allocations
 * a single iteration makes.
 */
#include <benchmark/benchmark.h>

#include "engine/core.h"
#include "engine/reflection/reflect.h"
#include "engine/scene/world.h"
#include "tests/support/allocations.h"

namespace {

constexpr float FrameTime = 1.0f / 60;

class Idler final : public Component {
public:
    void Hear(int amount) { m_heard += amount; }

private:
    REFLECTED(Idler);
    void Update() override {}

    float m_speed = 0;
    std::string m_label;
    Ref<Transform> m_target;
    int m_heard = 0;
};

REFLECT(Idler, Component) {
    FIELD(m_speed);
    FIELD(m_label);
    FIELD(m_target);
}

/// A root and `children` objects below it, each with a component.
std::string TemplateText(int children) {
    std::string yaml = "components:\n  - Idler: {m_target: .}\nchildren:\n";
    for (int i = 0; i < children; ++i) {
        // With i = 3 this adds part3 at [3, 1.5, -2]; the doubled braces come out as single ones.
        yaml += Format(
            "  - name: part{0}\n    position: [{0}, 1.5, -2]\n    components:\n"
            "      - Idler: {{m_speed: 2.5, m_label: part number {0}, m_target: ..}}\n",
            i);
    }
    return yaml;
}

void CountPerRun(benchmark::State& state, std::size_t allocations) {
    // The flag divides the total by the iterations: 500 allocations in 100 iterations show as 5.
    state.counters["allocations"] = benchmark::Counter(allocations, benchmark::Counter::kAvgIterations);
}

void InstantiateAndDestroy(benchmark::State& state) {
    World world;
    Resources::AddText("Template", TemplateText(9));
    const GameObject& original = Require(Resources::Load<GameObject>("Template"));
    Transform& parent = GameObject::Create("parent").GetTransform();
    for (auto _ : state) {
        // Each copy is a root with nine children, so the argument 1000 makes 10,000 objects.
        for (int i = 0; i < state.range(0); ++i) Instantiate(original, {.parent = &parent});
        for (Transform* copy : parent.Children()) Destroy(copy);
        world.Step(FrameTime);
    }
}
BENCHMARK(InstantiateAndDestroy)->Name("Instantiate")->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

void Update(benchmark::State& state) {
    World world;
    for (int i = 0; i < state.range(0); ++i) GameObject::Create("idler").AddComponent<Idler>();
    // Three steps beforehand keep the work of the first frames out of the time and the
    // allocations.
    for (int i = 0; i < 3; ++i) world.Step(FrameTime);
    CountPerRun(state, CountAllocations([&] {
                    for (auto _ : state) world.Step(FrameTime);
                }));
}
BENCHMARK(Update)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMicrosecond);

void LoadContent(benchmark::State& state) {
    const std::string yaml = TemplateText(state.range(0));
    for (auto _ : state) {
        // A new world for each iteration, so its making and its end are part of what is timed.
        const World world;
        Resources::AddText("Template", yaml);
        benchmark::DoNotOptimize(Resources::LoadObject("Template"));
    }
    state.SetBytesProcessed(state.iterations() * yaml.size());
}
BENCHMARK(LoadContent)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void RaiseEvent(benchmark::State& state) {
    std::array<Idler, 10> listeners;
    Event<int> event;
    // Each raise reaches ten listeners; the amount 0 keeps their sums from overflowing, however
    // many iterations run.
    for (Idler& listener : listeners) event.Add(&listener, &Idler::Hear);
    CountPerRun(state, CountAllocations([&] {
                    for (auto _ : state) event(0);
                }));
}
BENCHMARK(RaiseEvent);

}  // namespace
