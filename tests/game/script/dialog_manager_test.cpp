/*
 * Plays dialogs through a running state machine and checks when lines appear and end, which
 * restrictions they put on the player, and what they do to the game clock. A provider is queued
 * with a request, taken up by the manager after a short wait, and its lines become active one
 * after another, each ended by time, a tap or the button before the manager listens again. A line
 * can be active without being visible, so the tests look at both. Many of them count single frames
 * or pick waits just above or below a delay, so changing a step count can change what is proved.
 */
#include "game/script/dialog_manager.h"

#include "engine/device/screen.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/text/text.h"
#include "framework/core/states/state_machine.h"
#include "framework/scripting/trees/behaviour_tree.h"
#include "framework/ui/faders/fade_controller.h"
#include "game/battle/hud/hud.h"
#include "game/battle/the_game.h"
#include "game/campaign/tutorial_ui.h"
#include "game/combat/ship_manager.h"
#include "tests/game/battle/hud_graphs.h"
#include "tests/support/ui_test.h"

namespace {

using Kestrune::BT::NodeResult;

/// The battle's talk: the overlay and the manager, entered side by side as in a fight.
constexpr std::string_view TalkGraph = R"(
    asset: StateDef
    m_disableGameObject: false
    out: []
    states:
      overlay: TutorialUI
      talk:
        class: DialogManager
        m_disableGameObject: false
        out: []
        states: {listen: DialogManager+state_ListenForDialogs, show: DialogManager+state_ShowDialogs}
        links: [in -> listen -> show -> listen]
    links: [in -> overlay + talk]
)";

class DialogTest : public UiTest {
protected:
    DialogTest() {
        // The graph has to exist before the machine is spawned, because the machine names it as
        // its root state.
        AddContent("Graphs/Talk", TalkGraph);
        // The game's own overlay.
        machineObject = &Spawn(R"(
            name: battle
            components: [StateMachine: {m_rootState: Graphs/Talk}]
            children:
              - {name: canvas, components: [Canvas], children: [{name: overlay, template: UI/Battle/TutorialUI}]}
              - {name: talk, components: [DialogManager]}
        )");
        // The step lets the machine enter its states before the two singletons are read.
        Step();
        manager = DialogManager::Instance();
        overlay = TutorialUI::Instance();
        dismiss = Require(overlay->GetTransform().Find("box/dismiss")).GetComponent<ButtonHandler>();
    }

    /// A dialog asset of those lines, each written as YAML, that counts how often it was completed.
    DialogObject& Lines(std::string_view lines, std::string_view more = "") {
        // The running number gives every dialog a path of its own, so that no load returns an
        // earlier one. The lines go inside the brackets, so an empty string yields a provider
        // without lines, and the second argument adds further fields on the asset itself.
        DialogObject& dialog = Load<DialogObject>(Format("Dialogs/d{0}", ++dialogs),
                                                  Format("asset: DialogObject\nm_dialogData: [{0}]\n{1}", lines, more));
        // One counter serves all dialogs of a test, so expectations on it are running totals. It
        // counts finished providers, not lines.
        dialog.OnDialogObjectComplete.Add(this, [this](DialogObject&) { ++completed; });
        return dialog;
    }
    /// Queues it and steps past the wait between providers.
    void Say(IDialogDataProvider& dialog) {
        DialogManager::RequestDialog(dialog);
        // Long enough for the wait between providers and for the frame after which a line without
        // delay appears. A line with a longer m_delay is active by then but not yet visible.
        StepSeconds(0.35f);
    }
    // Asks both sides, as the manager may have a line ready while the overlay is still hidden.
    bool Shown() const { return !overlay->Hidden() && manager->LineVisible(); }
    // Calls the button's handler directly, without any screen press. The manager acts on it in a
    // later step, so tests step before they look at the result.
    void Dismiss() { dismiss->StateBehaviourButton("dismiss"); }

    GameObject* machineObject = nullptr;
    DialogManager* manager = nullptr;
    TutorialUI* overlay = nullptr;
    ButtonHandler* dismiss = nullptr;
    int completed = 0;
    int dialogs = 0;
};

TEST_F(DialogTest, ATimeOutLineEndsAfterFourSecondsOrThreeWithAnotherProviderWaiting) {
    for (const bool another : {false, true}) {
        Say(Lines("{m_tapType: TimeOut}"));
        ASSERT_TRUE(Shown());
        if (another) DialogManager::RequestDialog(Lines("{m_tapType: None}"));
        const int before = completed;
        // The line has been up for part of Say already, so the count starts from the manager's own
        // line time and not from zero.
        float shownFor = manager->LineTime();
        while (completed == before && shownFor < 10) {
            Step();
            shownFor += FrameTime;
        }
        // The allowance of two frames covers the step in which the end is noticed.
        EXPECT_NEAR(shownFor, another ? 3 : 4, 2 * FrameTime) << another;
        StepSeconds(1);
    }
}

TEST_F(DialogTest, ALineAppearsAFrameLaterOrAfterItsDelayWithTheOverlayHiddenMeanwhile) {
    DialogObject& dialog = Lines("{m_tapType: Button}, {m_tapType: Button, m_delay: 1}");
    DialogManager::RequestDialog(dialog);
    // Stops in the very frame the line becomes active, which Say would step past. That is what
    // lets the next checks see it hidden first and shown one frame later.
    ASSERT_TRUE(StepUntil([&] { return manager->ActiveData() != nullptr; }));
    EXPECT_FALSE(manager->LineVisible());
    Step();
    EXPECT_TRUE(Shown());

    Dismiss();
    Step();
    EXPECT_TRUE(overlay->Hidden());
    EXPECT_EQ(manager->ActiveData()->m_delay, 1);
    // The second line's delay is 1 second: 0.9 is still short of it, and 0.2 more makes 1.1, just
    // past it.
    StepSeconds(0.9f);
    EXPECT_FALSE(Shown());
    StepSeconds(0.2f);
    EXPECT_TRUE(Shown());
    Dismiss();
    Step();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(manager->ActiveData(), nullptr);
}

TEST_F(DialogTest, ALineAfterAFrozenOneWaitsItsDelayInRealTimeAndTheClockRunsAgain) {
    DialogObject& dialog = Lines("{m_tapType: Button, m_freezeGame: true}, {m_tapType: Button, m_delay: 0.5}");
    Say(dialog);
    Step();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Time::Scale(), 0);
    Dismiss();
    // The frozen line left the clock at scale 0. Were the next line's 0.5 second delay counted in
    // game time, it would never run out. The scale is back at 1 afterwards because the second line
    // does not freeze.
    StepSeconds(0.6f);
    EXPECT_TRUE(Shown()) << "the delay ran out although the game clock stood still";
    EXPECT_EQ(Time::Scale(), 1);
    Dismiss();

    // After the last line the clock runs, whatever the lines did.
    Say(Lines("{m_tapType: Button, m_freezeGame: true}"));
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Time::Scale(), 0);
    Dismiss();
    Step(2);
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(DialogTest, UnderThePauseMenuALineNeitherAppearsNorEndsAndItsClockStandsStill) {
    TheGame& game = Spawn<TheGame>("components: [TheGame]");
    game.SetGamePaused(true);
    // The tests set the pause flag and the time scale by hand, as the pair a pause menu would
    // bring about.
    Time::SetScale(0);
    // The wait between providers runs on real time, so the line is taken, but it does not show.
    DialogManager::RequestDialog(Lines("{m_tapType: TimeOut, m_timeOutDuration: 1}"));
    StepSeconds(2);
    ASSERT_NE(manager->ActiveData(), nullptr);
    EXPECT_FALSE(manager->LineVisible());

    game.SetGamePaused(false);
    Time::SetScale(1);
    Step(2);
    EXPECT_TRUE(Shown());
    StepSeconds(0.5f);
    game.SetGamePaused(true);
    Time::SetScale(0);
    // Three seconds is far beyond the line's 1 second limit. The line time must stay near the 0.5
    // reached before the pause, so nothing completes.
    StepSeconds(3);
    EXPECT_EQ(completed, 0);
    EXPECT_NEAR(manager->LineTime(), 0.5f, 0.05f);
    EXPECT_EQ(Time::Scale(), 0) << "the menu keeps the clock stopped";

    game.SetGamePaused(false);
    Time::SetScale(1);
    // The clock goes on from where it stood: 0.5 and 0.6 make 1.1 seconds, just past the limit.
    StepSeconds(0.6f);
    EXPECT_EQ(completed, 1);

    // Nor does a press end a line while the menu is up.
    Say(Lines("{m_tapType: Button}"));
    ASSERT_TRUE(Shown());
    game.SetGamePaused(true);
    Time::SetScale(0);
    // The press is not lost. It has no effect under the menu, but once the pause flag is cleared
    // the line ends within two frames without a second press.
    Dismiss();
    Step(3);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Time::Scale(), 0);
    game.SetGamePaused(false);
    Step(2);
    EXPECT_EQ(completed, 2);
}

TEST_F(DialogTest, AButtonLineBlocksFiringFromTheStartAndItsDismissingTapFiresNoShot) {
    Ship& ship = Spawn<Ship>("components: [Ship, Destructable, AmmoManager]");
    ShipManager::Instance().SetPlayerShip(&ship);
    EXPECT_TRUE(DialogManager::FiringEnabled());
    Say(Lines("{m_tapType: Button, m_delay: 1}"));
    // The line is still in its 1 second delay, yet firing is already blocked, so the player cannot
    // shoot in the gap before it appears.
    EXPECT_FALSE(manager->LineVisible());
    EXPECT_FALSE(DialogManager::FiringEnabled());
    StepSeconds(1.1f);
    ASSERT_TRUE(Shown());
    Dismiss();
    Step();
    // The ship is debounced in the step that ends the line, because firing is allowed again at
    // that moment and the same tap could otherwise count as a shot.
    EXPECT_TRUE(ship.Debounce());
    EXPECT_TRUE(DialogManager::FiringEnabled());
}

TEST_F(DialogTest, TheWeaponsAreAwayWhileAProviderSpeaksAndComeBackUnlessItKeepsTheOverlay) {
    AddContent("Graphs/Hud", HudInBattleGraph);
    Spawn("{template: UI/Battle/Hud, components: [StateMachine: {m_rootState: Graphs/Hud}]}");
    Step();
    FadeController& weapons = Require(Require(Hud::Instance()).WeaponsPanel());
    ASSERT_EQ(weapons.Mode(), FadeController::ItemMode::Show);
    // The order matters: the pass without the flag brings the weapons back, so the second pass
    // starts with them shown. The other way round they would already be hidden when its dialog
    // begins.
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        Say(Lines("{m_tapType: Button}", keep ? "m_keepVisibileOnExit: true" : ""));
        EXPECT_EQ(weapons.Mode(), FadeController::ItemMode::Hide);
        Dismiss();
        StepSeconds(0.4f);
        EXPECT_EQ(weapons.Mode(), keep ? FadeController::ItemMode::Hide : FadeController::ItemMode::Show);
    }
}

TEST_F(DialogTest, APressHeldFromBeforeTheProviderHoldsBackItsTapLinesButNotItsTimedOnes) {
    const Vector2 middle = Screen::Size() * 0.5f;
    // Pressed before the provider is requested, so this press belongs to whatever the player did
    // earlier and must not count as a tap on the dialog.
    InputFeed::Press(middle);
    Step();
    Say(Lines("{m_tapType: OnDown, m_dialogType: TapScreenDialog}, {m_tapType: None}"));
    Step();
    ASSERT_TRUE(Shown());
    // Even the button's handler does not get past the held press.
    Dismiss();
    StepSeconds(0.5f);
    EXPECT_EQ(completed, 0) << "held back until the press is let go";
    InputFeed::Release();
    Step();
    // A fresh press ends the tap line. Two frames later the second line is active, and as its type
    // is None it ends by itself within two more.
    InputFeed::Press(middle);
    Step(2);
    EXPECT_EQ(manager->ActiveData()->m_tapType, DialogData::TapType::None);
    Step(2);
    EXPECT_EQ(completed, 1);
    InputFeed::Release();
    Step();

    InputFeed::Press(middle);
    Step();
    // The press is held again, but a line that ends by time ignores it: the wait in Say and the
    // 0.7 seconds together exceed its 0.5 second limit.
    Say(Lines("{m_tapType: TimeOut, m_timeOutDuration: 0.5}"));
    StepSeconds(0.7f);
    EXPECT_EQ(completed, 2);
    InputFeed::Release();
    Step();
}

TEST_F(DialogTest, ExitFlagsHoldFromTheNextFrameAndAProviderWithoutLinesIsDoneAtOnce) {
    DialogManager::RequestDialog(Lines("{m_tapType: None, m_flags: DisableLook}", "m_exitFlags: DisableFiring"));
    bool sawLook = false;
    // The None line lasts so briefly that its DisableLook can be missed by a single look, so the
    // flags are sampled each frame. The loop ends once the exit flags hold, or after 60 frames.
    for (int frame = 0; frame < 60 && DialogManager::Flags() != TutorialFlags::DisableFiring; ++frame) {
        sawLook |= DialogManager::Flags() == TutorialFlags::DisableLook;
        Step();
    }
    EXPECT_TRUE(sawLook);
    EXPECT_EQ(DialogManager::Flags(), TutorialFlags::DisableFiring);
    EXPECT_FALSE(DialogManager::FiringEnabled());
    EXPECT_EQ(completed, 1);

    // Exit flags outlast their provider, so they are cleared by hand before the next dialog.
    DialogManager::SetFlags(TutorialFlags::None);
    Say(Lines(""));
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(manager->ActiveData(), nullptr);
}

TEST_F(DialogTest, AProviderHearsItIsCompleteWithItsLastLineStillActiveAndStaysTheActiveOne) {
    // The value 2.5 has no part in ending a Button line. It is a mark by which the listener can
    // recognise the line.
    DialogObject& dialog = Lines("{m_tapType: Button, m_timeOutDuration: 2.5}");
    // Stays empty if no line is active when the dialog reports completion, which makes the
    // comparison below fail.
    std::optional<float> lineWhenComplete;
    dialog.OnDialogObjectComplete.Add(this, [&](DialogObject&) {
        if (const DialogData* line = manager->ActiveData()) lineWhenComplete = line->m_timeOutDuration;
    });
    Say(dialog);
    ASSERT_TRUE(Shown());
    Dismiss();
    Step();
    ASSERT_EQ(completed, 1);
    EXPECT_EQ(lineWhenComplete, 2.5f);
    EXPECT_EQ(manager->ActiveData(), nullptr);
    // The provider remains the active one although its lines are over, so ActiveData, not
    // ActiveProvider, tells whether something is being said.
    EXPECT_EQ(manager->ActiveProvider(), &dialog);
}

TEST_F(DialogTest, ATapAboveTheParchmentCountsAlsoInALayoutThatHidesTheTapZone) {
    Say(Lines("{m_tapType: OnDown}"));
    ASSERT_TRUE(Shown());
    // Makes sure the layout really has the tap zone switched off, since otherwise the press below
    // would prove nothing about that case.
    ASSERT_FALSE(Require(overlay->TapZone()).GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(overlay->InTapZone({-10, -10}));
    InputFeed::Press(Screen::Size() * 0.5f);
    Step(2);
    EXPECT_EQ(completed, 1);
    InputFeed::Release();
    Step();
}

TEST_F(DialogTest, LeavingTheBattleCancelsALineStillWaitingToAppear) {
    // The delay of 0.5 seconds is longer than the 0.35 that Say steps, so the machine is stopped
    // while the line is active but unseen.
    Say(Lines("{m_tapType: Button, m_delay: 0.5, m_freezeGame: true, m_flags: DisableMovement}"));
    ASSERT_NE(manager->ActiveData(), nullptr);
    machineObject->GetComponent<StateMachine>()->Stop();
    // Steps well past the delay. A line that had not been cancelled would freeze the clock by now.
    StepSeconds(1);
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_EQ(DialogManager::Flags(), TutorialFlags::None);
}

TEST_F(DialogTest, ADialogActionRunsUntilItsLinesAreDoneAndSucceedsAtOnceWithout) {
    Kestrune::BT::BehaviourTree& tree = Spawn<Kestrune::BT::BehaviourTree>(R"(
        {BehaviourTree: , children: [{RootNode: , children: [
          {name: empty, components: [DialogAction]},
          {name: talk, components: [DialogAction: {m_dialogData: [{m_tapType: Button}]}]}]}]})");
    // One tick passes through both nodes: the action without lines succeeds at once, and the tree
    // goes on to "talk", which keeps the root Running.
    tree.Tick();
    EXPECT_EQ(Require(FindObjectNamed("empty")).GetComponent<DialogAction>()->Result(), NodeResult::Success);
    EXPECT_EQ(tree.Root()->Result(), NodeResult::Running);
    StepSeconds(0.4f);
    tree.Tick();
    EXPECT_EQ(tree.Root()->Result(), NodeResult::Running);
    Dismiss();
    Step();
    tree.Tick();
    EXPECT_EQ(tree.Root()->Result(), NodeResult::Success);
}

TEST_F(DialogTest, TheTapPointerStandsOnTheFirstTapPositionOrOverTheLinesTarget) {
    const auto pivotOf = [](const RectTransform& rect) {
        const Rect shown = rect.ScreenRect();
        // Compares pivots, not corners, because the two rectangles may differ in size. A rectangle
        // at x 100, 40 wide with pivot 0.5, gives 120.
        return Vector2{shown.x + rect.Pivot().x * shown.width, shown.y + rect.Pivot().y * shown.height};
    };
    Say(Lines("{m_dialogType: TapScreenDialog, m_tapType: Button}"));
    Step(2);
    EXPECT_THAT(pivotOf(*overlay->TapPointer()), IsWithin(1, pivotOf(*overlay->TapPositions()[0])));
    Dismiss();

    // Spawned just for the second half, where the target is a point in the world and needs a
    // camera to become a screen position.
    const Camera& camera = Spawn<Camera>("{tag: MainCamera, components: [Camera]}");
    TutorialTrigger& aimed = Spawn<TutorialTrigger>(R"(
        children:
          - {name: mark, position: [20, 5, 100]}
          - {name: lines, components: [TutorialTrigger: {m_dialogData: [{m_dialogType: TapScreenDialog, m_trajectoryTo: $mark}]}]}
    )");
    Say(aimed);
    Step(2);
    const Vector3 seen = camera.WorldToScreenPoint({20, 5, 100});
    EXPECT_THAT(pivotOf(*overlay->TapPointer()), IsWithin(1, Vector2(seen.x, seen.y)));
}

TEST_F(DialogTest, AWarningIsSaidOverALineThatWaitsForThePlayerAndThatLineComesBackAsItWas) {
    const Camera& camera = Spawn<Camera>("{tag: MainCamera, components: [Camera]}");
    GameObject& mark = Spawn("{name: mark, position: [20, 5, 100]}");
    DialogAction& lesson = Spawn<DialogAction>("components: [DialogAction]");
    DialogData welcome;
    DialogData aim;
    aim.m_dialogType = DialogData::DialogTypes::TapScreenDialog;
    aim.m_tapType = DialogData::TapType::OnUp;
    aim.m_flags = TutorialFlags::DisableLook;
    aim.m_trajectoryTo = &mark;
    aim.m_delay = 0.5f;
    // The lines are set before the node starts. The first is left at its defaults and ended with
    // the button, which puts the lesson on its second line when the warning comes.
    lesson.SetData({welcome, aim});
    lesson.StartNode();
    StepSeconds(0.35f);
    Dismiss();
    // Passes the second line's 0.5 second delay, so it has been seen once before it is put aside.
    StepSeconds(0.6f);
    ASSERT_TRUE(Shown());
    ASSERT_EQ(manager->ActiveData()->m_tapType, DialogData::TapType::OnUp);

    DialogObject& warning = Lines("{m_tapType: TimeOut, m_timeOutDuration: 2}");
    DialogManager::RequestWarning(warning);
    StepSeconds(0.4f);
    EXPECT_EQ(manager->ActiveProvider(), &warning);
    EXPECT_TRUE(Shown());
    // The lesson's DisableLook is lifted while the warning speaks. It has to return together with
    // the line.
    EXPECT_EQ(DialogManager::Flags(), TutorialFlags::None);
    // Said for its whole time: the line put aside is not one more provider waiting in the queue.
    float saidFor = manager->LineTime();
    while (completed == 0 && saidFor < 5) {
        Step();
        saidFor += FrameTime;
    }
    EXPECT_NEAR(saidFor, 2, 2 * FrameTime);
    EXPECT_EQ(lesson.Result(), NodeResult::Running) << "the lesson put aside is not done";

    // The lesson comes back at the line it was on, at once as it had already appeared, with its restrictions and
    // its pointer over the target.
    StepSeconds(0.35f);
    ASSERT_EQ(manager->ActiveProvider(), &lesson);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(manager->ActiveData()->m_tapType, DialogData::TapType::OnUp);
    EXPECT_EQ(DialogManager::Flags(), TutorialFlags::DisableLook);
    const Rect pointer = overlay->TapPointer()->ScreenRect();
    const Vector3 seen = camera.WorldToScreenPoint({20, 5, 100});
    EXPECT_THAT(Vector2(pointer.x + overlay->TapPointer()->Pivot().x * pointer.width,
                        pointer.y + overlay->TapPointer()->Pivot().y * pointer.height),
                IsWithin(1, Vector2(seen.x, seen.y)));
    EXPECT_EQ(lesson.Result(), NodeResult::Running);

    // The line's type is OnUp, so the press alone is not enough: the release completes the tap,
    // and as this was the last line, the action succeeds.
    InputFeed::Press(Screen::Size() * 0.5f);
    Step();
    InputFeed::Release();
    Step(2);
    EXPECT_EQ(lesson.Result(), NodeResult::Success);
    EXPECT_EQ(manager->ActiveData(), nullptr);
}

/// A line up, and another provider asked for while it is, after one more was queued.
struct TurnCase {
    std::string_view line;
    bool warning;   ///< The other is a warning, not an ordinary request.
    bool givesWay;  ///< It is said before the line up has ended.
};

// GoogleTest finds this overload through the argument's namespace and uses it to describe a
// failing case, so it has to stay in the namespace of TurnCase.
void PrintTo(const TurnCase& turn, std::ostream* out) {
    *out << turn.line << (turn.warning ? " with a warning" : " with a request");
}

class DialogTurnTest : public DialogTest, public testing::WithParamInterface<TurnCase> {};

TEST_P(DialogTurnTest, OnlyAWarningTakesTheTurnOfALineThatWaitsForThePlayer) {
    DialogObject& line = Lines(GetParam().line);
    Say(line);
    ASSERT_TRUE(Shown());
    // A warning goes before what was queued earlier, too.
    DialogManager::RequestDialog(Lines("{m_tapType: None}"));
    DialogObject& other = Lines("{m_tapType: TimeOut, m_timeOutDuration: 1}");
    if (GetParam().warning) {
        DialogManager::RequestWarning(other);
    } else {
        DialogManager::RequestDialog(other);
    }
    // Longer than the wait between providers but shorter than the other's 1 second, so if it was
    // given the turn it is still speaking when looked at.
    StepSeconds(0.5f);
    EXPECT_EQ(manager->ActiveProvider() == &other, GetParam().givesWay);
    // Zero also in the cases that give way: a line put aside does not count as completed, and the
    // queued None line has not had its turn.
    EXPECT_EQ(completed, 0);
}

INSTANTIATE_TEST_SUITE_P(Lines, DialogTurnTest,
                         testing::Values(TurnCase{"{m_tapType: OnUp, m_dialogType: TapScreenDialog}", true, true},
                                         TurnCase{"{m_tapType: OnDown, m_dialogType: TapScreenDialog}", true, true},
                                         TurnCase{"{m_tapType: Button}", true, true},
                                         TurnCase{"{m_tapType: Deflect, m_dialogType: DeflectDialog}", true, true},
                                         // A line that ends by itself is not put aside, and one that waits keeps its
                                         // turn from an ordinary request.
                                         TurnCase{"{m_tapType: TimeOut, m_timeOutDuration: 3}", true, false},
                                         TurnCase{"{m_tapType: Button}", false, false}),
                         [](const testing::TestParamInfo<TurnCase>& info) { return std::to_string(info.index); });

}  // namespace
