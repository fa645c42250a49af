/*
 * Builds a field of scenery and bodies, lets it run until every body has been thrown once, then
 * times single fixed steps. The lambda `step` serves both the warm-up and the timed loop, so
 * bodies are thrown at the same pace in each.
 */
#include "engine/physics/physics.h"

#include <benchmark/benchmark.h>

#include "engine/core.h"
#include "engine/scene/world.h"

namespace {

constexpr float FieldRadius = 120;

Vector3 AnywhereAt(float height) {
    // The circle's y becomes z: (0.5, -0.25) at height 8 gives (60, 8, -30).
    const Vector2 point = Random().InsideUnitCircle() * FieldRadius;
    return {point.x, height, point.y};
}

void AddScenery() {
    GameObject::Create("ground").AddComponent<BoxCollider>().SetSize({1000, 1, 1000});
    // From 1, because the ground is the first of the 1,000 colliders.
    for (int i = 1; i < 1000; ++i) {
        GameObject& rock = GameObject::Create("rock");
        rock.GetTransform().SetPosition(AnywhereAt(2));
        rock.GetTransform().SetRotation(Random().Rotation());
        rock.AddComponent<BoxCollider>().SetSize(Vector3(Random().Range(2.0f, 5.0f)));
    }
}

/// One fixed step of 300 balls and boxes that fly, hit and tumble among 1,000 static colliders. Each is thrown again
/// every three seconds; "moving" counts those that are not at rest at the end.
void PhysicsStep(benchmark::State& state) {
    World world;
    AddScenery();
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 300; ++i) {
        GameObject& piece = GameObject::Create("piece");
        piece.GetTransform().SetPosition(AnywhereAt(8));
        piece.AddComponent(i % 2 ? TypeOf<BoxCollider>() : TypeOf<SphereCollider>());
        bodies.push_back(&piece.AddComponent<Rigidbody>());
    }

    std::size_t next = 0;
    const auto step = [&] {
        for (int i = 0; i < 2; ++i) {
            // The count runs on and the remainder wraps it, so the bodies take turns: after 299
            // comes 0 again.
            Rigidbody& body = *bodies[next++ % bodies.size()];
            body.GetTransform().SetPosition(AnywhereAt(8));
            body.SetVelocity(Random().OnUnitSphere() * Vector3(40, 10, 40));
        }
        world.Step(Time::FixedDeltaTime);
    };
    // Two throws a step for 150 steps reach all 300 bodies once.
    for (int i = 0; i < 150; ++i) step();
    for (auto _ : state) step();
    state.counters["moving"] = static_cast<double>(
        std::ranges::count_if(bodies, [](const Rigidbody* body) { return Length(body->Velocity()) > 0.5f; }));
}
BENCHMARK(PhysicsStep)->Name("Physics")->Unit(benchmark::kMillisecond);

}  // namespace
