/*
 * Records the order of a frame's steps as a trace of short entries and compares it with the
 * expected text. Components from the probe header note their own hooks, global frame hooks note
 * the engine's phases, and routines and deferred calls add entries of their own. Trace entries
 * from the setup are taken away first, so that each comparison covers just the frames under test.
 */
#include "tests/engine/scene/probe.h"
#include "tests/support/allocations.h"

namespace {

using FrameTest = ProbeTest;

// The frame hooks below exist for the whole program, so they stay silent unless a test switches
// them on. Being world-local, the switch does not outlast its world.
WorldLocal<bool> tracePhases;

template <FramePhase Phase>
const FrameHook tracer(Phase, [] {
    if (*tracePhases) ProbeTest::Trace(Format("[{0}]", ToUnderlying(Phase)));
});
// A variable template is instantiated only where it is used; taking these addresses brings the
// hooks into being.
[[maybe_unused]] const FrameHook* const tracers[] = {&tracer<FramePhase::Input>, &tracer<FramePhase::Physics>,
                                                     &tracer<FramePhase::Animation>, &tracer<FramePhase::Draw>,
                                                     &tracer<FramePhase::Commit>};

Routine NoteAfter(Wait wait, std::string entry) {
    co_await wait;
    ProbeTest::Trace(entry);
}

TEST_F(FrameTest, RunsItsStepsInOrder) {
    Ticker& ticker = Spawn<Ticker>("{name: a, components: [Ticker]}");
    ticker.StartRoutine(NoteAfter(EndOfFrame(), "end"));
    ticker.StartRoutine(NoteAfter(NextFrame(), "routine"));
    Defer([] { Trace("deferred"); });
    // Destroyed before the frame begins, the ticker still goes through all of it, and its Disable
    // and Destroy come after the end-of-frame routine.
    Destroy(&ticker);
    TakeTrace();

    *tracePhases = true;
    // 0.04 s holds two fixed steps, and phase 3 follows each of them. The numbers in brackets are
    // the enum values of the phases.
    Step(1, 0.04f);
    EXPECT_EQ(
        TakeTrace(),
        "[0] deferred a.Start a.Fixed [3] a.Fixed [3] a.Update routine [5] a.Late [8] end a.Disable a.Destroy [9]");
}

TEST_F(FrameTest, AtTimeScaleZeroUpdatesRunAndFixedStepsDoNot) {
    Spawn("{name: a, components: [Ticker]}");
    Spawn("{name: early, components: [EarlyTicker]}");
    Time::SetScale(0);
    Step();
    TakeTrace();

    const DateTime before = Time::UtcNow(), localBefore = Time::LocalNow();
    Step(1, 5);
    // The early ticker was spawned second but goes first, owing to its update order of -1.
    EXPECT_EQ(TakeTrace(), "early.Update a.Update early.Late a.Late");
    EXPECT_EQ(Time::Now(), 0);
    EXPECT_EQ(Time::UtcNow() - before, TimeSpan::FromSeconds(5));
    EXPECT_EQ(Time::LocalNow() - localBefore, TimeSpan::FromSeconds(5));
}

TEST_F(FrameTest, AStallDoesNotBecomeAJump) {
    Step(1, 60);
    // Scaled time advances by the capped delta at most, while real time takes in the whole 60 s.
    EXPECT_FLOAT_EQ(Time::Now(), Time::MaxDeltaTime);
    EXPECT_DOUBLE_EQ(Time::Realtime(), 60);
}

TEST_F(FrameTest, ChangesMadeDuringTheUpdatesNeverSkipOrRepeatAnother) {
    for (const char* name : {"a", "b", "c"}) GameObject::Create(name).AddComponent<Ticker>();
    Time::SetScale(0);
    Step();
    TakeTrace();

    // While a updates, it leaves and rejoins the order, b is destroyed and d is created. So a does
    // not update twice, b not at all, c is not skipped, and d starts in this frame but first
    // updates in the next. Having rejoined, a comes after c from then on.
    When("a.Update", [] {
        Named("a").SetActive(false);
        Named("a").SetActive(true);
        DestroyNow(&Named("b"));
        GameObject::Create("d").AddComponent<Ticker>();
    });
    Step();
    EXPECT_EQ(TakeTrace(),
              "a.Update a.Disable a.Enable b.Disable b.Destroy d.Awake d.Enable c.Update d.Start c.Late a.Late d.Late");
    Step();
    EXPECT_EQ(TakeTrace(), "c.Update a.Update d.Update c.Late a.Late d.Late");
}

TEST_F(FrameTest, AnIdleFrameAllocatesNothing) {
    Spawn<Probe>("components: [Probe]").StartRoutine(NoteAfter(Seconds(100), "never"));
    // These steps get Start and its trace entry out of the way. A plain Probe notes no updates, so
    // the trace does not grow while allocations are counted.
    Step(3);
    EXPECT_EQ(CountAllocations([&] { Step(3); }), 0u);
}

}  // namespace
