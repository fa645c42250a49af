/*
 * Tests coroutines that a component runs: when they resume, what they can wait for and what cuts
 * them short. The fixture supplies small routines that trace their progress, "x<" before a wait
 * and "x>" after it, and one that wraps another to show nesting. A routine cut short is recognised
 * by two signs: its later entries are missing, yet "freed" shows that its locals were destroyed.
 */
#include "tests/engine/scene/probe.h"

namespace {

class RoutineTest : public ProbeTest {
protected:
    // The probe below is a member, so it is spawned before this body runs, and its Awake entry is
    // dropped here. The component is disabled, which keeps Enable and Start out of the traces but
    // does not stop it from running routines.
    RoutineTest() { TakeTrace(); }

    static Routine Pause(Wait wait, std::string name) {
        Trace(name + "<");
        co_await wait;
        Trace(name + ">");
    }
    static Routine Around(Routine inner) {
        // Shows that the locals of a routine that is cut short are destroyed.
        const std::shared_ptr<void> farewell(nullptr, [](void*) { Trace("freed"); });
        co_await std::move(inner);
        Trace("outer");
    }
    // Takes what it waits for by value, so the coroutine holds its own copy while suspended.
    template <class Awaited>
    static Routine After(Awaited awaited) {
        co_await awaited;
        Trace("after");
    }

    Ref<Probe> probe = &Spawn<Probe>("{name: a, components: [Probe: {enabled: false}]}");
};

TEST_F(RoutineTest, RunsToItsFirstWaitAtOnceAndLeavesNestedRoutinesInTheSameFrame) {
    const RoutineHandle handle = probe->StartRoutine(Around(Pause(NextFrame(), "x")));
    EXPECT_EQ(TakeTrace(), "x<");
    EXPECT_TRUE(handle.IsRunning());
    Step();
    // The outer routine goes on in the same step in which the inner one ends, without a frame in
    // between.
    EXPECT_EQ(TakeTrace(), "x> outer freed");
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, WaitsCountTheirOwnKindOfTime) {
    Time::SetScale(0);
    // A wait of zero ends at the next step even while scaled time stands still, whereas one scaled
    // second makes no progress.
    probe->StartRoutine(Pause(Seconds(0), "zero"));
    probe->StartRoutine(Pause(Seconds(1), "scaled"));
    probe->StartRoutine(Pause(RealSeconds(1), "real"));
    TakeTrace();
    Step();
    EXPECT_EQ(TakeTrace(), "zero>");
    StepSeconds(2);
    EXPECT_EQ(TakeTrace(), "real>");

    // At scale 2 the scaled second takes 0.5 s, so it is still pending after 0.45 s and over after
    // 0.55 s.
    Time::SetScale(2);
    StepSeconds(0.45f);
    EXPECT_EQ(TakeTrace(), "");
    StepSeconds(0.1f);
    EXPECT_EQ(TakeTrace(), "scaled>");
}

TEST_F(RoutineTest, OneStartedDuringAFrameWaitsForTheNext) {
    // The deferred call runs inside the step. The routine gets to its wait at once, but even a
    // wait of zero does not end within the frame that began it.
    Defer([&] { probe->StartRoutine(Pause(Seconds(0), "x")); });
    Step();
    EXPECT_EQ(TakeTrace(), "x<");
    Step();
    EXPECT_EQ(TakeTrace(), "x>");
}

TEST_F(RoutineTest, WaitsForAnotherRoutineAndForALoadEvenOfNothing) {
    probe->StartRoutine(After(probe->StartRoutine(Pause(Seconds(0.1f), "x"))));
    StepSeconds(0.2f);
    EXPECT_EQ(TakeTrace(), "x< x> after");

    // Loading something that does not exist must still complete, with no asset, or the waiting
    // routine would hang.
    const auto request = Resources::LoadAsync("Nowhere");
    probe->StartRoutine(After(request));
    EXPECT_EQ(TakeTrace(), "");
    Step();
    EXPECT_EQ(TakeTrace(), "after");
    EXPECT_FALSE(request->asset);
}

TEST_F(RoutineTest, EndsWithItsObjectEvenFromInsideANestedRoutine) {
    const std::function<void(Probe&)> endings[] = {
        [](Probe& owner) { owner.StopAllRoutines(); },
        [](Probe& owner) {
            owner.GetGameObject().SetActive(false);
            owner.GetGameObject().SetActive(true);
        },
        [](Probe& owner) { DestroyNow(&owner); },
        [](Probe& owner) { DestroyNow(&owner.GetGameObject()); },
    };
    for (const auto& end : endings) {
        Probe& owner = GameObject::Create("b").AddComponent<Probe>();
        owner.StartRoutine(Around(Pause(NextFrame(), "x")));
        owner.StartRoutine(Pause(NextFrame(), "y"));
        // The action runs inside the inner routine, just after it resumes, so the routine ends its
        // owner while it is itself executing. Neither the outer routine nor y, which is due in the
        // same frame, may go on.
        When("x>", [&] { end(owner); });
        Step(2);
        EXPECT_THAT(TakeTrace(), testing::AllOf(testing::HasSubstr("freed"), testing::Not(testing::HasSubstr("outer")),
                                                testing::Not(testing::HasSubstr("y>"))));
    }
}

TEST_F(RoutineTest, AFailureEndsTheWholeChainAndIsLogged) {
    probe->StartRoutine(Around(Pause(NextFrame(), "x")));
    // Thrown inside the inner routine, the error passes through the outer one, which frees its
    // locals without reaching "outer". It is logged once for the whole chain.
    When("x>", [] { throw std::runtime_error("holed"); });
    Step();
    EXPECT_EQ(TakeTrace(), "x< x> freed");
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("a (Probe): holed"));
}

TEST_F(RoutineTest, DoesNotStartOnAnInactiveObject) {
    probe->GetGameObject().SetActive(false);
    // The routine does not even run to its first wait, so there is no "x<".
    EXPECT_FALSE(probe->StartRoutine(Pause(NextFrame(), "x")).IsRunning());
    EXPECT_EQ(TakeTrace(), "");
    EXPECT_EQ(TakeWarnings().size(), 1u);
}

}  // namespace
