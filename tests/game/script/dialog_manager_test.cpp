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
        AddContent("Graphs/Talk", TalkGraph);
        // The game's own overlay.
        machineObject = &Spawn(R"(
            name: battle
            components: [StateMachine: {m_rootState: Graphs/Talk}]
            children:
              - {name: canvas, components: [Canvas], children: [{name: overlay, template: UI/Battle/TutorialUI}]}
              - {name: talk, components: [DialogManager]}
        )");
        Step();
        manager = DialogManager::Instance();
        overlay = TutorialUI::Instance();
        dismiss = Require(overlay->GetTransform().Find("box/dismiss")).GetComponent<ButtonHandler>();
    }

    /// A dialog asset of those lines, each written as YAML, that counts how often it was completed.
    DialogObject& Lines(std::string_view lines, std::string_view more = "") {
        DialogObject& dialog = Load<DialogObject>(Format("Dialogs/d{0}", ++dialogs),
                                                  Format("asset: DialogObject\nm_dialogData: [{0}]\n{1}", lines, more));
        dialog.OnDialogObjectComplete.Add(this, [this](DialogObject&) { ++completed; });
        return dialog;
    }
    /// Queues it and steps past the wait between providers.
    void Say(IDialogDataProvider& dialog) {
        DialogManager::RequestDialog(dialog);
        StepSeconds(0.35f);
    }
    bool Shown() const { return !overlay->Hidden() && manager->LineVisible(); }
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
        float shownFor = manager->LineTime();
        while (completed == before && shownFor < 10) {
            Step();
            shownFor += FrameTime;
        }
        EXPECT_NEAR(shownFor, another ? 3 : 4, 2 * FrameTime) << another;
        StepSeconds(1);
    }
}

TEST_F(DialogTest, ALineAppearsAFrameLaterOrAfterItsDelayWithTheOverlayHiddenMeanwhile) {
    DialogObject& dialog = Lines("{m_tapType: Button}, {m_tapType: Button, m_delay: 1}");
    DialogManager::RequestDialog(dialog);
    ASSERT_TRUE(StepUntil([&] { return manager->ActiveData() != nullptr; }));
    EXPECT_FALSE(manager->LineVisible());
    Step();
    EXPECT_TRUE(Shown());

    Dismiss();
    Step();
    EXPECT_TRUE(overlay->Hidden());
    EXPECT_EQ(manager->ActiveData()->m_delay, 1);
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
    StepSeconds(3);
    EXPECT_EQ(completed, 0);
    EXPECT_NEAR(manager->LineTime(), 0.5f, 0.05f);
    EXPECT_EQ(Time::Scale(), 0) << "the menu keeps the clock stopped";

    game.SetGamePaused(false);
    Time::SetScale(1);
    StepSeconds(0.6f);
    EXPECT_EQ(completed, 1);

    // Nor does a press end a line while the menu is up.
    Say(Lines("{m_tapType: Button}"));
    ASSERT_TRUE(Shown());
    game.SetGamePaused(true);
    Time::SetScale(0);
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
    EXPECT_FALSE(manager->LineVisible());
    EXPECT_FALSE(DialogManager::FiringEnabled());
    StepSeconds(1.1f);
    ASSERT_TRUE(Shown());
    Dismiss();
    Step();
    EXPECT_TRUE(ship.Debounce());
    EXPECT_TRUE(DialogManager::FiringEnabled());
}

TEST_F(DialogTest, TheWeaponsAreAwayWhileAProviderSpeaksAndComeBackUnlessItKeepsTheOverlay) {
    AddContent("Graphs/Hud", HudInBattleGraph);
    Spawn("{template: UI/Battle/Hud, components: [StateMachine: {m_rootState: Graphs/Hud}]}");
    Step();
    FadeController& weapons = Require(Require(Hud::Instance()).WeaponsPanel());
    ASSERT_EQ(weapons.Mode(), FadeController::ItemMode::Show);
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
    InputFeed::Press(middle);
    Step();
    Say(Lines("{m_tapType: OnDown, m_dialogType: TapScreenDialog}, {m_tapType: None}"));
    Step();
    ASSERT_TRUE(Shown());
    Dismiss();
    StepSeconds(0.5f);
    EXPECT_EQ(completed, 0) << "held back until the press is let go";
    InputFeed::Release();
    Step();
    InputFeed::Press(middle);
    Step(2);
    EXPECT_EQ(manager->ActiveData()->m_tapType, DialogData::TapType::None);
    Step(2);
    EXPECT_EQ(completed, 1);
    InputFeed::Release();
    Step();

    InputFeed::Press(middle);
    Step();
    Say(Lines("{m_tapType: TimeOut, m_timeOutDuration: 0.5}"));
    StepSeconds(0.7f);
    EXPECT_EQ(completed, 2);
    InputFeed::Release();
    Step();
}

TEST_F(DialogTest, ExitFlagsHoldFromTheNextFrameAndAProviderWithoutLinesIsDoneAtOnce) {
    DialogManager::RequestDialog(Lines("{m_tapType: None, m_flags: DisableLook}", "m_exitFlags: DisableFiring"));
    bool sawLook = false;
    for (int frame = 0; frame < 60 && DialogManager::Flags() != TutorialFlags::DisableFiring; ++frame) {
        sawLook |= DialogManager::Flags() == TutorialFlags::DisableLook;
        Step();
    }
    EXPECT_TRUE(sawLook);
    EXPECT_EQ(DialogManager::Flags(), TutorialFlags::DisableFiring);
    EXPECT_FALSE(DialogManager::FiringEnabled());
    EXPECT_EQ(completed, 1);

    DialogManager::SetFlags(TutorialFlags::None);
    Say(Lines(""));
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(manager->ActiveData(), nullptr);
}

TEST_F(DialogTest, AProviderHearsItIsCompleteWithItsLastLineStillActiveAndStaysTheActiveOne) {
    DialogObject& dialog = Lines("{m_tapType: Button, m_timeOutDuration: 2.5}");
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
    EXPECT_EQ(manager->ActiveProvider(), &dialog);
}

TEST_F(DialogTest, ATapAboveTheParchmentCountsAlsoInALayoutThatHidesTheTapZone) {
    Say(Lines("{m_tapType: OnDown}"));
    ASSERT_TRUE(Shown());
    ASSERT_FALSE(Require(overlay->TapZone()).GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(overlay->InTapZone({-10, -10}));
    InputFeed::Press(Screen::Size() * 0.5f);
    Step(2);
    EXPECT_EQ(completed, 1);
    InputFeed::Release();
    Step();
}

TEST_F(DialogTest, LeavingTheBattleCancelsALineStillWaitingToAppear) {
    Say(Lines("{m_tapType: Button, m_delay: 0.5, m_freezeGame: true, m_flags: DisableMovement}"));
    ASSERT_NE(manager->ActiveData(), nullptr);
    machineObject->GetComponent<StateMachine>()->Stop();
    StepSeconds(1);
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_EQ(DialogManager::Flags(), TutorialFlags::None);
}

TEST_F(DialogTest, ADialogActionRunsUntilItsLinesAreDoneAndSucceedsAtOnceWithout) {
    Kestrune::BT::BehaviourTree& tree = Spawn<Kestrune::BT::BehaviourTree>(R"(
        {BehaviourTree: , children: [{RootNode: , children: [
          {name: empty, components: [DialogAction]},
          {name: talk, components: [DialogAction: {m_dialogData: [{m_tapType: Button}]}]}]}]})");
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
        return Vector2{shown.x + rect.Pivot().x * shown.width, shown.y + rect.Pivot().y * shown.height};
    };
    Say(Lines("{m_dialogType: TapScreenDialog, m_tapType: Button}"));
    Step(2);
    EXPECT_THAT(pivotOf(*overlay->TapPointer()), IsWithin(1, pivotOf(*overlay->TapPositions()[0])));
    Dismiss();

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

}  // namespace
