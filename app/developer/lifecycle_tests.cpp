/*
 * Logs the frame of each life-cycle call, and the order in which nested routines start and finish.
 * The base class's Start calls the virtual OnStart, which is how the derived class joins in
 * without overriding Start.
 */
#include "app/developer/lifecycle_tests.h"

#include "engine/reflection/reflect.h"

REFLECT(LifecycleTestA, Component) {}
REFLECT(LifecycleTestB, LifecycleTestA) {}
REFLECT(NestedRoutineTest, Component) {}

void LifecycleTestA::Awake() { Log::Info("LifecycleTestA awake at frame {0}", Time::FrameCount()); }

void LifecycleTestA::OnStart() { Log::Info("LifecycleTestA start at frame {0}", Time::FrameCount()); }

// Replaces the base's Awake without calling it, so a LifecycleTestB logs no LifecycleTestA awake
// line.
void LifecycleTestB::Awake() { Log::Info("LifecycleTestB awake at frame {0}", Time::FrameCount()); }

void LifecycleTestB::OnEnable() { Log::Info("LifecycleTestB enabled at frame {0}", Time::FrameCount()); }

void LifecycleTestB::OnStart() {
    LifecycleTestA::OnStart();
    Log::Info("LifecycleTestB start at frame {0}", Time::FrameCount());
}

void NestedRoutineTest::Start() { StartRoutine(Run()); }

Routine NestedRoutineTest::Run() { co_await func1(); }

Routine NestedRoutineTest::func1() {
    Log::Info("func1 started");
    co_await func2();
    // Read only after func2 has finished, so these two seconds follow func2's own two instead of
    // overlapping them.
    const double began = Time::Realtime();
    while (Time::Realtime() - began < 2) co_await NextFrame();
    Log::Info("func1 finished");
}

Routine NestedRoutineTest::func2() {
    Log::Info("func2 started");
    co_await Seconds(2);
    Log::Info("func2 finished");
}
