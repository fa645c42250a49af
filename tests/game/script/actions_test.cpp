/*
 * Runs the battle script's tree actions and trigger components in a world spawned from YAML, and
 * checks the results they report and what they change in ships, clock, camera and quests. An
 * action test builds a small tree or component, starts it and ticks it by hand, so a node's result
 * moves with the test's ticks while world steps advance blends and collisions. A trigger test
 * places its bodies apart, steps once, moves them into the zone and steps again, so that an entry
 * takes place. Ships are shared with the actions through the ShipManager singleton, so which ships
 * a test adds, and in what order it sets them up, decides the outcome.
 */
#include "engine/reflection/reflect.h"
#include "framework/motion/cameras/camera_controller.h"
#include "framework/motion/paths/follow_script.h"
#include "framework/motion/paths/weigh_point_follow.h"
#include "framework/scripting/quests/quest_manager.h"
#include "framework/scripting/trees/behaviour_tree.h"
#include "game/battle/the_game.h"
#include "game/combat/destructable.h"
#include "game/combat/ship_manager.h"
#include "game/script/battle_actions.h"
#include "game/script/camera_actions.h"
#include "game/script/trigger_point.h"
#include "game/script/tutorial_trigger_action.h"
#include "tests/support/world_test.h"

namespace {

using Kestrune::BT::BehaviourTree;
using Kestrune::BT::NodeResult;

class ActionsTest : public WorldTest {
protected:
    // Content is mounted in the constructor, ahead of each test body, so that everything the
    // bodies spawn can use it.
    ActionsTest() { MountGameContent(); }

    /// A ship named "hull", clear of a zone at the origin until it is moved there, with its bow's collider below it.
    void SpawnHullOffTheZone() {
        // The collider sits on the child "bow" while Ship and Rigidbody sit on the parent, so a
        // zone entered by the bow has to find the ship above it. The bow reaches from about 29 to
        // 31 in x, well outside a 10-wide zone that ends at 5. Being kinematic, the hull stays
        // there until a test sets its position.
        Spawn(R"(
            name: hull
            position: [30, 0, 0]
            components: [Ship, Destructable, Rigidbody: {kinematic: true}]
            children: [{name: bow, components: [BoxCollider: {size: [2, 2, 2]}]}]
        )");
    }

    // Registers the ship either as the player's or as an enemy, not as both, since the actions
    // treat the two differently. The name goes into the YAML unquoted, so it has to be a plain
    // word. The doubled braces are Format's escape for literal ones.
    Ship& AddShip(bool player, std::string_view name) {
        Ship& ship = Spawn<Ship>(Format("{{name: {0}, components: [Ship, Destructable, AmmoManager]}}", name));
        ship.SetIsPlayer(player);
        if (player) {
            ShipManager::Instance().SetPlayerShip(&ship);
        } else {
            ShipManager::Instance().AddEnemyShip(ship);
        }
        return ship;
    }
    static Destructable& Hull(const Ship& ship) { return Require(ship.GetDestructable()); }

    /// A tree of one node, written as YAML, reset as a battle resets it.
    BehaviourTree& Plant(std::string_view node) {
        // The node text is one component entry, "Type" or "Type: {fields}", put in place of {0}.
        // It becomes the sole child of the RootNode, so the root's result tells how that one
        // action fared.
        BehaviourTree& tree = Spawn<BehaviourTree>(Format(
            "{{BehaviourTree: , children: [{{RootNode: , children: [{{name: node, components: [{0}]}}]}}]}}", node));
        tree.ResetTree();
        return tree;
    }
    // Ticks exactly once, so a waiting action has to be run again before a change it has noticed
    // shows in the root's result.
    static NodeResult Run(BehaviourTree& tree) {
        tree.Tick();
        return tree.Root()->Result();
    }
};

TEST_F(ActionsTest, TutorialConditionsTestedOnceSucceedOrFail) {
    struct Case {
        const char* node;
        // Zero means the player stays undamaged: no ApplyDamage call is made.
        float playerDamage;
        NodeResult result;
    };
    const Case cases[] = {
        // A ship is low on health once its damage has come within the threshold of a wreck.
        {"{m_tutorialType: LowHealth, m_value: 0.25}", 0, NodeResult::Failure},
        {"{m_tutorialType: LowHealth, m_value: 0.25}", 4, NodeResult::Success},
        {"{m_tutorialType: LowHealth, m_value: 0}", 0, NodeResult::Failure},
        // Hits are heard as they come, so a single test of them fails.
        {"{m_tutorialType: EnemyHit}", 0, NodeResult::Failure},
        {"{m_tutorialType: EnemyLowHealth, m_value: 1}", 0, NodeResult::Failure},
        {"{m_tutorialType: EnemyDestroyed}", 0, NodeResult::Failure},
    };
    // The brig has to be there for the EnemyDestroyed row to fail, because with no enemies at all
    // that condition succeeds.
    AddShip(false, "brig");
    Ship& player = AddShip(true, "player");
    Step();
    for (const Case& test : cases) {
        // Cases share one player ship. Without the reset the 4 points of damage from the second
        // row would still be on the hull in the third, which expects an undamaged ship.
        Hull(player).Reset();
        if (test.playerDamage > 0) Hull(player).ApplyDamage(test.playerDamage, nullptr);
        BehaviourTree& tree = Plant(Format("Actions::TutorialTriggerAction: {0}", test.node));
        EXPECT_EQ(Run(tree), test.result) << test.node;
        // Closed down before its object is destroyed, so that no node of this case is left
        // listening when the next one starts.
        tree.CloseDown();
        DestroyNow(&tree.GetGameObject());
    }
}

TEST_F(ActionsTest, TutorialConditionsAwaitedHearTheEnemiesButNotThePlayer) {
    Ship& brig = AddShip(false, "brig");
    Ship& sloop = AddShip(false, "sloop");
    Ship& player = AddShip(true, "player");
    Step();
    BehaviourTree& hit = Plant("Actions::TutorialTriggerAction: {m_tutorialType: EnemyHit, m_waitForCondition: true}");
    EXPECT_EQ(Run(hit), NodeResult::Running);
    // Damage to the player must not satisfy EnemyHit, so the next tick still reports Running.
    Hull(player).ApplyDamage(1, nullptr);
    EXPECT_EQ(Run(hit), NodeResult::Running);
    Hull(brig).ApplyDamage(1, nullptr);
    // The hit is noticed when it lands, but the result stays Running until the following tick
    // turns it into Success.
    EXPECT_EQ(hit.Root()->Result(), NodeResult::Running);
    EXPECT_EQ(Run(hit), NodeResult::Success);

    BehaviourTree& sunk =
        Plant("Actions::TutorialTriggerAction: {m_tutorialType: EnemyDestroyed, m_waitForCondition: true}");
    EXPECT_EQ(Run(sunk), NodeResult::Running);
    // Both enemies are sunk before the next tick. The brig already carries one point of damage
    // from above, which makes no difference to 100 more.
    Hull(brig).ApplyDamage(100, nullptr);
    Hull(sloop).ApplyDamage(100, nullptr);
    EXPECT_EQ(Run(sunk), NodeResult::Success);

    // After closing down it hears nothing more.
    hit.CloseDown();
    // The brig was sunk above, so it is reset before it takes another hit. No expectation follows:
    // the damage just has to go through with the first tree closed down.
    Hull(brig).Reset();
    Hull(brig).ApplyDamage(1, nullptr);
}

TEST_F(ActionsTest, TutorialConditionsWithoutShipsOrEnemyList) {
    // No ship has been added in this test, so neither an enemy list nor a player ship is filled
    // in. The two conditions treat that in opposite ways.
    BehaviourTree& none = Plant("Actions::TutorialTriggerAction: {m_tutorialType: EnemyDestroyed}");
    EXPECT_EQ(Run(none), NodeResult::Success) << "no enemies at all counts as all sunk";
    BehaviourTree& ammo = Plant("Actions::TutorialTriggerAction: {m_tutorialType: LowAmmo, m_value: 5}");
    EXPECT_EQ(Run(ammo), NodeResult::Failure) << "without a player ship there is nothing to be low";
}

TEST_F(ActionsTest, ActivationSwitchesTheFeaturesOfTheShipsOnTheRoutesAndStartsTheirBattles) {
    Ship& player = AddShip(true, "player");
    Ship& brig = AddShip(false, "brig");
    Ship& idle = AddShip(false, "idle");
    // The action names a route, not ships: it reaches a ship through the path the ship follows.
    // "player" and "brig" are put on "route" and are switched, while "idle" on "other" has to stay
    // untouched. The entries apply in order, so Throwing is switched on by the second and off
    // again by the third.
    BehaviourTree& tree = Spawn<BehaviourTree>(R"(
        components: [BehaviourTree]
        children:
          - {name: route, components: [WeighPointFollow: {m_locomotionSettings: {m_defaultSpeed: 10}}, WeighPointGroup: {m_pathPoints: [[0, 0, 0], [0, 0, 100]]}]}
          - {name: other, components: [WeighPointFollow: {m_locomotionSettings: {m_defaultSpeed: 10}}, WeighPointGroup: {m_pathPoints: [[0, 0, 0], [0, 0, 100]]}]}
          - components: [RootNode]
            children:
              - components:
                  - ActivateShipAction: {m_paths: [$route], m_features: [
                      {Features: [Battle]}, {Features: [Battle, Sailing, Throwing], Mode: Enabled},
                      {Features: [Throwing], Mode: Disabled}, {Features: [Firing, Battle], Mode: Leave}]}
    )");
    const auto route = [&](std::string_view name) -> FollowScript& {
        return Require(Require(FindObjectNamed(name)).GetComponent<FollowScript>());
    };
    player.SetPath(route("route"));
    brig.SetPath(route("route"));
    idle.SetPath(route("other"));
    std::map<std::string, int> starts;
    // The ship is captured by value because the loop variable changes, while the counter map is
    // shared by reference.
    for (Ship* ship : {&player, &brig, &idle})
        ship->RequestStartBattle.Add(this, [&starts, ship] { ++starts[ship->GetGameObject().Name()]; });
    // Gives the brig a feature that just the Leave entry names, to show that Leave keeps what was
    // on. The player starts without Firing and must end without it.
    brig.SetEnabledFeatures(ShipEnabledFeatures::Firing);
    TheGame& game = Spawn<TheGame>("components: [TheGame]");
    int battles = 0;
    game.OnBattleStarted.Add(this, [&] { ++battles; });
    // This tree was not made by Plant, so it is reset here, once the ships, their paths and the
    // game are in place.
    tree.ResetTree();

    EXPECT_EQ(Run(tree), NodeResult::Success);
    // Three entries name Battle, yet two starts are expected. The second entry asks again although
    // the first has already switched Battle on, and the Leave entry asks for nothing.
    EXPECT_EQ(starts["player"], 2);
    EXPECT_EQ(starts["brig"], 2);
    EXPECT_EQ(starts["idle"], 0);
    EXPECT_EQ(player.EnabledFeatures(), ShipEnabledFeatures::Battle | ShipEnabledFeatures::Sailing);
    EXPECT_EQ(brig.EnabledFeatures(),
              ShipEnabledFeatures::Battle | ShipEnabledFeatures::Sailing | ShipEnabledFeatures::Firing);
    EXPECT_EQ(idle.EnabledFeatures(), ShipEnabledFeatures::None);
    // Four start requests came from the two ships on the route, but the game announces its battle
    // once.
    EXPECT_EQ(battles, 1) << "the player's battle starts the objective's";
    EXPECT_FALSE(game.ObjectiveTimePaused());
}

TEST_F(ActionsTest, TheObjectiveClockIsStoppedAndStartedByTheScript) {
    TheGame& game = Spawn<TheGame>("components: [TheGame]");
    BehaviourTree& tree = Plant("Actions::StartBattleTimerAction");
    EXPECT_EQ(Run(tree), NodeResult::Success);
    EXPECT_FALSE(game.ObjectiveTimePaused());
    BehaviourTree& stop = Plant("Actions::StopBattleTimerAction");
    EXPECT_EQ(Run(stop), NodeResult::Success);
    EXPECT_TRUE(game.ObjectiveTimePaused());
}

TEST_F(ActionsTest, ACameraCutSucceedsAtOnceOrWhenItsBlendIsDoneAndNeverIfReplaced) {
    Spawn("{name: camera, tag: MainCamera, components: [Camera, CameraController]}");
    Spawn(R"(
        children:
          - {name: quick, position: [0, 5, 0], components: [Actions::CameraCutAction: {m_waitForCompletion: false}]}
          - {name: slow, position: [0, 9, 0], components: [Actions::CameraCutAction: {m_interpTime: 0.5}]}
          - {name: aside, position: [5, 5, 0], components: [CameraPos]}
          - {name: other, position: [0, 0, 9], components: [Actions::CameraCutAction: {m_otherCamera: $aside, m_interpTime: 0.2}]}
    )");
    Step();
    const auto cut = [&](std::string_view name) -> Actions::CameraCutAction& {
        return Require(Require(FindObjectNamed(name)).GetComponent<Actions::CameraCutAction>());
    };
    for (const char* name : {"quick", "slow", "other"}) {
        Actions::CameraCutAction& action = cut(name);
        action.StartNode();
        action.TickNode();
        int ticks = 0;
        // The cap of 100 steps ends the loop if a blend never finishes, and the check below then
        // fails instead of the test hanging.
        while (action.Result() == NodeResult::Running && ticks < 100) {
            Step();
            action.TickNode();
            ++ticks;
        }
        EXPECT_EQ(action.Result(), NodeResult::Success) << name;
        // "quick" does not wait for completion, so its first tick already succeeds and no step is
        // taken. The other two need at least one step to blend.
        EXPECT_EQ(ticks > 0, std::string_view(name) != "quick") << name;
        EXPECT_EQ(CameraController::Main()->Current(), &action.CameraFrame()) << name;
    }

    Actions::CameraCutAction& replaced = cut("slow");
    replaced.StartNode();
    // Starting a second cut takes the camera away before the 0.5 second blend of "slow" is done. A
    // full second later the replaced action still runs, so a tree waiting on it would not move on.
    cut("quick").StartNode();
    StepSeconds(1);
    replaced.TickNode();
    EXPECT_EQ(replaced.Result(), NodeResult::Running);
}

/// Two trigger classes, each with listeners of its own.
class Gate final : public TriggerPoint<Gate> {
    REFLECTED(Gate);
};

TEST_F(ActionsTest, TriggerPointsTellTheirOwnListenersOfShipsAndPassOverEverythingElse) {
    std::vector<std::string> heard;
    Gate::OnTriggerPoint().Add(this, [&](Gate&, Ship& ship) { heard.push_back("gate " + ship.Name()); });
    ShowDialog::OnTriggerPoint().Add(this, [&](ShowDialog&, Ship& ship) { heard.push_back("dialog " + ship.Name()); });
    Spawn("{name: zone, components: [ShowDialog, BoxCollider: {size: [10, 10, 10], trigger: true}]}");
    SpawnHullOffTheZone();
    Spawn(
        R"({name: ball, position: [0, 30, 0], components: [Rigidbody: {kinematic: true}, SphereCollider: {radius: 0.5}]})");
    // The bodies are stepped once outside the zone, so that moving them in counts as an entry.
    Step();
    Require(FindObjectNamed("hull")).GetTransform().SetPosition({0, 0, 0});
    Require(FindObjectNamed("ball")).GetTransform().SetPosition({1, 0, 0});
    StepSeconds(0.1f);
    // One line is expected although two bodies entered: the ball belongs to no ship, and the Gate
    // listener must stay silent as the zone holds a ShowDialog. Both entries are still logged,
    // under the names of the colliders' objects.
    EXPECT_THAT(heard, testing::ElementsAre("dialog hull"));
    const std::vector<std::string> lines = TakeInfos();
    EXPECT_TRUE(Contains(lines, std::string("bow has entered zone")));
    EXPECT_TRUE(Contains(lines, std::string("ball has entered zone")));
}

TEST_F(ActionsTest, AShipSailingIntoAnyQuestTriggerStartsEachTriggersQuest) {
    AddContent("Q", "{asset: BaseQuest, entries: {first: {}, second: {}}}");
    Spawn("components: [QuestManager: {m_quests: [Q/first, Q/second]}]");
    Spawn(
        "{name: near, components: [ActivateQuest: {QuestToActivate: Q/first}, "
        "BoxCollider: {size: [10, 10, 10], trigger: true}]}");
    // This trigger has no collider and lies 500 units away, so nothing can enter it. Its quest can
    // start just by hearing of the entry into "near".
    Spawn("{name: far, position: [500, 0, 0], components: [ActivateQuest: {QuestToActivate: Q/second}]}");
    SpawnHullOffTheZone();
    Step();
    const auto state = [](std::string_view name) {
        // Loads the quest by path at each call, which relies on Resources handing out the same
        // quest that the manager changes.
        return Require(Resources::Load<Quest>(Format("Q/{0}", name))).State();
    };
    EXPECT_EQ(state("first"), QuestState::Inactive);
    Require(FindObjectNamed("hull")).GetTransform().SetPosition({0, 0, 0});
    StepSeconds(0.1f);
    EXPECT_EQ(state("first"), QuestState::Active);
    EXPECT_EQ(state("second"), QuestState::Active) << "every trigger of the kind hears the entry";
}

}  // namespace

// Stands outside the unnamed namespace but can still name Gate, as both are in the same source
// file. The body is empty because Gate adds no fields to its base.
REFLECT(Gate, TriggerPoint<Gate>) {}
