/*
 * Tests scene objects that react to states and events: a barrier with a sliding gate, the replay
 * panel with its buttons, and a target that counts crates thrown into it. The fixtures spawn
 * barriers and targets from text, note the states they announce in heard, and step the world so
 * that movements and delays can run out. The swipe target fixture also keeps a clock of its own to
 * put a time on each announcement.
 */
#include "game/battle/objectives/scene_objects.h"

#include "framework/core/tools/replay_recording.h"
#include "framework/scripting/interaction/interaction_controller.h"
#include "framework/ui/buttons/button_handler.h"
#include "game/battle/hud/replay_control.h"
#include "game/combat/throwables/throwable_projectile.h"
#include "tests/support/world_test.h"

namespace {

class SceneObjectsTest : public WorldTest {
protected:
    SceneObjectsTest() { MountGameContent(); }

    // Spawns a barrier in the state named by start and steps it once. The listener is added before
    // that step, so a start state announced then would turn up in heard. Doubled braces in the
    // text stand for single ones, as it goes through Format.
    SimpleBarrier& Barrier(std::string_view start) {
        auto& barrier = Spawn<SimpleBarrier>(Format(R"(
            components:
              - SimpleBarrier: {{m_currentState: States/{0}, m_openState: States/open, m_closeState: States/closed, m_gateRoot: $gate}}
            children: [{{name: gate}}]
        )",
                                                    start));
        barrier.OnStateChanged.Add(this, [this](InteractionState* state) { heard.push_back(state->Name()); });
        Step();
        return barrier;
    }
    // Finds the gate by name in the whole world, so a test that uses this should have only one
    // barrier.
    static Vector3 Gate() { return FindObjectNamed("gate")->GetTransform().LocalPosition(); }

    std::vector<std::string> heard;
};

TEST_F(SceneObjectsTest, ABarrierSlidesOpenBouncesShutAndRefusesTheStateItHas) {
    SimpleBarrier& barrier = Barrier("closed");
    // Changing to the present state returns false, moves nothing and leaves no entry in heard.
    EXPECT_FALSE(barrier.ChangeState(InteractionState::Named("closed")));
    StepSeconds(1.1f);
    EXPECT_THAT(Gate(), IsWithin(0.001f, Vector3()));

    EXPECT_TRUE(barrier.ChangeState(InteractionState::Named("open")));
    // The slide is over within 1.1 seconds and leaves the gate 5 below its closed place.
    StepSeconds(1.1f);
    EXPECT_THAT(Gate(), IsWithin(0.01f, Vector3(0, -5, 0)));
    barrier.TestClose();
    StepSeconds(1.1f);
    EXPECT_THAT(Gate(), IsWithin(0.01f, Vector3()));
    EXPECT_EQ(heard, (std::vector<std::string>{"open", "closed"}));

    // At once and silently; a reset moves back to where it started.
    barrier.SetOpen();
    EXPECT_THAT(Gate(), IsWithin(0.001f, Vector3(0, -5, 0)));
    EXPECT_EQ(CountOf(heard), 2);
    barrier.Reset();
    StepSeconds(1.1f);
    EXPECT_THAT(Gate(), IsWithin(0.01f, Vector3()));
    EXPECT_EQ(barrier.CurrentState(), InteractionState::Named("closed"));
}

TEST_F(SceneObjectsTest, ABarrierFollowsTheControllerBesideIt) {
    auto& barrier = Spawn<SimpleBarrier>(R"(
        components:
          - InteractionController: {m_stateConfigurations: [m_state: States/open, m_state: States/closed, m_state: States/active]}
          - SimpleBarrier: {m_currentState: States/closed, m_openState: States/open, m_closeState: States/closed, m_gateRoot: $gate}
        children: [{name: gate}]
    )");
    Step();
    auto& controller = Require(barrier.GetComponent<InteractionController>());
    controller.ChangeState(InteractionState::Named("open"));
    EXPECT_EQ(barrier.CurrentState(), InteractionState::Named("open"));
    // The controller has a third state that is neither the barrier's open nor its closed one, so
    // the barrier stays as it was.
    controller.ChangeState(InteractionState::Named("active"));
    EXPECT_EQ(barrier.CurrentState(), InteractionState::Named("open"));
}

TEST_F(SceneObjectsTest, TheReplayPanelStaysHiddenWithoutARecorderAndTakesOnlyItsOwnButtons) {
    auto& panel = Spawn<ReplayControl>(R"(
        components: [ReplayControl: {m_buttonContainer: $box, m_recordButton: $box/record, m_stopButton: $box/stop, m_playButton: $box/play}]
        children:
          - name: box
            components: [RectTransform]
            children: [{name: record}, {name: stop}, {name: play}]
    )");
    auto& button = Spawn<ButtonHandler>("components: [ButtonHandler]");
    Step();
    // Reads the object's own flag, so a button can count as shown here although the box around it
    // is hidden.
    const auto shown = [&](std::string_view path) {
        return Require(panel.GetTransform().Find(path)).GetGameObject().ActiveSelf();
    };
    panel.Activate();
    EXPECT_FALSE(shown("box"));
    panel.Deactivate();
    Step();
    EXPECT_FALSE(shown("box"));

    const auto taken = [&](std::string_view name) {
        bool any = false;
        // The handler stands before the flag on purpose: the other way round, || would skip the
        // remaining handlers once one had taken the name. The handlers really run, so this acts as
        // a press and not as a mere question.
        for (const auto& handler : *ButtonHandler::OnButtonClick->Snapshot()) any = handler(name, button) || any;
        return any;
    };
    EXPECT_TRUE(taken("start_recording"));
    EXPECT_TRUE(taken("play_recording"));
    EXPECT_FALSE(taken("button_start_recording"));

    // Starting and resetting the recording swap the two buttons within the call, with no step
    // needed.
    ReplayRecording::StartRecording();
    EXPECT_EQ(std::tuple(shown("box/record"), shown("box/stop")), std::tuple(false, true));
    ReplayRecording::ResetRecording();
    EXPECT_EQ(std::tuple(shown("box/record"), shown("box/stop")), std::tuple(true, false));
}

class SwipeTargetTest : public SceneObjectsTest {
protected:
    // Spawns a net that is complete after the given number of crates. The collector's trigger is
    // 1100 high and centred at -500, so it reaches from -1050 to 50 and takes in the origin, where
    // Arrive puts the crates.
    SwipeTarget& Target(int required) {
        auto& target = Spawn<SwipeTarget>(Format(R"(
            name: net
            components:
              - SwipeTarget:
                  m_currentState: States/inactive
                  m_inactiveState: States/inactive
                  m_activeState: States/active
                  m_completeState: States/complete
                  m_uiWidget: $net/widget
                  m_uiCounter: $net/widget/count
                  m_uiProgress: $net/widget/fill
                  m_numRequired: {0}
            children:
              - {{name: collector, position: [0, -500, 0], components: [BoxCollider: {{size: [20, 1100, 20], trigger: true}}, ThrowableCollector]}}
              - name: widget
                components: [Canvas: {{in_world: true}}, RectTransform: {{size: [100, 40]}}]
                children: [{{name: count, components: [Text]}}, {{name: fill, components: [Image]}}]
        )",
                                                 required));
        // Stores each state together with the clock's time. The clock is moved on only after the
        // world has been stepped, so the time is from just before the step that brought the
        // change.
        target.OnStateChanged.Add(
            this, [this](InteractionState* state) { heard.push_back(Format("{0}@{1}", state->Name(), m_clock)); });
        Step();
        return target;
    }
    /// A crate thrown into the net.
    void Arrive(int i) {
        // Crates are named from 1, so Arrive(0) makes crate1.
        GameObject& crate = Spawn(Format(R"(
            {{name: crate{0}, position: [{0}0, 50, 0], components: [Rigidbody: {{kinematic: true}}, BoxCollider: {{size: 1}}, ThrowableProjectile]}}
        )",
                                         i + 1));
        // One fixed step where the crate spawns, then one with it inside the trigger; the clock
        // catches up on both afterwards.
        Step(1, Time::FixedDeltaTime);
        crate.GetTransform().SetPosition({0, 0, 0});
        Step(1, Time::FixedDeltaTime);
        m_clock += 2 * Time::FixedDeltaTime;
    }
    void Until(float seconds) {
        // The slack of 1e-4 keeps rounding in the summed steps of 0.05 from causing one step too
        // many.
        while (m_clock < seconds - 1e-4f) {
            Step(1, 0.05f);
            m_clock += 0.05f;
        }
    }
    static std::string Counter() { return Require(FindObjectNamed("count")->GetComponent<Text>()).GetText(); }

private:
    // Seconds counted by Arrive and Until. A plain Step does not move it, so a test that cares
    // about time must go through those two.
    float m_clock = 0;
};

TEST_F(SwipeTargetTest, ItCompletesASecondAfterTheLastArrivalThatCountedAndLaterOnesDoNotPutItOff) {
    SwipeTarget& net = Target(3);
    EXPECT_EQ(Counter(), "0/3");
    Arrive(0);
    Until(0.5f);
    Arrive(1);
    Until(0.8f);
    // This third crate, at about 0.8, is the last that counts, so completion is due at about 1.8.
    // The fourth comes at 1.2 and would push it to 2.2 if it started the wait again.
    Arrive(2);
    Until(1.2f);
    Arrive(3);
    // The crates stay in the world, the surplus one included, and the counter stops at 3 instead
    // of going on to 4.
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(FindObjectNamed(Format("crate{0}", i))) << i;
    EXPECT_EQ(Counter(), "3/3");
    EXPECT_FLOAT_EQ(Require(FindObjectNamed("fill")->GetComponent<Image>()).FillAmount(), 1);
    Until(2.2f);
    // Has to end the test on failure, because both entries of heard are read below.
    ASSERT_EQ(CountOf(heard), 2) << net.CurrentState()->Name() << " "
                                 << CountOf(Require(net.GetComponentInChildren<ThrowableCollector>()).Throwables());
    EXPECT_EQ(heard[0].substr(0, 7), "active@");
    const float done = std::stof(heard[1].substr(heard[1].find('@') + 1));
    // The margin leaves room for the length of a step and for the time spent inside Arrive.
    EXPECT_NEAR(done, 1.8f, 0.11f);
    EXPECT_EQ(net.CurrentState()->Name(), "complete");

    net.Reset();
    EXPECT_EQ(net.CurrentState()->Name(), "inactive");
    EXPECT_EQ(Counter(), "0/3");
    // The reset takes effect at once and is not announced, so heard still has its two entries.
    EXPECT_EQ(CountOf(heard), 2);
}

}  // namespace
