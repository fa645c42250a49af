/*
 * Drives the campaign tutorial through its public calls: the overlay that shows a dialogue line,
 * the controllers that step through named interaction states, the intro that places or sails the
 * player's ship, and the state graphs that decide whether a level counts as the tutorial. Scenes
 * are spawned from text, advanced with Step or StepSeconds and then inspected. The overlay tests
 * share one scene built by their fixture, while the flow tests spawn their own after the game
 * content is mounted. Ships, dialogue, camera and manager are reached through singletons, so
 * objects have to be spawned and registered before the calls that look them up.
 */
#include "engine/ui/text/text.h"
#include "framework/core/game_object_groups.h"
#include "framework/core/states/state_machine.h"
#include "framework/motion/cameras/camera_controller.h"
#include "framework/motion/cameras/camera_sequence.h"
#include "framework/motion/paths/follow_script.h"
#include "framework/scripting/interaction/interaction_controller.h"
#include "framework/ui/buttons/journey_element.h"
#include "game/battle/the_game.h"
#include "game/campaign/level_quest.h"
#include "game/campaign/tutorial_manager.h"
#include "game/campaign/tutorial_ui.h"
#include "game/combat/captain.h"
#include "game/combat/ship_manager.h"
#include "game/combat/turrets/ammo_manager.h"
#include "game/items/property_names.h"
#include "game/items/property_values.h"
#include "game/script/dialog_manager.h"
#include "tests/support/ui_test.h"

namespace {

// Holds the overlay and two hint objects in separate hierarchies. Both hints start inactive, so a
// hint found active was switched on by the line being shown.
class TutorialOverlayTest : public UiTest {
protected:
    TutorialOverlayTest() {
        // The identifiers exist before the hint elements that name them by path, and the tests put
        // these same pointers into m_hints.
        mark = &Load<Identifier>("Ids/Mark", "asset: Identifier");
        go = &Load<Identifier>("Ids/Go", "asset: Identifier");
        hints = &Spawn(R"(
            tag: ui_root
            children:
              - {name: mark, active: false, components: [JourneyElement: {m_identifier: Ids/Mark}]}
              - {name: go, active: false, components: [JourneyElement: {m_identifier: Ids/Go}]}
        )");
        // Spawn returns the TutorialUI on the child, not the Canvas root, so part paths start
        // below the overlay, as in "box/title". The $names bind its fields to objects further
        // down. Only DefaultDialog owns the box and there is no DeflectDialog group, which the
        // second line of the first test relies on.
        overlay = &Spawn<TutorialUI>(R"(
            components: [Canvas]
            children:
              - name: overlay
                components:
                  - RectTransform: {anchor: fill}
                  - TutorialUI: {m_title: $title, m_content_a: $a, m_content_b: $b, m_button: $dismiss, m_characters: $faces}
                  - GameObjectGroups: {m_groups: [{Name: None}, {Name: DefaultDialog, Objects: [$box]}]}
                children:
                  - name: box
                    components: [RectTransform: {anchor: fill}]
                    children:
                      - {name: title, components: [RectTransform, Text]}
                      - {name: a, components: [RectTransform, Text]}
                      - {name: b, components: [RectTransform, Text]}
                      - {name: dismiss, components: [RectTransform]}
                  - name: faces
                    components: [GameObjectGroups: {m_groups: [{Name: quartermaster, Objects: [$qm]}, {Name: captain, Objects: [$cap]}]}]
                    children: [{name: qm}, {name: cap}]
        )");
        Step();
    }
    /// Of the overlay's parts or the hints, by path.
    bool Active(std::string_view path) const { return Part(path).ActiveSelf(); }
    std::string TextOf(std::string_view path) const { return Require(Part(path).GetComponent<Text>()).GetText(); }
    // Searches below the overlay first and below the hints second, so a path present in both
    // yields the overlay's part. Inactive parts are found too, otherwise the checks that something
    // is switched off could not be made.
    GameObject& Part(std::string_view path) const {
        Transform* found = overlay->GetTransform().Find(path);
        if (!found) found = hints->GetTransform().Find(path);
        return Require(found).GetGameObject();
    }

    Identifier* mark = nullptr;
    Identifier* go = nullptr;
    GameObject* hints = nullptr;
    TutorialUI* overlay = nullptr;
};

// Two lines are shown back to back without hiding in between, so whatever the second one does not
// want has to be cleared by Show itself.
TEST_F(TutorialOverlayTest, ALineFillsItsLayoutTextsPortraitAndButtonAndTheNextTakesItsHintsAway) {
    DialogData first;
    first.m_showTitle = true;
    // A text is a pair of table and key: "id_aye" in "widgets" comes out as "Aye".
    first.m_title = {"widgets", "id_aye"};
    first.m_localisation = {"widgets", "id_nay"};
    first.m_character = Characters::Captain;
    first.m_hints = {mark};
    overlay->Show(first);
    Step();
    EXPECT_FALSE(overlay->Hidden());
    EXPECT_TRUE(Active("box"));
    EXPECT_EQ(TextOf("box/title"), "Aye");
    EXPECT_EQ(TextOf("box/a"), "Nay");
    // The titled line puts its text in a and leaves b off; the untitled one below does the
    // reverse.
    EXPECT_FALSE(Active("box/b"));
    EXPECT_TRUE(Active("box/dismiss"));
    EXPECT_TRUE(Active("faces/cap"));
    EXPECT_FALSE(Active("faces/qm"));
    EXPECT_TRUE(Active("mark"));

    DialogData second;
    second.m_localisation = {"widgets", "id_later"};
    second.m_character = Characters::Auto;
    // The first line left the tap type at its default and got a dismiss button; a line that times
    // out has none.
    second.m_tapType = DialogData::TapType::TimeOut;
    second.m_dialogType = DialogData::DialogTypes::DeflectDialog;
    second.m_hints = {go};
    overlay->Show(second);
    Step();
    EXPECT_FALSE(Active("box/title"));
    EXPECT_FALSE(Active("box/a"));
    // ActiveSelf is each object's own flag, so b can be active although its parent box is switched
    // off by the same line.
    EXPECT_TRUE(Active("box/b"));
    EXPECT_EQ(TextOf("box/b"), "Later");
    EXPECT_FALSE(Active("box/dismiss"));
    EXPECT_TRUE(Active("faces/cap")) << "the automatic character keeps the portrait";
    // Character still reports Auto, so the captain's portrait is kept in the view without the line
    // being rewritten to name him.
    EXPECT_EQ(overlay->Character(), Characters::Auto);
    EXPECT_FALSE(Active("box")) << "no group of that name";
    EXPECT_FALSE(Active("mark"));
    EXPECT_TRUE(Active("go"));

    overlay->Hide();
    EXPECT_TRUE(overlay->Hidden());
    EXPECT_FALSE(Active("go"));
    // Hiding drops the current line as well as its hints. The second Hide shows that repeating the
    // call with nothing on screen changes nothing.
    EXPECT_EQ(overlay->ActiveData(), nullptr);
    overlay->Hide();
    EXPECT_TRUE(overlay->Hidden());
}

TEST_F(TutorialOverlayTest, TagsNameTheFirstEnemysCaptainAndClanOrShowBetweenMarks) {
    // Covers two tags that have a value once an enemy captain is known, and _crew_, which stays
    // between marks even then.
    const std::string line = "Beware _captain_ of the {clan}, matey, and _crew_.";
    EXPECT_EQ(TutorialUI::ReplaceTags(line), "Beware ##_captain_## of the ##{clan}##, matey, and ##_crew_##.");
    // Registering the enemy is not enough: names come from its captain, so the text must stay as
    // it was with no enemy at all.
    Ship& enemy = Spawn<Ship>("components: [Ship, Destructable]");
    ShipManager::Instance().AddEnemyShip(enemy);
    EXPECT_EQ(TutorialUI::ReplaceTags(line), "Beware ##_captain_## of the ##{clan}##, matey, and ##_crew_##.")
        << "a ship without a captain";
    enemy.SetShipCaptain(Resources::Load<Captain>("Data/Captains/inkbeard"));
    EXPECT_EQ(TutorialUI::ReplaceTags(line), "Beware Inkbeard of the Kraken Cult, matey, and ##_crew_##.");
}

// Mounts the game content in the constructor, before a test body spawns its scene.
class TutorialFlowTest : public WorldTest {
protected:
    TutorialFlowTest() { MountGameContent(); }
};

// Calls the controller and the trigger directly, with no step between, so each state change has to
// take effect within the call.
TEST_F(TutorialFlowTest, ATriggerSaysItsLinesEachTimeItsControllerEntersItsStateAndMovesItOnAfter) {
    Spawn("components: [DialogManager]");
    InteractionController& controller = Spawn<InteractionController>(R"(
        components:
          - InteractionController:
              m_stateConfigurations: [m_state: States/inactive, m_state: States/active, m_state: States/complete]
          - TutorialTrigger: {m_triggerOnState: States/active, m_completionState: States/complete,
                              m_dialogData: [{m_tapType: None}]}
    )");
    Step();
    const DialogManager& manager = Require(DialogManager::Instance());
    controller.ChangeState(InteractionState::Named("active"));
    // Leaving the state makes the next change a fresh entry. The single authored line is therefore
    // queued twice, giving a length of 2 and not 1.
    controller.ChangeState(InteractionState::Named("inactive"));
    controller.ChangeState(InteractionState::Named("active"));
    EXPECT_EQ(manager.QueueLength(), 2);
    // Stands in for the dialogue reporting its end. One report moves the controller to the
    // completion state although two entries were queued.
    Require(controller.GetComponent<TutorialTrigger>()).OnDialogComplete();
    EXPECT_EQ(controller.CurrentState(), InteractionState::Named("complete"));
}

// Follows the store from 12 rounds past the limit of 10 held in m_value.
TEST_F(TutorialFlowTest, TheEventsGoActiveAtThePlayersFirstShotAndCompleteWhenAmmunitionRunsLow) {
    TutorialEvents& events = Spawn<TutorialEvents>("components: [TutorialEvents: {m_value: 10}]");
    Ship& player = Spawn<Ship>("components: [Ship, Destructable, PropertyValueManager]");
    auto stats = std::make_shared<Kestrune::PropertyValueSet>();
    stats->AddValue(std::make_shared<Kestrune::PropertyValue>(PropertyNames::Id("total_ammo"), 12.0f));
    // The stats are in place before the AmmoManager is added, so the component finds total_ammo
    // from the start.
    Require(player.GetComponent<Kestrune::PropertyValueManager>()).SetPropertySet(stats);
    player.GetGameObject().AddComponent<AmmoManager>();
    Ship& enemy = Spawn<Ship>("components: [Ship, Destructable]");
    // The ship is marked as the player's before OnCreateShip announces it, so the flag can already
    // be read at that point.
    player.SetIsPlayer(true);
    Step();
    // A level's first try has had no reset: the events start inactive of themselves.
    ShipManager::Instance().OnCreateShip(&player);
    ShipManager::Instance().AddEnemyShip(enemy);

    // Another ship's shot must not start the events, so the enemy fires while they are still
    // inactive.
    enemy.ShotFired();
    EXPECT_EQ(events.CurrentState(), InteractionState::Named("inactive"));
    // The first shot leaves 11, above the limit, and activates the events. The second leaves 10,
    // which already counts as low, and completes them. The third leaves 9 and must not take them
    // back to active.
    const std::pair<float, const char*> shots[] = {{11, "active"}, {10, "complete"}, {9, "complete"}};
    for (const auto& [left, state] : shots) {
        player.ShotFired();
        EXPECT_EQ(Require(player.Ammo()).TotalAmmo(), left);
        EXPECT_EQ(events.CurrentState(), InteractionState::Named(state)) << left;
    }
    events.Reset();
    EXPECT_EQ(events.CurrentState(), InteractionState::Named("inactive"));
}

TEST_F(TutorialFlowTest, TheManagerOutlivesItsStateAndItsEndListenerHearsTheEnd) {
    // A link such as "find.none -> listen" leads from the exit "none" of the state "find" to
    // "listen". No intro is spawned in this test, so that is the route to the end listener.
    AddContent("Graphs/Prelude", R"(
        asset: StateDef
        class: TutorialManager
        m_disableGameObject: false
        out: [exit]
        states:
          find: TutorialManager+state_FindIntro
          listen: TutorialManager+state_TutorialEndListener
        links: [in -> find, find.none -> listen, find.found -> none, listen -> out]
    )");
    GameObject& machine = Spawn(R"(
        components: [StateMachine: {m_rootState: Graphs/Prelude}]
        children: [{components: [TutorialManager]}]
    )");
    Step(2);
    TutorialManager* manager = TutorialManager::Instance();
    // Without this stop, a manager that never registered would pass the comparison below, as null
    // equals null.
    ASSERT_NE(manager, nullptr);
    TutorialManager::EndTutorial();
    Step();
    // Stopping the machine ends its states but leaves its objects alive, so the manager on the
    // child has to stay registered.
    Require(machine.GetComponent<StateMachine>()).Stop();
    Step();
    EXPECT_EQ(TutorialManager::Instance(), manager) << "each battle entry writes its flag through it";
    // Destroying the machine takes the child with the manager along, and the instance must be
    // cleared at once, with no step after it.
    DestroyNow(&machine);
    EXPECT_EQ(TutorialManager::Instance(), nullptr);
}

// Runs three situations in one scene: no player's ship, a ship with a start position only, and a
// ship with a route to follow.
TEST_F(TutorialFlowTest, TheIntroCutsToItsSequenceAndSailsTheShipAlongItsRouteOrPutsItAtItsStart) {
    Spawn("{name: camera, tag: MainCamera, components: [Camera, CameraController]}");
    TutorialIntro& placed = Spawn<TutorialIntro>(R"(
        components: [TutorialIntro: {m_cameraSequence: $frames, m_shipPos: $start}]
        children:
          - {name: start, position: [5, 0, 7], rotation: [0, 90, 0]}
          - {name: stop, position: [0, 20, 0], components: [CameraPos]}
          - {name: frames, components: [CameraSequence: {m_cameras: [{m_cameraPos: $stop, m_interpTime: 1}]}]}
    )");
    Step();
    // Without a player's ship it only cuts the camera.
    placed.Initialise();
    Step();
    EXPECT_EQ(CameraController::Main()->Current(), Require(FindObjectNamed("frames")).GetComponent<CameraSequence>());

    Ship& ship = Spawn<Ship>("components: [Ship, Destructable]");
    ShipManager::Instance().SetPlayerShip(&ship);
    Step();
    placed.Initialise();
    Step(10);
    // The start object lies under an intro at the origin, so its local position is also its world
    // position. Its turn of 90 degrees about the vertical axis swings forward from +z to +x, hence
    // (1, 0, 0).
    EXPECT_THAT(ship.GetTransform().Position(), IsWithin(0.01f, Vector3(5, 0, 7)));
    EXPECT_THAT(ship.GetTransform().Forward(), IsWithin(0.01f, Vector3(1, 0, 0)));
    // This intro has no path, so the ship is put in place and follows nothing.
    EXPECT_EQ(ship.Following(), nullptr);
    EXPECT_EQ(CameraController::Main()->Current(), Require(FindObjectNamed("frames")).GetComponent<CameraSequence>());

    // The route is 200 long at a speed of 10, about 20 seconds of sailing, so the ship is still
    // following it after the two seconds below.
    TutorialIntro& sailed = Spawn<TutorialIntro>(R"(
        components: [TutorialIntro: {m_introPath: $route}]
        children:
          - name: route
            components:
              - WeighPointFollow: {m_locomotionSettings: {m_defaultSpeed: 10, m_maxSpeed: 10}}
              - WeighPointGroup: {m_pathPoints: [[0, 0, 0], [0, 0, 100], [0, 0, 200]]}
    )");
    Step();
    sailed.Initialise();
    // Read after Initialise, so a move made inside that call is not counted as sailing. Two
    // seconds at full speed would cover 20; asking for more than 5 leaves room for gathering speed
    // and turning.
    const Vector3 before = ship.GetTransform().Position();
    StepSeconds(2);
    EXPECT_NE(ship.Following(), nullptr);
    EXPECT_GT(Distance(ship.GetTransform().Position(), before), 5);
}

TEST_F(TutorialFlowTest, TheChecksAnswerByTheLevelAndHowTheBattleWasEntered) {
    // Each answer leads to a listener of its own, which stays active while it waits for the
    // tutorial's end, so the name of the active state tells which exit was taken. Both yes and no
    // from play go on to check; only test bypasses it.
    AddContent("Graphs/Check", R"(
        asset: StateDef
        class: TutorialManager
        m_disableGameObject: false
        states:
          play: TutorialManager+state_PlayTutorial
          check: TutorialManager+state_IsTutorial
          yes: TutorialManager+state_TutorialEndListener
          yes_skip_fe: TutorialManager+state_TutorialEndListener
          no: TutorialManager+state_TutorialEndListener
          test: TutorialManager+state_TutorialEndListener
        links:
          - in -> play
          - play.yes, .no -> check
          - play.test -> test
          - check.yes -> yes
          - check.yes_skip_fe -> yes_skip_fe
          - check.no -> no
          - yes, yes_skip_fe, no, test -> out
    )");
    // The first quest is the one the manager names as its tutorial, the second is any other level,
    // and the third belongs to a scene opened on its own.
    LevelQuest& tutorial = Load<LevelQuest>("Quests/tutorial", "asset: LevelQuest");
    LevelQuest& other = Load<LevelQuest>("Quests/other", "asset: LevelQuest");
    LevelQuest& opened = Load<LevelQuest>("Quests/opened", "asset: LevelQuest");
    struct Case {
        bool play;
        LevelQuest* level;
        bool skip;
        const char* answer;
        bool levelScene = false;  ///< A level scene was opened on its own.
    };
    // The skip flag only picks between the two yes answers. The last two rows differ in who wins:
    // with m_playTutorial set, the tutorial is played even if a level scene is open; without it,
    // the open scene gives "test", although the game's level was the tutorial.
    const Case cases[] = {
        {false, &tutorial, false, "yes"},
        {false, &tutorial, true, "yes_skip_fe"},
        {false, &other, false, "no"},
        {false, nullptr, false, "no"},
        {true, &other, true, "yes_skip_fe"},  // the play state makes it the tutorial
        {true, &other, true, "yes_skip_fe", true},
        {false, &tutorial, false, "test", true},
    };
    // One game serves all cases, so its level and test mode carry over and are set anew at the top
    // of the loop.
    TheGame& game = Spawn<TheGame>("components: [TheGame]");
    for (const Case& test : cases) {
        game.SetLevel(test.level);
        game.SetTestMode(false);
        GameObject* root = test.levelScene ? &Spawn("components: [SceneRoot: {m_levelQuest: Quests/opened}]") : nullptr;
        // Doubled braces come out as single ones in the formatted text; {0} receives the play
        // flag.
        GameObject& machine = Spawn(Format(R"(
            components: [StateMachine: {{m_rootState: Graphs/Check}}]
            children: [{{components: [TutorialManager: {{m_playTutorial: {0}, m_tutorialQuest: Quests/tutorial}}]}}]
        )",
                                           test.play));
        // Belongs between spawning and stepping: the manager already exists, and the graph has yet
        // to reach the check that reads the flag. Each case has a new manager, so the flag is set
        // each time.
        Require(TutorialManager::Instance()).SetSkipTutorialFE(test.skip);
        Step(2);
        std::vector<std::string> active;
        for (const StateRef* node : Require(machine.GetComponent<StateMachine>()).RootRef()->ActiveRefs())
            active.push_back(node->Name());
        EXPECT_THAT(active, testing::Contains(test.answer)) << test.play << " " << test.skip;
        // The answer is a C string, so comparing through string_view tests the characters and not
        // the addresses.
        if (test.answer == std::string_view("test")) {
            // Opening a scene on its own replaces the level set above with the one its SceneRoot
            // names and turns test mode on.
            EXPECT_EQ(game.Level(), &opened);
            EXPECT_TRUE(game.TestMode());
        } else {
            EXPECT_FALSE(game.TestMode()) << test.answer;
        }
        // Machine and scene root go before the next case, which would otherwise meet a second
        // manager or a level scene it did not ask for.
        DestroyNow(&machine);
        if (root) DestroyNow(root);
    }
}

// The graph has neither the manager class nor a manager in its scene. Only the "no" exits are
// linked, so a different answer from either check could not end in the expected state.
TEST_F(TutorialFlowTest, WithoutAManagerTheChecksFindNoTutorial) {
    AddContent("Graphs/Bare", R"(
        asset: StateDef
        m_disableGameObject: false
        states:
          play: TutorialManager+state_PlayTutorial
          check: TutorialManager+state_IsTutorial
          no: TutorialManager+state_TutorialEndListener
        links:
          - in -> play
          - play.no -> check
          - check.no -> no
    )");
    LevelQuest& tutorial = Load<LevelQuest>("Quests/tutorial", "asset: LevelQuest");
    // The level is the tutorial quest, so "no" can only come from the lack of a manager and not
    // from the level.
    Spawn<TheGame>("components: [TheGame]").SetLevel(&tutorial);
    GameObject& machine = Spawn("components: [StateMachine: {m_rootState: Graphs/Bare}]");
    Step(2);
    std::vector<std::string> active;
    for (const StateRef* node : Require(machine.GetComponent<StateMachine>()).RootRef()->ActiveRefs())
        active.push_back(node->Name());
    EXPECT_THAT(active, testing::ElementsAre("no"));
}

}  // namespace
