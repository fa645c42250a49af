/*
 * Drives one run of the game frame by frame: Step calls the hooks of each phase in a fixed order
 * and interleaves starts, updates, routines and destruction. The hooks live in a process-wide
 * table that outlasts a world, while deferred work and the ending flag are WorldLocal and are
 * reset with it. Hooks and deferred work both run through Guarded.
 */
#include "engine/scene/world.h"

#include <algorithm>

#include "engine/base/identifiers.h"
#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/base/world_local.h"
#include "engine/scene/guarded.h"
#include "engine/scene/private/lifecycle.h"
#include "engine/scene/private/routine_scheduler.h"
#include "engine/scene/private/scene_set.h"
#include "engine/scene/private/update_lists.h"

namespace Engine {
namespace {

struct Hook {
    int order;
    void (*run)();
};

// The function-local static is built on first use, so FrameHook objects in other source files can
// register during static initialisation. Commit has to stay the last enumerator, as it gives the
// array its size.
std::vector<Hook>& HooksOf(FramePhase phase) {
    static std::array<std::vector<Hook>, ToUnderlying(FramePhase::Commit) + 1> hooks;
    return hooks[ToUnderlying(phase)];
}

void Run(FramePhase phase) {
    for (const Hook& hook : HooksOf(phase)) Guarded(nullptr, hook.run);
}

bool worldExists = false;
WorldLocal<bool> ending;
WorldLocal<std::vector<std::function<void()>>> deferred;

void RunDeferred() {
    // The list is emptied before the loop, so work that defers more work fills the next frame's
    // list.
    for (const auto& work : std::exchange(*deferred, {})) Guarded(nullptr, work);
}

void RunFixedSteps() {
    while (Time::NextFixedStep()) {
        UpdateLists::Run(UpdateLists::Phase::Fixed);
        Run(FramePhase::Physics);
        RoutineScheduler::Resume(RoutineScheduler::Moment::AfterFixedStep);
    }
}

}  // namespace

FrameHook::FrameHook(FramePhase phase, void (*run)(), int order) {
    std::vector<Hook>& hooks = HooksOf(phase);
    // upper_bound places a hook after those of equal order, so equals run as registered.
    hooks.insert(std::ranges::upper_bound(hooks, order, {}, &Hook::order), {order, run});
}

void Defer(std::function<void()> work) { deferred->push_back(std::move(work)); }

World::World(const WorldOptions& options) {
    if (std::exchange(worldExists, true)) throw std::logic_error("there is already a world");
    WorldLocalBase::ResetAll();
    Time::SetCalendar(options.utcNow, options.localOffset);
    Random().Seed(options.seed);
    SeedIdentifiers(options.seed);
}

World::~World() {
    *ending = true;
    SceneSet::DestroyAll();
    // As at the end of Step, Commit hooks run before the destroyed objects are freed.
    Run(FramePhase::Commit);
    Lifecycle::FreeDestroyed();
    WorldLocalBase::ResetAll();
    worldExists = false;
}

bool World::IsEnding() { return *ending; }

void World::Step(float realSeconds) {
    Time::BeginFrame(realSeconds);

    Run(FramePhase::Input);
    RunDeferred();
    Run(FramePhase::Services);
    Run(FramePhase::UiEvents);

    // Repeated before each kind of update, so that what earlier steps made is started first.
    Lifecycle::RunPendingStarts();
    RunFixedSteps();

    Lifecycle::RunPendingStarts();
    UpdateLists::Run(UpdateLists::Phase::Update);
    RoutineScheduler::Resume(RoutineScheduler::Moment::AfterUpdate);
    Run(FramePhase::Tweens);
    Run(FramePhase::Animation);

    Lifecycle::RunPendingStarts();
    UpdateLists::Run(UpdateLists::Phase::Late);

    Run(FramePhase::Effects);
    Run(FramePhase::Layout);
    Run(FramePhase::Draw);
    RoutineScheduler::Resume(RoutineScheduler::Moment::EndOfFrame);

    SceneSet::RunPendingUnloads();
    Lifecycle::RunPendingDestruction();
    Run(FramePhase::Commit);
    Lifecycle::FreeDestroyed();
}

}  // namespace Engine
