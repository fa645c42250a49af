/*
 * Plays the splash screens and the title page inside small state graphs and checks when, and by
 * which exit, each one leaves. Both fixtures mount the game's content, add a graph of their own
 * and spawn a StateMachine on it, whose first frame runs before the helper returns. The tests then
 * let time pass or send button names, and read the result from the fades, the active flags and the
 * ExitName of the state in the root graph. That name can still be read after the state has been
 * left, which the exit checks depend on.
 */
#include "app/frontend/landing_page.h"
#include "app/frontend/splash_screen.h"
#include "engine/device/device.h"
#include "framework/core/states/state_machine.h"
#include "framework/ui/buttons/button_handler.h"
#include "framework/ui/faders/fade_panel.h"
#include "game/battle/the_game.h"
#include "game/campaign/journey_manager.h"
#include "tests/support/world_test.h"

namespace {

// Format turns the doubled braces into single ones, so s0 yields {name: s0, components: [...]}.
// The group that fades sits on the same object as its controller.
std::string Fader(std::string_view name) {
    return Format("{{name: {0}, components: [CanvasGroup, FadeController: {{m_canvasGroup: .}}]}}", name);
}

class Splash : public WorldTest {
protected:
    Splash() {
        // The mount comes first because the panel below is spawned from a template.
        MountGameContent();
        Spawn("template: UI/FadePanel\ntag: FadePanel");
        // The inner wait runs beside the screens, and its end leads to none, so it does not make
        // splash exit.
        AddContent("Graphs/Splash", R"(
            asset: StateDef
            states:
              splash:
                class: SplashScreen
                states: {wait: SplashScreen+state_WaitUntilFInished}
                links: [in -> wait, wait -> none]
              cancel: SplashScreen+state_Cancel
            links: [in -> splash, splash -> none, cancel -> none]
        )");
        // The same splash without the inner wait, for tests that time the screens and the exit
        // alone.
        AddContent("Graphs/SplashAlone", R"(
            asset: StateDef
            states: {splash: {class: SplashScreen}}
            links: [in -> splash, splash -> none]
        )");
    }
    // Builds one child per screen and lists their paths in the same order, so Run(2) gives "./s0,
    // ./s1" and the children s0 and s1. Zero screens give two empty lists. It ends with one frame,
    // so times in the tests count from a splash that is already running.
    StateMachine& Run(int screens, std::string_view graph = "Graphs/Splash") {
        std::vector<std::string> paths, children;
        for (int i = 0; i < screens; ++i) {
            paths.push_back(Format("./s{0}", i));
            children.push_back(Fader(Format("s{0}", i)));
        }
        machine = &Spawn<StateMachine>(Format(R"(
            components: [Canvas, StateMachine: {{m_rootState: {2}}}]
            children:
              - name: splash
                components: [SplashScreen: {{m_screens: [{0}]}}]
                children: [{1}]
        )",
                                              Join(paths, ", "), Join(children, ", "), graph));
        // Inactive objects are searched too, so the lookup does not depend on the splash being
        // active yet.
        splash = &Require(machine->GetComponentInChildren<SplashScreen>(Inactive::Include));
        Step();
        return *machine;
    }
    // How far the screen has faded in, from 0 to 1. Showing reads the direction instead, which
    // already says Show while the value is still on its way up.
    float Shown(int screen) const {
        return Require(Require(splash->GetTransform().Find(Format("s{0}", screen))).GetComponent<FadeController>())
            .Value();
    }
    bool Showing(int screen) const {
        return Require(Require(splash->GetTransform().Find(Format("s{0}", screen))).GetComponent<FadeController>())
                   .Mode() == Kestrune::ItemController::ItemMode::Show;
    }
    bool SplashLeft() const { return Require(machine->RootRef()->GetStateReference("splash")).ExitName() == "exit"; }

    StateMachine* machine = nullptr;
    SplashScreen* splash = nullptr;
};

TEST_F(Splash, EachScreenFadesInOverTheLastAndTheOverlayFollowsTheLast) {
    // Each screen has a turn of 3 seconds, and the extra 0.05 puts the checks just past each
    // change, at 3.05, 6.05, 9.05 and 12.05 seconds.
    Run(3, "Graphs/SplashAlone");
    EXPECT_EQ(SplashScreen::Instance(), splash);
    EXPECT_EQ(Shown(0), 1);
    EXPECT_EQ(Shown(1), 0);
    StepSeconds(3.05f);
    EXPECT_TRUE(Showing(1));
    EXPECT_EQ(Shown(0), 1);  // It stays up under the next one.
    StepSeconds(3);
    // Screen 0 goes when screen 2 comes, not when screen 1 does, so there is a screen underneath
    // during each fade.
    EXPECT_EQ(Shown(0), 0);
    EXPECT_TRUE(Showing(2));
    StepSeconds(3);
    EXPECT_EQ(Shown(1), 0);
    // At 9.05 seconds the last screen's turn is over, but the overlay still has its own 3 seconds
    // before the exit.
    EXPECT_FALSE(SplashLeft());
    StepSeconds(3);
    EXPECT_EQ(Shown(2), 0);
    EXPECT_TRUE(SplashLeft());
}

TEST_F(Splash, WithoutScreensTheOverlayComesAfterOneScreenTimeAndTheExitOneLater) {
    Run(0, "Graphs/SplashAlone");
    // The checks at 2.9 and 3.1 seconds lie on both sides of the first turn. Passing it must not
    // end the splash, which leaves by 6.1.
    StepSeconds(2.9f);
    EXPECT_FALSE(SplashLeft());
    StepSeconds(0.2f);
    EXPECT_FALSE(SplashLeft());
    StepSeconds(3);
    EXPECT_TRUE(SplashLeft());
}

TEST_F(Splash, ACancelledSplashLeavesAtOnceAndItsWaitDestroysTheScreens) {
    // Needs the default graph, because the inner wait is what removes the screens.
    Run(2);
    StepSeconds(1);
    splash->Cancel();
    // Read before another frame runs, so Cancel itself has to hide the screen. The exit and the
    // destruction may take the next Step.
    EXPECT_EQ(Shown(0), 0);
    Step();
    EXPECT_TRUE(SplashLeft());
    EXPECT_EQ(splash->ScreenCount(), 0);
    EXPECT_FALSE(FindObjectNamed("s0"));
}

TEST_F(Splash, TheWaitEndsOnceTheOverlayHasCoveredForTwoSeconds) {
    Run(1);
    // With one screen the overlay starts at 3 seconds, so the wait should end at 5. The checks
    // fall at 4.6 and 5.2.
    StepSeconds(3.1f);  // The overlay's fade began.
    const StateRef& wait = Require(Require(machine->RootRef()->GetStateReference("splash")).GetStateReference("wait"));
    EXPECT_TRUE(wait.IsEntered());
    StepSeconds(1.5f);
    EXPECT_TRUE(wait.IsEntered());
    StepSeconds(0.6f);
    EXPECT_FALSE(wait.IsEntered());
}

TEST_F(Splash, ALevelOpenedOnItsOwnGoesOnWithoutCancellingTheSplash) {
    TheGame& game = Spawn<TheGame>("components: [TheGame]");
    // Test mode has to be set before Run, whose closing frame already enters the wait and lets it
    // decide.
    game.SetTestMode(true);
    Run(2);
    const StateRef& wait = Require(Require(machine->RootRef()->GetStateReference("splash")).GetStateReference("wait"));
    EXPECT_FALSE(wait.IsEntered());
    // Not cancelled: a cancelled splash would leave on its next frame.
    Step(3);
    EXPECT_FALSE(SplashLeft());
}

/// The title page under a graph that marks which exit it took.
class Title : public WorldTest {
protected:
    Title() {
        MountGameContent();
        // Play passes from wait through hide to the plain exit, while the six named exits skip
        // hide and come out under their own names. The outer title.* accepts any of them, so
        // ExitName tells which one was taken.
        AddContent("Graphs/Title", R"(
            asset: StateDef
            states:
              title:
                class: LandingPage
                out: [exit, settings, leaderboards, achievements, sign_out, connect, back]
                states: {show: LandingPage+state_ShowPlayButton, wait: LandingPage+state_WaitForButtonThru,
                         hide: LandingPage+state_HidePlayButton}
                links:
                  - in -> show -> wait -> hide -> out
                  - wait.settings, .leaderboards, .achievements, .sign_out, .connect, .back -> out.*
            links: [in -> title, title.* -> none]
        )");
    }
    // An empty address is a case of its own, in which the page hides its more_games button. The
    // quotes in the layout keep that value a string.
    void Open(std::string_view more_games_url = "https://store.example/publisher") {
        machine = &Spawn<StateMachine>(Format(R"(
            components: [Canvas, StateMachine: {{m_rootState: Graphs/Title}}]
            children:
              - name: title
                components:
                  - LandingPage: {{m_panel: ./panel, m_playButton: ./play, m_settingsButton: ./panel/settings,
                                  m_moreGamesUrl: "{0}", m_moreGamesButton: ./panel/more_games}}
                children:
                  - name: panel
                    components: [CanvasGroup, FadeController: {{m_canvasGroup: .}}]
                    children:
                      - {{name: settings, components: [RectTransform, ButtonHandler, GameObjectGroups]}}
                      - {{name: more_games, components: [RectTransform, ButtonHandler]}}
                  - {1}
        )",
                                              more_games_url, Fader("play")));
        Step();
    }
    // Sends every name through the handler of more_games, because the page goes by the name it
    // receives and not by the button that sent it.
    void Press(std::string_view name) {
        Require(FindObjectNamed("more_games")).GetComponent<ButtonHandler>()->StateBehaviourButton(std::string(name));
    }
    std::string Left() const { return Require(machine->RootRef()->GetStateReference("title")).ExitName(); }
    // Reads the object's own flag, so a hidden panel above it does not change the answer.
    bool Active(std::string_view name) const {
        return Require(machine->GetTransform().Find(Format("title/panel/{0}", name))).GetGameObject().ActiveSelf();
    }

    StateMachine* machine = nullptr;
};

TEST_F(Title, EachButtonLeavesByItsOwnExitAndMoreGamesOnlyOpensTheStorePage) {
    for (const auto& [click, exit] :
         std::vector<std::pair<std::string, std::string>>{{"big_play_button", "exit"},
                                                          {"button_settings", "settings"},
                                                          {"leaderboards", "leaderboards"},
                                                          {"achievements_button", "achievements"},
                                                          {"sign_out", "sign_out"},
                                                          {"connect", "connect"},
                                                          {"back", "back"}}) {
        SCOPED_TRACE(click);
        Open();
        Press("more_games");
        // A name the page doesn't know must be ignored, and more_games must not leave the page, so
        // title is still entered before the real click.
        Press("unknown");
        EXPECT_TRUE(Require(machine->RootRef()->GetStateReference("title")).IsEntered());
        Press(click);
        EXPECT_EQ(Left(), exit);
        Destroy(&machine->GetGameObject());
        // Lets the old page go before the next round looks up more_games by name.
        Step();
    }
    // One address for each of the seven rounds, so neither the unknown name nor the real clicks
    // opened another.
    EXPECT_EQ(Device::Current().openedAddresses.size(), 7u);
}

TEST_F(Title, TheSettingsButtonShowsOnlyInTheHarbourAndMoreGamesOnlyWithAnAddress) {
    // Without a journey the page asks nothing of one, and makes none.
    Open("");
    EXPECT_FALSE(Active("settings"));
    EXPECT_EQ(JourneyManager::Instance(), nullptr);
    Destroy(&machine->GetGameObject());
    Step();

    JourneyManager& journey = Spawn<JourneyManager>("components: [JourneyManager]");
    // Goes through the whole enum, so a location added later is expected to hide the settings
    // button unless this test is changed.
    for (const JourneyLocation location : EnumValues<JourneyLocation>()) {
        SCOPED_TRACE(EnumName(location));
        // Set before Open, since the page's first frame runs in there.
        journey.SetCurrentLocation(location);
        Open("");
        EXPECT_EQ(Active("settings"), location == JourneyLocation::Harbour);
        EXPECT_FALSE(Active("more_games"));
        Destroy(&machine->GetGameObject());
        Step();
    }
}

}  // namespace
