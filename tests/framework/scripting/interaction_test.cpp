/*
 * Tests the providers of interaction states and the components that react to them or drive them.
 * Most tests spawn a small scene, step once so that its components start, then change a state by
 * object name through Set and read the outcome through StateOf. Chore stands in for a real
 * interaction: controllers and sequences listen to it and move on when it changes. Many changes
 * happen inside one another's notifications, so several tests pin down the order of the reports.
 * The later ones cover sensors, clips, barriers, cameras and fades.
 */
#include "engine/reflection/reflect.h"
#include "framework/scripting/ambience/clip_data.h"
#include "framework/scripting/interaction/animated_barrier.h"
#include "framework/scripting/interaction/interaction_camera.h"
#include "framework/scripting/interaction/interaction_fade.h"
#include "framework/scripting/interaction/interaction_sequence.h"
#include "framework/scripting/interaction/sensors.h"
#include "tests/support/world_test.h"

namespace {

/// A provider of the usual three states, which can be made to complete as soon as it is active.
class Chore final : public InteractionStateProvider {
public:
    StateList AvailableStates() override { return SetAvailableStatesNamed({"Inactive", "Active", "Complete"}); }
    void Reset() override {}
    // Completes from within the very call that activates it, so that listeners meet a provider
    // that has already moved on. Each round reports on its own, so a count of 2 announces the same
    // completion twice. The result still tells whether the activation was accepted.
    bool ChangeState(InteractionState* state) override {
        const bool changed = InteractionStateProvider::ChangeState(state);
        for (int i = 0; changed && state->Name() == "active" && i < m_completions; ++i) {
            SetCurrentState(InteractionState::Named("complete"));
            StateChanged();
        }
        return changed;
    }

private:
    REFLECTED(Chore);
    // At 0 the chore stays active until a test completes it.
    int m_completions = 0;
};
REFLECT(Chore, InteractionStateProvider) { FIELD_AS(m_completions, "completions"); }

class InteractionTest : public WorldTest {
protected:
    InteractionTest() {
        // The state ajar is left out on purpose: a later test needs it to be missing at first.
        AddContent("States",
                   "{asset: InteractionState, entries: {inactive: , active: , complete: , open: , closed: }}");
    }

    // Looks for the base class, so one helper serves chores, controllers, sensors and fades alike.
    // A missing object or provider fails at Require.
    static InteractionStateProvider& Get(std::string_view name) {
        return Require(Require(FindObjectNamed(name)).GetComponent<InteractionStateProvider>());
    }
    static bool Set(std::string_view name, std::string_view state) {
        return Get(name).ChangeState(InteractionState::Named(state));
    }
    // Empty for a provider that has not entered any state yet, which is how tests tell an
    // untouched chore from an inactive one.
    static std::string StateOf(std::string_view name) {
        return Get(name).CurrentState() ? Get(name).CurrentState()->Name() : "";
    }

    /// A closed gate with one transition to open, which may name the chores a and b.
    void SpawnGate(std::string_view transition) {
        // The old gate goes at once, with its chores, so that looking up a or b cannot find those
        // of the case before.
        DestroyNow(FindObjectNamed("gate"));
        Spawn(Format(R"(
            InteractionController:
              m_startState: States/closed
              m_stateConfigurations:
                - {{m_state: States/closed, m_transitions: [{{m_gotoState: States/open, {0}}}]}}
                - {{m_state: States/open}}
            name: gate
            children: [{{Chore: , name: a}}, {{Chore: , name: b}}]
        )",
                     transition));
        // Lets the controller enter closed before the test touches a chore.
        Step();
    }
};

constexpr std::string_view BothActive =
    "m_conditions: [{m_stateProvider: $a, m_desiredState: States/active}, {m_stateProvider: $b, m_desiredState: "
    "States/active}]";

TEST_F(InteractionTest, AProviderTakesOnlyAnotherStateThatItHas) {
    Spawn("{Chore: , name: a}");
    EXPECT_TRUE(Set("a", "ACTIVE"));
    // Refused for three different reasons: it is the current state, the chore does not have it, or
    // no such state exists.
    for (const char* refused : {"active", "open", "unknown"}) EXPECT_FALSE(Set("a", refused)) << refused;
    EXPECT_EQ(StateOf("a"), "active");
}

TEST_F(InteractionTest, ATimeOutIsOneMoreConditionUnderTheRule) {
    struct Case {
        std::string settings;
        int choresActive;
        std::string atOnce;
        std::string later;
    };
    // The time-out counts as a third condition. Under All, two active chores still wait for it and
    // one chore never suffices; under Any, it opens the gate by itself, and one chore opens it
    // without waiting.
    const Case cases[] = {{"m_when: All", 1, "closed", "closed"},
                          {"m_when: All", 2, "open", "open"},
                          {"m_when: Any", 1, "open", "open"},
                          {"m_when: All, m_timoutDuration: 1", 2, "closed", "open"},
                          {"m_when: All, m_timoutDuration: 1", 1, "closed", "closed"},
                          {"m_when: Any, m_timoutDuration: 1", 0, "closed", "open"},
                          {"m_when: Any, m_timoutDuration: 1", 1, "open", "open"}};
    for (const Case& each : cases) {
        SCOPED_TRACE(Format("{0} with {1}", each.settings, each.choresActive));
        SpawnGate(Format("{0}, {1}", each.settings, BothActive));
        if (each.choresActive > 0) Set("a", "active");
        if (each.choresActive > 1) Set("b", "active");
        EXPECT_EQ(StateOf("gate"), each.atOnce);
        // Just past the time-out of 1 s.
        StepSeconds(1.1f);
        EXPECT_EQ(StateOf("gate"), each.later);
    }
}

TEST_F(InteractionTest, ConditionsAreNotTestedOnEntryAndAUsageLimitOutlastsAReset) {
    SpawnGate(Format("m_when: Any, m_usageCount: 2, {0}", BothActive));
    // The first of the two uses. From here on a stays active, so the rule Any is met throughout
    // the loop.
    Set("a", "active");
    for (const char* expected : {"open", "closed"}) {
        Get("gate").Reset();
        Step();
        // Still closed although a is active: entering a state does not test its conditions, only a
        // later change of a provider does.
        EXPECT_EQ(StateOf("gate"), "closed");
        // Any change of b makes the gate test again. The first time round this is the second use
        // and opens it; the second time the limit is spent, and Reset has not renewed it.
        Set("b", StateOf("b") == "active" ? "inactive" : "active");
        EXPECT_EQ(StateOf("gate"), expected);
    }
    EXPECT_FALSE(Set("gate", "complete"));
    EXPECT_THAT(TakeWarnings(), testing::ElementsAre("No state configuration for state complete (InteractionState)"));
}

TEST_F(InteractionTest, AControllerWhoseEventsChangeItAgainReportsTheStateInForce) {
    Spawn(R"(
        InteractionController:
          m_anyStateConfiguration:
            m_transitions: [{m_gotoState: States/closed, m_conditions: [{m_stateProvider: $a, m_desiredState: States/complete}]}]
          m_stateConfigurations:
            - m_state: States/open
              m_events: [{target: $a, call: ChangeState, with: States/active}]
              m_transitions: [{m_gotoState: States/active, m_conditions: [{m_stateProvider: $a, m_desiredState: States/active}]}]
            - m_state: States/active
            - m_state: States/closed
            - m_state: States/complete
        name: gate
        components:
          - InteractionHandler: {m_stateHandlers: [{State: States/closed, Events: [{target: ., call: RequestState, with: States/complete}]}]}
        children: [{Chore: , name: a}]
    )");
    Step();
    Get("gate").Reset();
    // Start and Reset have both run and two transitions name this chore, yet the controller
    // listens to it only once.
    EXPECT_EQ(Get("a").OnStateChanged.Snapshot()->size(), 1u);
    std::string heard;
    Get("gate").OnStateChanged.Add(this, [&](InteractionState* state) { heard += state->Name() + ' '; });

    EXPECT_TRUE(Set("gate", "open"));
    // The events of open activate the chore, which moves the gate on to active before open has
    // been reported. The inner change reports active, and the outer one then reports the state in
    // force, not open.
    EXPECT_EQ(std::exchange(heard, {}), "active active ");
    Set("a", "complete");
    // Here the handler, which was listening first, asks for complete while closed is being
    // announced. The listener added above therefore hears the inner change before the outer one,
    // and the last name it hears is not the final state.
    EXPECT_EQ(heard, "complete closed ");
    EXPECT_EQ(StateOf("gate"), "complete");
}

TEST_F(InteractionTest, AStateControllerDrivesAnotherProviderAndItsAnyStateTimeOutWins) {
    auto& controller = Spawn<InteractionStateController>(R"(
        InteractionStateController:
          m_provider: $a
          m_anyStateConfiguration: {m_transitions: [{m_gotoState: States/complete, m_timoutDuration: 1}]}
          m_stateConfigurations:
            - {m_state: States/active, m_transitions: [{m_gotoState: States/inactive, m_timoutDuration: 1}]}
            - m_state: States/inactive
            - m_state: States/complete
        children: [{Chore: , name: a}]
    )");
    // A frame of no length starts the controller without using up any of the time-outs.
    Step(1, 0);
    EXPECT_TRUE(controller.RequestState(InteractionState::Named("active")));
    Step(3, 0.25f);
    EXPECT_EQ(StateOf("a"), "active");
    // The fourth quarter brings both time-outs to 1 s in the same frame. The one for any state
    // wins, or the chore would be inactive.
    Step(1, 0.25f);
    EXPECT_EQ(StateOf("a"), "complete");
}

TEST_F(InteractionTest, ASequenceRunsItsPhasesEvenWhenOneEndsWhileItIsBeingActivated) {
    auto& sequence = Spawn<InteractionSequence>(R"(
        InteractionController: {m_stateConfigurations: [m_state: States/active, m_state: States/complete]}
        name: intro
        components: [InteractionSequence]
        children:
          - {Chore: , name: a, children: [{Chore: , name: b}]}
          - {Chore: , name: skipped, active: false}
          - {Chore: {completions: 2}, name: hasty, children: [{Chore: , name: overtaken}]}
          - {Chore: , name: last}
    )");
    int completions = 0;
    sequence.OnComplete.Add(this, [&](InteractionSequence&) { ++completions; });
    Step();

    Set("intro", "active");
    Set("b", "complete");
    // Completing the nested chore does not end the phase of its parent: a is still active and
    // hasty is untouched.
    EXPECT_EQ(StateOf("a") + StateOf("hasty"), "active");
    // Ends the first phase. The inactive chore is passed over, and hasty completes twice while
    // being activated, so the sequence goes on to last before it reaches the child of hasty.
    Set("a", "complete");
    EXPECT_EQ(StateOf("overtaken"), "");
    // If the second report of hasty counted as well, it would have ended last and the sequence
    // with it.
    EXPECT_EQ(completions, 0);
    Set("last", "complete");
    EXPECT_EQ(StateOf("intro"), "complete");
    EXPECT_EQ(completions, 1);
}

TEST_F(InteractionTest, ASensorCountsTheCollidersThatItIsSetFor) {
    // The ship counts by its tag and the raft by being listed, although its collider sits on a
    // child. The gull is neither, and it stays inside from the first move on, so counting it would
    // open the sensor one step early.
    Spawn(R"(
        InteractionSensor: {m_enterState: States/open, m_exitState: States/closed, m_count: 2, m_tagList: [ship], m_objects: [$raft]}
        name: sensor
        components: [BoxCollider: {size: 4, trigger: true}]
        children:
          - {name: ship, tag: ship, position: [9, 0, 0], components: [SphereCollider, Rigidbody: {kinematic: true}]}
          - {name: raft, position: [19, 0, 0], components: [Rigidbody: {kinematic: true}], children: [SphereCollider]}
          - {name: gull, position: [29, 0, 0], components: [SphereCollider, Rigidbody: {kinematic: true}]}
    )");
    const auto after = [&](const char* name, float x) {
        FindObjectNamed(name)->GetTransform().SetPosition({x, 0, 0});
        Step(4);
        return StateOf("sensor");
    };
    EXPECT_EQ(after("gull", 0), "closed");
    EXPECT_EQ(after("ship", 0), "closed");
    EXPECT_EQ(after("raft", 0), "open");
    EXPECT_EQ(after("ship", 9), "closed");
}

TEST_F(InteractionTest, ALookAtSensorWantsTheMiddleOfTheScreenAndTheFrontOfTheCamera) {
    Spawn("{Camera: , tag: MainCamera}");
    Transform& place =
        Spawn("{InteractionLookAtSensor: {m_availableStates: [States/closed, States/open]}, name: eye}").GetTransform();
    // A height of 50 at a distance of 10 does not matter, only the sideways offset does. The last
    // place is centred but behind the camera, so being in the middle is not enough.
    const std::pair<Vector3, std::string> cases[] = {
        {{1, 50, 10}, "open"}, {{9, 0, 10}, "closed"}, {{0, 0, -10}, "closed"}};
    for (const auto& [position, expected] : cases) {
        place.SetPosition(position);
        Step();
        EXPECT_EQ(StateOf("eye"), expected);
    }
}

TEST_F(InteractionTest, ARandomClipKeepsItsRateInTheLongRun) {
    ClipData clip{.random = true, .quantity = 4, .minutes = 2};
    // Four plays in two minutes make one every 30 s, which also bounds the first delay.
    clip.Reset();
    EXPECT_THAT(clip.delay, testing::AllOf(testing::Ge(0), testing::Le(30)));
    Step(1, 0.25f);
    int plays = 0;
    // 48000 ticks of 0.25 s are 200 minutes, hence 400 plays. Delays drawn afresh from 0 to 30 s
    // after each play would average 15 s and give about 800. The delay is read before Tick can
    // renew it.
    for (int tick = 0; tick < 4 * 60 * 200; ++tick) {
        plays += clip.delay < 0.25f;
        clip.Tick();
    }
    EXPECT_NEAR(plays, 400, 10);
}

TEST_F(InteractionTest, StatesAreFoundByNameInAnyCaseAndAMissingOneIsLookedForAgain) {
    InteractionStateManager& states = InteractionStateManager::Instance();
    EXPECT_EQ(states["Complete"], states["complete"]);
    // The failed search must not be remembered, or the asset added next would stay unfound.
    EXPECT_EQ(states["ajar"], nullptr);
    AddContent("States/ajar", "asset: InteractionState");
    EXPECT_NE(states["AJAR"], nullptr);
}

TEST_F(InteractionTest, ABarrierTakesItsOwnStatesFromItsControllerAndOnlyAResetClosesIt) {
    AddContent("Gate", R"(
        asset: AnimatorController
        states: {open_gate: {clip: {tracks: {position.y: [[0, 0], [1, 2]]}}}}
    )");
    const GameObject& gate = Spawn(R"(
        name: gate
        components:
          - InteractionController:
              m_stateConfigurations: [m_state: States/closed, m_state: States/open, m_state: States/complete]
          - Animator: {controller: Gate}
          - AnimatedBarrier: {m_closedState: States/closed, m_openState: States/open, m_currentState: States/closed}
    )");
    auto& controller = Require(gate.GetComponent<InteractionController>());
    auto& barrier = Require(gate.GetComponent<AnimatedBarrier>());
    const auto height = [&] { return gate.GetTransform().Position().y; };
    const auto to = [&](std::string_view state) {
        controller.ChangeState(InteractionState::Named(state));
        StepSeconds(0.5f);
        return barrier.CurrentState()->Name();
    };
    // The controller has this state but the barrier does not, so the barrier keeps its own.
    EXPECT_EQ(to("complete"), "closed");
    EXPECT_FLOAT_EQ(height(), 0);
    EXPECT_EQ(to("open"), "open");
    // Half a second into a clip that rises 2 units in one second.
    EXPECT_NEAR(height(), 1, 0.1f);
    EXPECT_EQ(to("closed"), "closed");
    // The state is closed again, but the gate has gone on rising.
    EXPECT_GT(height(), 1.5f);

    // Puts the state back to open, so that the closed found below can only come from Reset.
    barrier.SetCurrentState(InteractionState::Named("open"));
    barrier.Reset();
    StepSeconds(0.5f);
    EXPECT_EQ(barrier.CurrentState()->Name(), "closed");
    EXPECT_FLOAT_EQ(height(), 0);
}

TEST_F(InteractionTest, AnInteractionCameraHandsTheViewBackToTheFrameItTookItFrom) {
    auto& controller = Spawn<CameraController>("{Camera: , tag: MainCamera, components: [CameraController]}");
    auto& deck = Spawn<CameraPos>("{CameraPos: , name: deck}");
    auto& lookout = Spawn<InteractionCamera>("{InteractionCamera: , name: lookout}");
    controller.SetCamera(deck, 0);
    Step();
    // This camera has not taken the view yet, so giving it up must leave deck in place.
    lookout.SwitchFrom();
    EXPECT_EQ(controller.Current(), &deck);
    lookout.SwitchTo();
    EXPECT_EQ(controller.Current(), &lookout);
    lookout.SwitchFrom();
    EXPECT_EQ(controller.Current(), &deck);
}

TEST_F(InteractionTest, AFadeCompletesOneFrameAfterItStartsOrOnceItsPanelHasFinished) {
    using enum InteractionFade::FadeType;
    Spawn(R"(
        name: panel
        tag: FadePanel
        components: [FadeController, FadePanel: {m_controller: .}]
    )");
    const auto& panel = Require(FindObjectNamed("panel")->GetComponent<FadeController>());
    // Each case starts while the panel is still on its way from the case before.
    const std::tuple<InteractionFade::FadeType, bool, bool> cases[] = {
        {FadeOut, false, true}, {FadeOutAndWait, true, true}, {FadeIn, false, false}, {FadeInAndWait, true, false}};
    for (const auto& [mode, waits, covers] : cases) {
        DestroyNow(FindObjectNamed("fade"));
        auto& fade = Spawn<InteractionFade>("{InteractionFade: , name: fade}");
        fade.SetMode(mode);
        Step();
        EXPECT_EQ(StateOf("fade"), "inactive");
        Set("fade", "active");
        EXPECT_EQ(panel.Mode() == FadeController::ItemMode::Show, covers);
        int waited = 0;
        // The limit keeps a fade that never completes from hanging the test.
        while (StateOf("fade") == "active" && waited < 100) {
            Step();
            ++waited;
        }
        EXPECT_EQ(waited > 1, waits) << EnumName(mode);
        // Without waiting, the fade is complete while the panel is still moving; with waiting, not
        // before the panel is done.
        EXPECT_EQ(panel.Finished(), waits) << EnumName(mode);
        fade.Reset();
        EXPECT_EQ(StateOf("fade"), "inactive");
    }
}

}  // namespace
