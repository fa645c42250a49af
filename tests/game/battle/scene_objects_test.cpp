#include "game/battle/objectives/scene_objects.h"

#include "framework/core/tools/replay_recording.h"
#include "framework/scripting/interaction/interaction_controller.h"
#include "framework/ui/buttons/button_handler.h"
#include "game/battle/hud/replay_control.h"
#include "tests/support/world_test.h"

namespace {

class SceneObjectsTest : public WorldTest {
protected:
    SceneObjectsTest() { MountGameContent(); }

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
    static Vector3 Gate() { return FindObjectNamed("gate")->GetTransform().LocalPosition(); }

    std::vector<std::string> heard;
};

TEST_F(SceneObjectsTest, ABarrierSlidesOpenBouncesShutAndRefusesTheStateItHas) {
    SimpleBarrier& barrier = Barrier("closed");
    EXPECT_FALSE(barrier.ChangeState(InteractionState::Named("closed")));
    StepSeconds(1.1f);
    EXPECT_THAT(Gate(), IsWithin(0.001f, Vector3()));

    EXPECT_TRUE(barrier.ChangeState(InteractionState::Named("open")));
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
        for (const auto& handler : *ButtonHandler::OnButtonClick->Snapshot()) any = handler(name, button) || any;
        return any;
    };
    EXPECT_TRUE(taken("start_recording"));
    EXPECT_TRUE(taken("play_recording"));
    EXPECT_FALSE(taken("button_start_recording"));

    ReplayRecording::StartRecording();
    EXPECT_EQ(std::tuple(shown("box/record"), shown("box/stop")), std::tuple(false, true));
    ReplayRecording::ResetRecording();
    EXPECT_EQ(std::tuple(shown("box/record"), shown("box/stop")), std::tuple(true, false));
}

}  // namespace
