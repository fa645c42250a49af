/*
 * Runs small state graphs built from HelperStates nodes and checks where each one ends up or what
 * it did to input, faders, resources and sound. Run in the Helpers fixture stores the graph as
 * content, spawns a StateMachine on it and steps twice; In then looks for a node among the active
 * ones, and Click tells whether a state took a click. QuestCheck builds on this with a graph that
 * has an end node for each outcome of the quest check. Tests that run several graphs call Restart
 * in between, since Run spawns another machine and In searches all that it finds.
 */
#include "game/harbour/helper_states.h"

#include "engine/assets/scene_loading.h"
#include "engine/audio/audio.h"
#include "engine/base/files.h"
#include "engine/input/input.h"
#include "framework/core/states/active_states.h"
#include "framework/core/states/state_machine.h"
#include "framework/scripting/quests/base_quest.h"
#include "framework/ui/buttons/button_handler.h"
#include "framework/ui/faders/fade_controller.h"
#include "game/battle/the_game.h"
#include "game/campaign/level_quest.h"
#include "game/frontend/nav_bar_ui.h"
#include "services/adverts/adverts.h"
#include "tests/support/flag_assets.h"
#include "tests/support/world_test.h"

namespace {

/// A graph of helper states run by a machine, and the names of the nodes that are active.
class Helpers : public WorldTest {
protected:
    // Takes the graph and the child list as text. The children belong to the object that carries
    // the machine, so a node such as bar can be matched by a child object of that name.
    void Run(std::string_view graph, std::string_view children = "[]") {
        AddContent("Graphs/Helpers", graph);
        // The listener is keyed by the fixture, so removing it first keeps a second Run in the
        // same test from registering it twice. It is added before the machine is spawned, which
        // makes it older than the listeners of the states.
        ButtonHandler::OnButtonClick->RemoveAll(this);
        ButtonHandler::OnButtonClick->Add(this,
                                          [this](std::string_view, ButtonHandler&) { return fellThrough = true; });
        Spawn(
            Format("{{components: [HelperStates: {{}}, StateMachine: {{m_rootState: Graphs/Helpers}}], children: {0}}}",
                   children));
        Step(2);
    }
    // Matches part of a line, so a node whose name lies within another's is found for both: asking
    // for "active" also succeeds while "inactive" is active.
    bool In(std::string_view node) const {
        for (StateMachine* machine : FindObjectsOfType<StateMachine>()) {
            for (const std::string& line : ActiveStates::Lines(machine->RootRef()))
                if (ContainsText(line, node)) return true;
        }
        return false;
    }
    /// Clicks a button of that name and gives whether a state took the click before the oldest listener heard it.
    bool Click(std::string_view name) {
        // The flag stays set after a click that fell through, so it has to be cleared before the
        // next one.
        fellThrough = false;
        Spawn<ButtonHandler>("components: [ButtonHandler]").StateBehaviourButton(name);
        return !fellThrough;
    }

    bool fellThrough = false;
};

TEST_F(Helpers, PassThruCarriesTheParentsEntryOnToTheExitInTheSamePlace) {
    struct Case {
        const char* entry;
        const char* exits;
        const char* reached;
    };
    // The exit is picked by the position of the parent's entry: second is index 1, which in [a, b,
    // c] is b. With [a] there is no index 1, and the exit that does exist is taken.
    for (const Case& c :
         {Case{"second", "[a, b, c]", "got_b"}, Case{"first", "[a, b, c]", "got_a"}, Case{"second", "[a]", "got_a"}}) {
        Run(Format(R"(
            asset: StateDef
            m_disableGameObject: false
            states:
              parent:
                in: [first, second]
                out: [a, b, c]
                states: {{pass: {{class: HelperStates+state_ExitPassThru, out: {1}}}}}
                links: [in.* -> pass, pass.* -> out.*]
              got_a: {{states: {{}}}}
              got_b: {{states: {{}}}}
              got_c: {{states: {{}}}}
            links: [in -> parent.{0}, parent.a -> got_a, parent.b -> got_b, parent.c -> got_c]
        )",
                   c.entry, c.exits));
        EXPECT_TRUE(In(c.reached)) << c.entry << " with " << c.exits;
        Restart();
    }
}

/// The quest node of a check, and where each exit leads.
class QuestCheck : public Helpers {
protected:
    // The text given is pasted inside the braces of the check node, so it is either empty or
    // starts with a comma, as in ", object: Quests/checked".
    std::string Check(std::string_view object) {
        // The link from check.* is a fallback for exits without a link of their own; active,
        // inactive and error have one, which wins over it.
        Run(Format(R"(
            asset: StateDef
            m_disableGameObject: false
            states:
              check: {{state: HelperStates+state_CheckQuestState{0}}}
              complete: {{states: {{}}}}
              active: {{states: {{}}}}
              inactive: {{states: {{}}}}
              error: {{states: {{}}}}
            links: [in -> check, check.* -> complete, check.active -> active, check.inactive -> inactive,
                    check.error -> error])",
                   object));
        // The order matters because In matches parts of names: "inactive" contains "active" and so
        // has to be tried first.
        for (const char* end : {"inactive", "active", "complete", "error"})
            if (In(end)) return end;
        return "";
    }
};

TEST_F(QuestCheck, LeavesByTheQuestsStateAndALevelCountsAsActiveInATestBattle) {
    struct Case {
        const char* asset;
        QuestState state;
        bool testBattle;
        const char* reached;
    };
    // The test battle alters one case: an inactive LevelQuest leaves by active. An inactive
    // BaseQuest stays inactive there, and a complete one stays complete.
    for (const Case& c :
         {Case{"BaseQuest", QuestState::Complete, true, "complete"},
          Case{"BaseQuest", QuestState::Inactive, true, "inactive"},
          Case{"LevelQuest", QuestState::Inactive, false, "inactive"},
          Case{"LevelQuest", QuestState::Inactive, true, "active"}, Case{"", QuestState::Inactive, false, "error"}}) {
        std::string object;
        if (*c.asset) {
            AddContent("Quests/checked", Format("asset: {0}", c.asset));
            // The state is set on the loaded asset before the graph runs, since the check reads it
            // on entry. The same holds for the test battle below.
            Require(Resources::Load<Quest>("Quests/checked")).SetState(c.state);
            object = ", object: Quests/checked";
        }
        if (c.testBattle) Spawn<TheGame>("components: [TheGame]").SetTestMode(true);
        EXPECT_EQ(Check(object), c.reached) << c.asset << (c.testBattle ? " in a test battle" : "");
        Restart();
    }
}

TEST_F(Helpers, AClickListenerTakesOnlyItsButtonWithOrWithoutTheButtonMarks) {
    for (const char* name : {"go", "button_go", "go_button"}) {
        Run(R"(
            asset: StateDef
            m_disableGameObject: false
            states: {listen: {state: HelperStates+state_ButtonClickListener, data: {button: go}}, done: {states: {}}}
            links: [in -> listen, listen -> done])");
        // "gone" starts with the listened name, so this shows that the whole name is compared and
        // not just its beginning.
        EXPECT_FALSE(Click("gone"));
        EXPECT_FALSE(In("done"));
        EXPECT_TRUE(Click(name)) << name;
        EXPECT_TRUE(In("done")) << name;
        Restart();
    }
}

TEST_F(Helpers, DebouncingWaitsForAPressHeldFromBeforeToBeLetGo) {
    // The press starts before the graph does, so the state finds it already held when it is
    // entered.
    InputFeed::Press({10, 10});
    Run(R"(
        asset: StateDef
        m_disableGameObject: false
        states: {debounce: HelperStates+state_DebounceButtons, done: {states: {}}}
        links: [in -> debounce -> done])");
    Step(3);
    EXPECT_FALSE(In("done"));
    InputFeed::Release();
    EXPECT_TRUE(StepUntil([&] { return In("done"); }, 0.1f));
}

TEST_F(Helpers, BlockingSwallowsClicksAheadOfListenersThatCameLater) {
    Run(R"(
        asset: StateDef
        m_disableGameObject: false
        states: {block: HelperStates+state_BlockButtons}
        links: [in -> block])");
    // The fixture's own listener is older than the block and this one is newer, so the two checks
    // below cover both sides of it.
    bool heard = false;
    Tracked later;
    ButtonHandler::OnButtonClick->Add(&later, [&heard](std::string_view, ButtonHandler&) { return heard = true; });
    EXPECT_TRUE(Click("anything"));
    EXPECT_FALSE(heard);
    // The lambda refers to the local variable heard, so its registration must not outlive this
    // test.
    ButtonHandler::OnButtonClick->RemoveAll(&later);
}

TEST_F(Helpers, FaderStatesFindTheNamedFaderAmongTheirParentsAndLeaveWithoutOne) {
    // Shown through the bar, then hidden at once by the bar's name, or by a name that no parent has.
    for (const char* name : {"bar", "nobody"}) {
        // The states follow one another without a click, so done is also reached when hide finds
        // no fader to act on.
        Run(Format(R"(
            asset: StateDef
            m_disableGameObject: false
            states:
              bar:
                class: NavBarUI
                m_disableGameObject: false
                states:
                  show: {{state: HelperStates+state_Show, data: {{parent_name: ""}}}}
                  hide: {{state: HelperStates+state_HideImmediate, data: {{parent_name: {0}}}}}
                  done: {{states: {{}}}}
                links: [in -> show -> hide -> done]
            links: [in -> bar, "bar.exit -> none"])",
                   name),
            "[{name: bar, components: [NavBarUI: {m_root: ./root}], children: [{name: root, components: [CanvasGroup, "
            "FadeController]}]}]");
        EXPECT_TRUE(In("done")) << name;
        const FadeController& fader = Require(FindObjectOfType<FadeController>());
        // For "bar" the hide state found the fader and turned it to Hide. For "nobody" it left the
        // fader alone, so the Show of the state before it remains.
        EXPECT_EQ(fader.Mode(), std::string_view(name) == "bar" ? Kestrune::ItemController::ItemMode::Hide
                                                                : Kestrune::ItemController::ItemMode::Show)
            << name;
        Restart();
    }
}

TEST_F(Helpers, ReleasingFreesWhatALevelTakenAwayLeftUnusedAndThenLeaves) {
    const TemporaryFolder folder;
    ASSERT_TRUE(WriteFile(folder.Path() / "Flags/skull.flag", ""));
    ASSERT_TRUE(WriteFile(folder.Path() / "Flags/harbour.flag", ""));
    Resources::Mount(folder.Path());
    AddContent("Scenes/core", "objects: [{name: mast, components: [Mast: {flag: Flags/harbour}]}]");
    AddContent("Scenes/level", "objects: [{name: mast, components: [Mast: {flag: Flags/skull}]}]");
    const Mast& ashore = Require(Require(Scenes::LoadNow("core")).Find("mast")->GetComponent<Mast>());
    // Loaded on top of core, so that unloading it takes one mast away while the other goes on
    // using its flag.
    Scene& level = Require(Scenes::LoadNow("level", LoadMode::Additive));
    Step();
    // A Lifetime tells whether the flag still exists without keeping it loaded, which a reference
    // held here might do and so spoil the check.
    const Lifetime skull = Require(level.Find("mast")->GetComponent<Mast>()->flag.Get()).GetLifetime();
    Scenes::Unload(level);
    Step();
    ASSERT_TRUE(skull.IsAlive()) << "nothing frees it by itself";

    Run(R"(
        asset: StateDef
        m_disableGameObject: false
        states: {release: HelperStates+state_ReleaseUnusedResources, done: {states: {}}}
        links: [in -> release -> done])");
    // The wait comes before the check on the flag, because leaving the state is the sign that the
    // release has finished.
    EXPECT_TRUE(StepUntil([&] { return In("done"); }, 1));
    EXPECT_FALSE(skull.IsAlive());
    EXPECT_NE(ashore.flag, nullptr) << "what is still in use stays";
}

TEST_F(Helpers, AudioFadeReadsItsVolumeTheSameInEveryLanguageAndIgnoresABadOne) {
    Audio::SetMasterVolume(1);
    // "0,5" is refused as a whole, neither cut to 0 nor read as a half, so the volume stays at 1.
    // The one entry that changes the volume stands last, behind those that expect it untouched.
    for (const auto& [volume, expected] :
         std::vector<std::pair<const char*, float>>{{"loud", 1}, {"", 1}, {"0,5", 1}, {"0.5", 0.5f}}) {
        Run(Format(R"(
            asset: StateDef
            m_disableGameObject: false
            states: {{fade: {{state: HelperStates+state_AudioFade, data: {{volume: "{0}"}}}}}}
            links: [in -> fade])",
                   volume));
        EXPECT_FLOAT_EQ(Audio::MasterVolume(), expected) << volume;
        Restart();
    }
    // The master volume belongs to Audio and not to the fixture, so it is put back for the tests
    // that follow.
    Audio::SetMasterVolume(1);
}

TEST_F(Helpers, TheFirstAdvertOfARunWorksAlsoWhereNoSceneMadeTheAdvertManagerBeforehand) {
    MountGameContent();
    Run(R"(
        asset: StateDef
        m_disableGameObject: false
        states:
          watch: {state: HelperStates+state_WatchAdvert, data: {context: sails}}
          failed: {states: {}}
          success: {states: {}}
        links: [in -> watch, "watch.failed, .timeout -> failed", "watch.success, .skipped -> success"])");
    // One second more than the advert lasts, so that it has run out when the nodes are checked.
    StepSeconds(Services::AdvertSeconds + 1);
    EXPECT_TRUE(In("success"));
    EXPECT_FALSE(In("failed"));
}

}  // namespace
