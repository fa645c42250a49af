/*
 * Runs the front end inside small state graphs and checks which way it leaves, what it plays and
 * which screens it lets the player choose. The graphs are written as content, a state machine is
 * spawned on them, and after two steps the tests read the entered states and exit names. The music
 * test needs no graph, because it calls the front end's static functions and reads the audio
 * playlist. The options store is shared between the fixture and the game code through DataAccess.
 */
#include "game/frontend/frontend.h"

#include "engine/audio/audio.h"
#include "framework/core/states/state_machine.h"
#include "framework/ui/buttons/button_handler.h"
#include "game/progress/data_access.h"
#include "game/views/ui_options_data_store.h"
#include "tests/support/world_test.h"

namespace {

class FrontEnd : public WorldTest {
protected:
    FrontEnd() {
        MountGameContent();
        // The path is the one given to DataAccess below, so a volume set through this pointer is
        // the one that the music fades to.
        options = &Load<UIOptionsDataStore>("Data/options", "asset: UIOptionsDataStore");
        Spawn("components: [DataAccess: {m_optionsDataStore: Data/options}]");
        AddContent("Prefabs/TavernSound", "name: TavernSound");
        AddContent("Prefabs/HarbourSound", "name: HarbourSound");
    }
    /// The front end entered by `entry`: its selector leaves it on "harbor_title" and stays on "harbor".
    StateMachine& Enter(std::string_view entry) {
        // The entry is part of the path, so a test that enters twice gets two graphs: "startup"
        // makes Graphs/Front_startup and "battle" makes Graphs/Front_battle.
        const std::string graph = Format("Graphs/Front_{0}", entry);
        // The entry name is passed through: front.startup leads to select.startup. Of the
        // selector's exits, harbor_title goes on to `out` and so leaves the front end, while
        // harbor leads nowhere and so keeps it entered.
        AddContent(graph, Format(R"(
            asset: StateDef
            states:
              front:
                class: Frontend
                in: [startup, battle]
                states: {{select: Frontend+state_FlowSelector}}
                links: [in.* -> select.*, select.harbor_title -> out, select.harbor -> none]
            links: [in -> front.{0}, front -> none]
        )",
                                 entry));
        auto& machine = Spawn<StateMachine>(Format(R"(
            components: [StateMachine: {{m_rootState: {0}}}]
            children:
              - name: front
                components:
                  - Frontend: {{m_tavernAudioPrefab: Prefabs/TavernSound, m_harbourAudioPrefab: Prefabs/HarbourSound}}
        )",
                                                   graph));
        Step(2);
        return machine;
    }
    static std::string Selected(const StateMachine& machine) {
        // The exit name can still be read after the front end has been left, which the startup
        // case relies on.
        return Require(Require(machine.RootRef()->GetStateReference("front")).GetStateReference("select")).ExitName();
    }

    UIOptionsDataStore* options = nullptr;
};

TEST_F(FrontEnd, TheStartGoesToTheTitleAndAReturnToTheHarbourWithItsSoundsAboard) {
    StateMachine& start = Enter("startup");
    EXPECT_EQ(Selected(start), "harbor_title");
    // Left at once, so its sound objects have gone again.
    EXPECT_FALSE(FindObjectNamed("TavernSound"));
    EXPECT_FALSE(FindObjectNamed("HarbourSound"));
    // The first machine is destroyed and a step is run before the next one is spawned, so that the
    // two front ends do not overlap.
    Destroy(&start.GetGameObject());
    Step();

    StateMachine& back = Enter("battle");
    EXPECT_EQ(Selected(back), "harbor");
    const Frontend& front = Require(back.GetComponentInChildren<Frontend>(Inactive::Include));
    // An assertion, since the lines below dereference both pointers.
    ASSERT_TRUE(front.TavernAudio() && front.HarbourAudio());
    EXPECT_EQ(front.TavernAudio()->Name(), "TavernSound");
    EXPECT_EQ(front.HarbourAudio()->Name(), "HarbourSound");
}

TEST_F(FrontEnd, MusicFadesToThePlayersVolumeAndStopsSilentlyOnTheSamePlaylist) {
    options->SetMusicVolume(0.5f);
    Frontend::PlayMusic("tavern");
    // Playlist and clip are checked before any step, so they must change within the call; only the
    // volume takes time.
    EXPECT_EQ(Audio::CurrentPlaylist(), "music_fe");
    EXPECT_EQ(Audio::CurrentPlaylistClip(), "tavern");
    // Long enough for the whole fade, up here and down to silence below.
    StepSeconds(1.2f);
    EXPECT_FLOAT_EQ(Audio::PlaylistVolume(), 0.5f);
    Frontend::StopMusic();
    StepSeconds(1.2f);
    EXPECT_FLOAT_EQ(Audio::PlaylistVolume(), 0);
    EXPECT_EQ(Audio::CurrentPlaylist(), "music_fe");
    // Without an argument the clip is "music", on the playlist that stopping left in place.
    Frontend::PlayMusic();
    EXPECT_EQ(Audio::CurrentPlaylistClip(), "music");
}

TEST_F(FrontEnd, OnlyAScreenThatTheGraphLeadsToCanBeChosen) {
    // The three exits of `choose` differ only in their links: harbour leads to a state, while
    // tavern and map lead to none. That difference alone decides which buttons can be pressed.
    AddContent("Graphs/Ashore", R"(
        asset: StateDef
        states:
          front:
            class: Frontend
            states:
              choose: Frontend+state_ChooseScreen
              harbour: Frontend+state_ChooseScreen
            links:
              - in -> choose
              - choose.harbour -> harbour
              - choose.tavern, .map, harbour.* -> none
        links: [in -> front, front -> none]
    )");
    const StateMachine& machine = Spawn<StateMachine>(R"(
        components: [Canvas, StateMachine: {m_rootState: Graphs/Ashore}]
        children:
          - name: front
            components:
              - Frontend: {m_screensPanel: ./panel, m_screenButtons: [./panel/harbour, ./panel/tavern, ./panel/map]}
            children:
              - name: panel
                components: [CanvasGroup, FadeController: {m_canvasGroup: .}]
                children:
                  - {name: harbour, components: [RectTransform, Image, Button, ButtonHandler]}
                  - {name: tavern, components: [RectTransform, Image, Button, ButtonHandler]}
                  - {name: map, components: [RectTransform, Image, Button, ButtonHandler]}
    )");
    Step(2);
    const auto interactable = [](std::string_view name) {
        return Require(Require(FindObjectNamed(name)).GetComponent<Button>()).Interactable();
    };
    EXPECT_TRUE(interactable("harbour"));
    EXPECT_FALSE(interactable("tavern"));
    EXPECT_FALSE(interactable("map"));

    const StateRef& front = Require(machine.RootRef()->GetStateReference("front"));
    ButtonHandler& handler = Require(Require(FindObjectNamed("tavern")).GetComponent<ButtonHandler>());
    // The click goes straight to the handler, past the button's disabled look, so the state itself
    // has to refuse a screen that leads nowhere.
    handler.StateBehaviourButton("tavern_button");
    EXPECT_TRUE(Require(front.GetStateReference("choose")).IsEntered());
    // Sent through the tavern's handler on purpose: the name in the click chooses the screen, not
    // the button that sends it. The state changes within the call, without a step.
    handler.StateBehaviourButton("button_harbour");
    EXPECT_FALSE(Require(front.GetStateReference("choose")).IsEntered());
    EXPECT_TRUE(Require(front.GetStateReference("harbour")).IsEntered());
}

}  // namespace
