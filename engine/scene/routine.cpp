/*
 * Drives coroutines across frames. Start lists a routine and runs it at once to its first wait;
 * Resume goes through the list at a given moment and advances the routines whose wait is due. An
 * awaited routine becomes the innermost frame of the same state, and when it ends, its awaiter
 * goes on in the same loop. Handles refer to the state weakly, and a stopped state leaves the list
 * at the end of the next Resume.
 */
#include "engine/scene/routine.h"

#include <optional>
#include <utility>

#include "engine/base/time.h"
#include "engine/base/world_local.h"
#include "engine/scene/guarded.h"
#include "engine/scene/private/routine_scheduler.h"

namespace Engine {

/// A started routine, with the chain of routines that it is awaiting.
struct Detail::RoutineState {
    // `innermost` is declared before `outermost`, so it copies the frame before the move empties
    // `routine`.
    RoutineState(Component& component, Routine routine)
        : owner(&component), innermost(routine.m_frame), outermost(std::move(routine)) {
        innermost.promise().state = this;
    }

    /// Runs to the next wait, going into and out of nested routines on the way.
    void Advance() {
        executing = true;
        while (!stopped) {
            const Routine::Frame frame = innermost;
            frame.resume();
            if (frame.done()) {
                // A finished frame stays suspended at its end, so its promise can still be read
                // here. The loop then resumes the awaiter, if there is one.
                Leave(frame.promise());
            } else if (frame == innermost) {
                // The innermost frame is unchanged and not done, so it stopped at a wait and not
                // at a nested routine.
                break;
            }
        }
        executing = false;
        if (stopped) Stop();
    }

    void Leave(const Routine::promise_type& finished) {
        innermost = finished.outer;
        if (innermost) return;
        stopped = true;
        // This is for a failure that has no awaiter left. That of a nested routine is rethrown in
        // its awaiter by `await_resume`.
        if (finished.failure) Guarded(owner, [&] { std::rethrow_exception(finished.failure); });
    }

    void Stop() {
        stopped = true;
        // A frame must not be destroyed while it runs, so during Advance this leaves a mark, and
        // Advance calls Stop again once the frame has suspended.
        if (!executing) outermost.reset();
    }

    void BeginWait(Wait next) {
        wait = std::move(next);
        waitingSince = Time::FrameCount();
    }

    bool IsDue(RoutineScheduler::Moment moment) {
        using enum RoutineScheduler::Moment;
        const bool laterFrame = moment == AfterUpdate && Time::FrameCount() > waitingSince;
        switch (wait.kind) {
            case Wait::Kind::NextFrame: return laterFrame;
            case Wait::Kind::EndOfFrame: return moment == EndOfFrame;
            case Wait::Kind::FixedStep: return moment == AfterFixedStep;
            // CountDown changes the wait, so it may run once a frame at most. Testing `laterFrame`
            // first keeps the frame in which the wait began from being counted.
            case Wait::Kind::Seconds: return laterFrame && CountDown(Time::DeltaTime());
            case Wait::Kind::RealSeconds: return laterFrame && CountDown(Time::UnscaledDeltaTime());
            case Wait::Kind::Condition: return moment == AfterUpdate && wait.condition();
        }
        return false;
    }

    bool CountDown(float seconds) {
        wait.seconds -= seconds;
        // A wait of 0.05 at 0.02 a frame leaves 0.03, then 0.01, then less than 0, and ends on the
        // third count.
        return !(wait.seconds > 0);
    }

    Ref<Component> owner;
    Routine::Frame innermost;
    std::optional<Routine> outermost;
    Wait wait;
    int waitingSince = 0;
    bool executing = false;
    bool stopped = false;
};

namespace {
WorldLocal<std::vector<std::shared_ptr<Detail::RoutineState>>> running;
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    const auto state = std::make_shared<Detail::RoutineState>(owner, std::move(routine));
    RoutineHandle handle(state);
    std::erase_if(owner.m_routines, [](const RoutineHandle& other) { return !other.IsRunning(); });
    owner.m_routines.push_back(handle);
    running->push_back(state);
    state->Advance();
    return handle;
}

void RoutineScheduler::Resume(Moment moment) {
    auto& states = *running;
    // A routine started during the pass has already run to its first wait, and the fixed count
    // leaves it for a later call. `state` refers to the object behind the pointer, so it stays
    // valid when the list grows.
    for (std::size_t i = 0, count = states.size(); i < count; ++i) {
        Detail::RoutineState& state = *states[i];
        if (!state.stopped && state.IsDue(moment)) state.Advance();
    }
    std::erase_if(states, [](const auto& state) { return state->stopped; });
}

bool RoutineHandle::IsRunning() const {
    const auto state = m_state.lock();
    return state && !state->stopped;
}

void RoutineHandle::Stop() {
    if (const auto state = m_state.lock(); state && !state->stopped) state->Stop();
}

void Routine::promise_type::Nested::await_suspend(Frame outer) const {
    inner.promise().outer = outer;
    inner.promise().state = outer.promise().state;
    // Advance notices that the innermost frame has changed, and resumes the nested one next.
    inner.promise().state->innermost = inner;
}

std::suspend_always Routine::promise_type::await_transform(Wait wait) {
    state->BeginWait(std::move(wait));
    return {};
}

Routine::promise_type::Unless Routine::promise_type::await_transform(const RoutineHandle& other) {
    state->BeginWait({.kind = Wait::Kind::Condition, .condition = [other] { return !other.IsRunning(); }});
    // The condition is tested once right away. If it holds, the routine does not suspend;
    // otherwise IsDue polls it after updates.
    return {{}, state->wait.condition()};
}

Routine::promise_type::Unless Routine::promise_type::await_transform(std::shared_ptr<const AsyncOperation> operation) {
    state->BeginWait({.kind = Wait::Kind::Condition,
                      .condition = [operation = std::move(operation)] { return !operation || operation->IsDone(); }});
    return {{}, state->wait.condition()};
}

}  // namespace Engine
