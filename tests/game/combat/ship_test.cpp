/*
 * Runs whole ships through their lives: zone groups drawn at reset, damage and the thresholds that
 * blow a group, the states from harbour to sinking, routes, aiming and shots. Most tests use a
 * small hull from `Build` with a reduced state graph; two build ships from item data through
 * `ShipLoadout` and play them until they sink. Control enters through the ship's own calls, such
 * as `Activate`, `StartBattle` and `Reset`, or through hit messages, and results are read from its
 * events, its active states and the scene. A battle starts only after `Activate` has taken the
 * ship out of the harbour. Zone groups are addressed by their position in the order drawn, not by
 * group number or zone.
 */
#include "game/combat/ship.h"

#include <algorithm>

#include "engine/device/device.h"
#include "engine/render/mesh_renderer.h"
#include "framework/core/states/active_states.h"
#include "framework/core/states/state_machine.h"
#include "framework/motion/cameras/camera_controller.h"
#include "framework/motion/cameras/camera_pos.h"
#include "framework/motion/paths/weigh_point_follow.h"
#include "framework/scripting/quests/quest_tag.h"
#include "game/battle/scene_root.h"
#include "game/combat/damage/explosions.h"
#include "game/combat/destructable.h"
#include "game/combat/projectiles/projectile.h"
#include "game/combat/ship_manager.h"
#include "game/combat/ships/ship_model_info.h"
#include "game/combat/ships/ship_zones.h"
#include "game/harbour/harbor_scene.h"
#include "game/items/item_manager.h"
#include "game/items/property_names.h"
#include "game/items/ship_item.h"
#include "game/items/ship_loadout.h"
#include "game/items/ship_properties.h"
#include "game/progress/game_manager.h"
#include "game/script/dialog_manager.h"
#include "game/views/ui_global_data_store.h"
#include "tests/game/combat/test_gun.h"
#include "tests/support/world_test.h"

namespace {

/// The life of a ship without its fighting states: a reset starts it in the harbour, and its destruction sinks it.
constexpr std::string_view ShipGraph = R"(
    asset: StateDef
    class: Ship
    m_disableGameObject: false
    out: []
    states:
      alive:
        out: [sunk]
        states:
          sinkListener: Ship+state_SinkListener
          harbour: Ship+state_Harbour
          preBattle: Ship+state_PreBattle
          post: Ship+state_PostBattle
        links:
          - in -> sinkListener + harbour
          - harbour -> preBattle
          - preBattle.player, .enemy -> post
          - sinkListener -> out.sunk
      reset: Ship+state_ResetListener
      sunk: Ship+state_Sunk
    links: [in -> alive + reset, alive.sunk -> sunk]
)";

// The hulls are made of boxes at round coordinates, so that damage, distances and positions can be
// worked out by hand.
class ShipTest : public WorldTest {
protected:
    ShipTest() {
        MountGameContent();
        // The state machine in `Build` and those in two of the tests name this path, so the graph
        // has to be there before any ship is spawned.
        AddContent("Graphs/Ship", ShipGraph);
    }

    /// A ship of that health, with its six zone triggers, markers and a model that breaks up when it is destroyed.
    Ship& Build(bool player, float health = 100, std::string_view position = "[0, 0, 0]") {
        std::string zones, markers;
        for (int zone = 0; zone < Ship::ZoneCount; ++zone) {
            // The boxes lie along z, two units apart: zone 0 is centred at -5 and zone 5 at 5.
            // Each is 1.9 long, which leaves a gap of 0.1, so a ray or a ball meets one zone at a
            // time. They reach from the keel at height 0 up to 2.
            zones += Format(
                "\n              - {{name: z{0}, tag: ship_zone_{0}, layer: target_sen, position: [0, 1, {1}], "
                "components: [BoxCollider: {{size: [4, 2, 1.9], trigger: true}}]}}",
                zone, zone * 2 - 5);
            markers += Format("{0}{{name: marker{1}}}", zone ? ", " : "", zone);
        }
        // The counter gives each hull a name of its own, hull1, hull2 and so on, and the markers
        // and the explosion set refer back to their ship by that name.
        GameObject& root = Spawn(Format(R"(
            name: hull{0}
            layer: target_sen
            position: {1}
            components: [Ship: {{m_stateMachine: ., m_shipWake: $wake}}, StateMachine: {{m_rootState: Graphs/Ship}},
                         PropertyValueManager, Destructable, AmmoManager]
            children:
              - {{name: wake}}
              - name: markers
                active: false
                components: [ShipZones: {{m_ship: $hull{0}, m_zones: [$marker0, $marker1, $marker2, $marker3, $marker4, $marker5]}}]
                children: [{2}]
              - name: model
                components: [ExplosionTriggerSet: {{m_destructable: $hull{0}}}]
                children:
                  - {{name: plank, position: [2, 0, 0], components: [Rigidbody: {{kinematic: true}}, SphereCollider: {{radius: 0.5}}]}}
                  - {{name: blast, components: [ExplosionTrigger: {{m_randomOffset: 0, m_radius: 10, m_upwardsModifier: 0}}]}}{3}
        )",
                                        ++ships, position, markers, zones));
        Ship& ship = Require(root.GetComponent<Ship>());
        // Side and properties are set before the step in which the ship starts, so its start
        // already sees them.
        ship.SetIsPlayer(player);
        auto set = std::make_shared<Kestrune::PropertyValueSet>();
        // Tests rely on these numbers: the shot distance of 200 and the damage of 10 come back in
        // the aiming test. Only the health varies from call to call.
        for (auto [id, value] : {std::pair(PropertyNames::healthId(), health),
                                 {PropertyNames::damageId(), 10.0f},
                                 {PropertyNames::shotDistId(), 200.0f},
                                 {PropertyNames::shotElevId(), 30.0f},
                                 {PropertyNames::totalAmmoId(), 20.0f},
                                 {PropertyNames::roundSizeId(), 5.0f}}) {
            set->AddValue(std::make_shared<Kestrune::PropertyValue>(id, value));
        }
        ship.SetProperties(std::make_shared<ShipProperties>(*set));
        Step();
        return ship;
    }

    // Goes by tag, since the plank of the model has a collider too. It must also find disabled
    // colliders: one test looks zones up after the sinking to see that they are off.
    static Collider& ZoneCollider(const Ship& ship, int zone) {
        for (Collider* collider : ship.GetComponentsInChildren<Collider>()) {
            if (collider->Tag() == Format("ship_zone_{0}", zone)) return *collider;
        }
        throw std::runtime_error("no such zone");
    }
    // Sends the message a projectile would, without a projectile. A null collider stands for a hit
    // on no zone.
    static void Hit(Ship& ship, Collider* collider, float damage) {
        ship.GetGameObject().SendMessage("OnHitByProjectile", HitByEvent(nullptr, collider, damage));
    }
    // Matches by substring in the listed active states, so a node name must not be part of
    // another's. `sunk` and `sinkListener` are far enough apart for this.
    static bool InState(const Ship& ship, std::string_view node) {
        const auto lines = ActiveStates::Lines(Require(ship.Machine()).RootRef());
        return std::ranges::any_of(lines, [node](const std::string& line) { return ContainsText(line, node); });
    }
    static std::vector<int> ShownMarkers(const Ship& ship) {
        std::vector<int> shown;
        // The parent of the markers is spawned inactive, so the search has to include inactive
        // objects. Each marker is then judged by its own switch alone.
        auto& zones = Require(ship.GetComponentInChildren<ShipZones>(Inactive::Include));
        for (int zone = 0; zone < Ship::ZoneCount; ++zone) {
            if (Require(zones.GetZoneTransform(zone)).ActiveSelf()) shown.push_back(zone);
        }
        return shown;
    }

    int ships = 0;
};

TEST_F(ShipTest, EveryResetDrawsFiveGroupsWhoseHullGroupComesLast) {
    Ship& ship = Build(false);
    std::vector<int> pairedSeen;
    for (int reset = 0; reset < 40; ++reset) {
        ship.Reset();
        const auto& groups = ship.ZoneGroups();
        ASSERT_EQ(groups.size(), 5u);
        ASSERT_EQ(groups[0].size(), 2u);
        EXPECT_EQ(groups[0][0], 0);
        // Group 0 pairs the hull zone with one of zones 2 to 4. The other four zones fill the
        // remaining groups in ascending order: with 3 paired, they are 1, 2, 4 and 5.
        const int paired = groups[0][1];
        EXPECT_TRUE(paired >= 2 && paired <= 4) << paired;
        pairedSeen.push_back(paired);
        std::vector<int> singles;
        for (size_t g = 1; g < groups.size(); ++g) singles.insert(singles.end(), groups[g].begin(), groups[g].end());
        std::vector<int> expected;
        for (int zone = 1; zone < Ship::ZoneCount; ++zone)
            if (zone != paired) expected.push_back(zone);
        EXPECT_EQ(singles, expected);
        // Copied, because the sort below is only there to show that each group occurs once and
        // must not disturb the ship.
        std::vector<int> order = ship.ZoneGroupOrder();
        ASSERT_EQ(order.size(), 5u);
        EXPECT_EQ(order.back(), 0);
        std::ranges::sort(order);
        EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
        // A reset leaves no group active, and `ActiveZones` gives null for that, not an empty
        // list.
        EXPECT_EQ(ship.CurrentZoneGroup(), -1);
        EXPECT_EQ(ship.ActiveZones(), nullptr);
    }
    // The draw is random. If the three pairings are equally likely, the chance that 40 resets miss
    // one of them is below one in a million.
    for (const int paired : {2, 3, 4}) EXPECT_NE(std::ranges::find(pairedSeen, paired), pairedSeen.end()) << paired;
}

TEST_F(ShipTest, HitsOutsideTheActiveZonesDoHalfDamage) {
    // The large health keeps the group in place: the first four hits add up to 30, far short of
    // the first fifth at 200.
    Ship& ship = Build(false, 1000);
    ship.SetCurrentZoneGroup(4);  // the hull group, zone 0 and its pair
    const int paired = Require(ship.ActiveZones()).at(1);
    // A zone that is neither 0 nor its pair: 2, or 3 when 2 is the one paired.
    const int other = paired == 2 ? 3 : 2;
    struct Case {
        const char* what;
        Collider* collider;
        float damage;
    };
    for (const Case& c :
         {Case{"the hull", &ZoneCollider(ship, 0), 10}, Case{"its pair", &ZoneCollider(ship, paired), 10},
          Case{"another zone", &ZoneCollider(ship, other), 5}, Case{"no collider", nullptr, 5}}) {
        // The damage adds up on the hull, so each row looks at the difference its own hit makes.
        const float before = Require(ship.GetDestructable()).Damage();
        Hit(ship, c.collider, 10);
        EXPECT_FLOAT_EQ(Require(ship.GetDestructable()).Damage() - before, c.damage) << c.what;
    }
    // With no group active there is no outside, and the same zone that took half before now takes
    // the full 10.
    ship.SetCurrentZoneGroup(-1);
    const float before = Require(ship.GetDestructable()).Damage();
    Hit(ship, &ZoneCollider(ship, other), 10);
    EXPECT_FLOAT_EQ(Require(ship.GetDestructable()).Damage() - before, 10) << "no group active";
}

TEST_F(ShipTest, PassingAThresholdBlowsTheActiveGroupOnceAndLightsTheNextUntilTheOrderRunsOut) {
    Ship& ship = Build(false, 100);
    // The markers are tied to this feature. Setting it is followed by `FeaturesUpdates`, which has
    // to run before the first marker is expected.
    ship.SetEnabledFeatures(ShipEnabledFeatures::ImpactZones);
    ship.FeaturesUpdates();
    std::vector<std::pair<int, Transform*>> blown;
    ship.OnZoneDestroyed.Add(this, [&](int group, Transform* marker) { blown.emplace_back(group, marker); });
    ship.SetCurrentZoneGroup(0);
    // Kept as a copy, since the ship moves on to another group while the test still needs the
    // zones of this one.
    const std::vector<int> first = Require(ship.ActiveZones());
    EXPECT_EQ(ShownMarkers(ship), first);

    Hit(ship, &ZoneCollider(ship, first[0]), 10);
    EXPECT_TRUE(blown.empty());
    Hit(ship, &ZoneCollider(ship, first[0]), 40);  // from 0.1 to 0.5 of the health
    // The second hit passes two thresholds at once, 0.2 and 0.4. Only the group that was active
    // blows, and position 1 is skipped without an event.
    ASSERT_EQ(blown.size(), 1u);
    EXPECT_EQ(blown[0].first, 0);
    auto& zones = Require(ship.Zones());
    // The event hands over the marker of the group's first zone.
    EXPECT_EQ(blown[0].second, &Require(zones.GetZoneTransform(first[0])).GetTransform());
    EXPECT_EQ(Require(zones.GetZoneTransform(first[0])).Name(), Format("marker{0}", first[0]));
    // The position follows from the damage: 0.5 of the health, in fifths, gives 2.
    EXPECT_EQ(ship.CurrentZoneGroup(), 2);
    const std::vector<int> third = ship.ZoneGroups()[ship.ZoneGroupOrder()[2]];
    EXPECT_EQ(ShownMarkers(ship), third);

    // Without a collider half of the 1000 counts, still more than enough to finish the ship.
    Hit(ship, nullptr, 1000);
    EXPECT_EQ(ship.CurrentZoneGroup(), -1) << "the sink listener puts the zones out";
    EXPECT_EQ(ShownMarkers(ship), std::vector<int>{});
}

TEST_F(ShipTest, AShipWithoutMarkersStillMovesOnAndPassesNoMarker) {
    Ship& ship = Build(false, 100);
    // With the markers' object gone the ship has nothing to light, and the event must carry null
    // instead of a marker.
    Destroy(&Require(ship.Zones()).GetGameObject());
    Step();
    std::vector<std::pair<int, Transform*>> blown;
    ship.OnZoneDestroyed.Add(this, [&](int group, Transform* marker) { blown.emplace_back(group, marker); });
    ship.SetCurrentZoneGroup(0);
    ship.SetEnabledFeatures(ShipEnabledFeatures::ImpactZones);
    ship.FeaturesUpdates();
    // Half of 60 is 30, which passes 0.2 but not 0.4, so the next position is 1.
    Hit(ship, nullptr, 60);
    EXPECT_EQ(blown, (std::vector<std::pair<int, Transform*>>{{0, nullptr}}));
    EXPECT_EQ(ship.CurrentZoneGroup(), 1) << "an untagged hit does half";
}

TEST_F(ShipTest, ReachingFullDamageRunsPastTheOrder) {
    Ship& ship = Build(false, 100);
    ship.SetCurrentZoneGroup(0);
    std::vector<bool> changes;
    // Subscribed after the group was set, so the list records only what the final hit causes:
    // first the run past the order, then the change to -1. Both report null zones.
    ship.OnActiveZonesChanged.Add(this, [&](const std::vector<int>* zones) { changes.push_back(zones != nullptr); });
    // Destroying it sends the sink listener's -1 after the zones' own change.
    Require(ship.GetDestructable()).OnDamaged.Add(this, [&](IDestructable&, float, Transform*) {
        // The order has positions 0 to 4, and full damage gives 5, one past the end. It is seen
        // here because the listener runs while the hit is still being dealt with.
        EXPECT_EQ(ship.CurrentZoneGroup(), 5);
        EXPECT_EQ(ship.ActiveZones(), nullptr);
    });
    Hit(ship, nullptr, 1000);
    EXPECT_EQ(changes, (std::vector<bool>{false, false}));
}

TEST_F(ShipTest, ThePlayerShipsZonesNeverChangeWithDamageNorShowMarkers) {
    Ship& ship = Build(true, 100);
    ship.SetEnabledFeatures(ShipEnabledFeatures::ImpactZones);
    ship.FeaturesUpdates();
    ship.SetCurrentZoneGroup(0);
    const int paired = ship.ZoneGroups()[0][1];
    // Picks zone 1, or 5 when 1 is active: a hit outside the group, which on a computer ship would
    // do half.
    const int outside = Require(ship.ActiveZones()).front() == 1 ? 5 : 1;
    Hit(ship, &ZoneCollider(ship, outside == paired ? 0 : outside), 50);
    // The 50 damage would have moved a computer ship on to position 2; the player's stays at 0 in
    // the check below.
    EXPECT_FLOAT_EQ(Require(ship.GetDestructable()).Damage(), 50) << "full damage everywhere";
    EXPECT_EQ(ship.CurrentZoneGroup(), 0);
    EXPECT_EQ(ShownMarkers(ship), std::vector<int>{});
}

TEST_F(ShipTest, TheApproachShowsTheWholeShipAndPutsItsHarbourCameraFramesAway) {
    auto& ship = Spawn<Ship>(R"(
        components: [Ship: {m_stateMachine: ., m_modelInfo: ./model, CameraPoints: ./frames}, Destructable,
                     StateMachine: {m_rootState: Graphs/Ship}]
        children:
          - name: model
            components: [ShipModelInfo: {m_mainShip: ./hull, m_sails: ./sails, m_masts: ./masts, m_deckOnly: ./deck}]
            children: [{name: hull}, {name: sails}, {name: masts}, {name: deck}]
          - {name: frames, components: [ShipCameraPoints]}
    )");
    Step();
    // Puts the ship into its deck view first. The approach then has something to change, and the
    // assertion below makes sure the sails really were hidden.
    ship.ShowShip(false);
    GameObject& sails = Require(ship.GetTransform().Find("model/sails")).GetGameObject();
    GameObject& frames = Require(ship.GetTransform().Find("frames")).GetGameObject();
    ASSERT_FALSE(sails.ActiveSelf());
    ship.Activate();
    ASSERT_TRUE(InState(ship, "preBattle"));
    EXPECT_TRUE(sails.ActiveSelf());
    EXPECT_FALSE(Require(ship.GetTransform().Find("model/deck")).GetGameObject().ActiveSelf());
    EXPECT_FALSE(frames.ActiveSelf());
}

TEST_F(ShipTest, ItsStatesRunInTheGraphsOrderAndItSinksWhenItsHealthIsGone) {
    Ship& ship = Build(false, 30);
    std::vector<Ship*> destroyed;
    ship.OnShipDestroyed.Add(this, [&](Ship& sunk) { destroyed.push_back(&sunk); });
    EXPECT_TRUE(InState(ship, "harbour"));
    ship.StartBattle();
    // Calling it in the harbour must be ignored, not remembered: the ship still needs both
    // `Activate` and a new `StartBattle`.
    EXPECT_TRUE(InState(ship, "harbour")) << "a battle only starts from before the battle";
    ship.Activate();
    EXPECT_TRUE(InState(ship, "preBattle"));
    // A second activation changes nothing, as the graph has no way from `preBattle` but into the
    // battle.
    ship.Activate();
    ship.StartBattle();
    EXPECT_TRUE(InState(ship, "post"));
    EXPECT_FALSE(ship.Destroyed());

    // No group is active, so hits without a collider count in full: 20 of 30 keeps it afloat and
    // the next 20 sinks it.
    Hit(ship, nullptr, 20);
    EXPECT_FALSE(InState(ship, "sunk"));
    Hit(ship, nullptr, 20);
    EXPECT_TRUE(InState(ship, "sunk"));
    EXPECT_FALSE(InState(ship, "alive"));
    EXPECT_TRUE(ship.Destroyed());
    EXPECT_EQ(destroyed, std::vector<Ship*>{&ship});
    // The break-up needs some fixed steps to run before the plank has left the model.
    Step(10, Time::FixedDeltaTime);
    Transform& plank = Require(FindObjectNamed("plank")).GetTransform();
    EXPECT_EQ(plank.Parent(), nullptr) << "the model broke up";

    // A retry takes the same ship back to the harbour, whole.
    ship.Reset();
    EXPECT_FALSE(ship.Destroyed());
    EXPECT_EQ(Require(ship.GetDestructable()).Damage(), 0);
    EXPECT_TRUE(InState(ship, "harbour"));
    EXPECT_FALSE(InState(ship, "sunk"));
    // The reset has to gather the pieces again: the same plank, back under the model at the place
    // where it was spawned.
    EXPECT_EQ(plank.Parent(), &Require(FindObjectNamed("model")).GetTransform());
    EXPECT_EQ(plank.LocalPosition(), Vector3(2, 0, 0));
    ship.Activate();
    ship.StartBattle();
    // The hit of 40 exceeds the full 30 again, so this only sinks the ship if the earlier damage
    // and the sunk state no longer stand in the way.
    Hit(ship, nullptr, 40);
    EXPECT_EQ(destroyed.size(), 2u) << "it sinks again";
}

TEST_F(ShipTest, AnAuthoredComputerShipFightsLosesItsZonesToCannonBallsSinksAndAfterAResetDoesAllAgain) {
    ShipLoadout loadout(Require(ItemManager::Instance().Get<ShipItem>("hawk_t1")));
    Ship& ship = Require(loadout.BuildShip(true));
    // The two ships lie at the same z, 80 apart in x, so each has the other straight off its side.
    ship.GetTransform().SetPosition({0, 0, 40});
    // The player's ship lies abeam, for the computer ship to fire its broadsides at.
    ShipLoadout playerLoadout(Require(ItemManager::Instance().Get<ShipItem>("hawk_t1")));
    Ship& player = Require(playerLoadout.BuildShip(false));
    player.SetIsPlayer(true);
    player.GetTransform().SetPosition({80, 0, 40});
    // Registering the player's ship goes with marking it as the player's; both are done before the
    // fight, so that the computer ship has a target.
    ShipManager::Instance().SetPlayerShip(&player);
    auto& gun = Spawn<TestGun>("{name: gun, components: [TestGun]}");
    const auto& ball = Require(Resources::Load<Projectile>("Prefabs/Shots/CannonBall"));
    std::vector<int> blown;
    int sunk = 0;
    ship.OnZoneDestroyed.Add(this, [&](int position, Transform*) { blown.push_back(position); });
    ship.OnShipDestroyed.Add(this, [&](Ship&) { ++sunk; });
    int fired = 0;
    ship.OnShotFired.Add(this, [&](Ship&) { ++fired; });
    // The second pass fights the same object after a reset, so whatever the first life left behind
    // would show up here.
    for (int life = 0; life < 2; ++life) {
        SCOPED_TRACE(life);
        blown.clear();
        // The shot count runs on through both lives, so each life compares it with its own
        // starting value.
        const int firedBefore = fired;
        ship.Reset();
        Step();
        const Destructable& hull = Require(ship.GetDestructable());
        EXPECT_EQ(hull.Damage(), 0) << "whole";
        for (const Ref<ExplosionTriggerSet>& set : Require(ship.ShipModel()).ExplosionSets())
            EXPECT_FALSE(set->Exploded());
        ship.Activate();
        ship.StartBattle();
        Step();
        // A ball every tenth of a second at the first active zone, as long as the ship floats.
        for (int frame = 0; frame < 60 * 60 && !ship.Destroyed(); ++frame) {
            // Six frames are a tenth of a second here, and the loop gives up after 3600 frames,
            // one minute. A ship that cannot be sunk fails the check below and does not hang the
            // test.
            if (frame % 6 == 0) {
                // Asked for again before each shot, since the list changes as groups blow and is
                // null when none is active. The aim then falls back to a point 2 above the ship's
                // origin.
                const std::vector<int>* active = ship.ActiveZones();
                const Vector3 aim = active && !active->empty()
                                        ? ZoneCollider(ship, active->front()).WorldBounds().center
                                        : ship.GetTransform().Position() + Vector3{0, 2, 0};
                Projectile::Create(ball, &gun).FireAtTarget({0, 3, 0}, aim);
            }
            Step();
        }
        EXPECT_TRUE(ship.Destroyed());
        EXPECT_EQ(sunk, life + 1);
        EXPECT_GT(fired, firedBefore) << "it fought back with its broadsides";
        // These are positions in the order, not zone numbers. The full run also means that no
        // single ball passes two thresholds, as a position would be missing then.
        EXPECT_EQ(blown, (std::vector<int>{0, 1, 2, 3, 4})) << "a group blew at every fifth of its health";
        // Lets the sinking run for a while, so that the reset of the next life has moved pieces to
        // put back.
        StepSeconds(3);
    }
}

/// How far a piece leans from the way it stood in the whole ship.
float Lean(const Transform& piece, const Quaternion& standing) {
    // Only the up axes are compared, so turning about the vertical counts as no lean.
    return Angle(standing * Axis::Up, piece.Rotation() * Axis::Up);
}

// Starts at the parent, so a piece is not below itself. A piece that has been cut loose ends at a
// null parent and gives false.
bool Below(const Transform& piece, const Ship& ship) {
    for (const Transform* node = piece.Parent(); node; node = node->Parent()) {
        if (node == &ship.GetTransform()) return true;
    }
    return false;
}

/// The highest point of anything of the ship that is still shown.
float HighestShown(const Ship& ship) {
    // With nothing left to show, the result stays at minus infinity, which also counts as below
    // the sea.
    float highest = -Infinity;
    for (const MeshRenderer* renderer : ship.GetComponentsInChildren<MeshRenderer>()) {
        highest = std::max(highest, renderer->WorldBounds().Max().y);
    }
    return highest;
}

TEST_F(ShipTest, AnAuthoredShipGoesDownListingWithItsMastsAndSailsUntilNothingShowsAndEachResetMakesItWhole) {
    for (std::string_view hull : {"hawk_t1", "swift_t2", "condor_t3"}) {
        SCOPED_TRACE(hull);
        ShipLoadout loadout(Require(ItemManager::Instance().Get<ShipItem>(hull)));
        Ship& ship = Require(loadout.BuildShip(true));
        ship.GetTransform().SetPosition({0, 0, 40});
        Step();
        Transform& model = Require(ship.ShipModel()).GetTransform();
        // The pieces are looked up while the ship is whole, because the paths stop holding once it
        // breaks: a sail, for one, moves under its mast. The references stay in use through both
        // lives, so a reset must put back the same objects, not spawn new ones.
        Transform& quarter = Require(model.Find("wreck/wreck_1"));
        Transform& mast = Require(model.Find("masts/mast_0"));
        Transform& sail = Require(model.Find("sails/sails_open/sail_0"));
        // The sail's place in the whole ship is remembered here, to check after each reset that it
        // has come back to it.
        Transform& sails = Require(sail.Parent());
        Transform& splinter = Require(model.Find("dressing_loose/splinter_0"));
        for (int life = 0; life < 2; ++life) {
            SCOPED_TRACE(life);
            ship.Reset();
            Step();
            EXPECT_GT(HighestShown(ship), 15) << "whole, masts standing";
            EXPECT_EQ(quarter.Parent(), &Require(model.Find("wreck")));
            EXPECT_EQ(sail.Parent(), &sails);
            // The ship's rotation before it lists is the upright that the leans below are measured
            // from.
            const Quaternion standing = ship.GetTransform().Rotation();
            // Zones shot away in the fight fling splinters off the deck; the hull keeps its quarters until it sinks.
            for (int zone = 1; zone < Ship::ZoneCount; ++zone) Require(ship.ShipModel()).BlowZone(zone);
            Step();
            EXPECT_EQ(quarter.Parent(), &Require(model.Find("wreck")));
            EXPECT_TRUE(Require(quarter.GetComponent<Rigidbody>()).IsKinematic());
            EXPECT_TRUE(splinter.GetGameObject().ActiveInHierarchy()) << "flung from the deck";
            EXPECT_FALSE(Require(splinter.GetComponent<Rigidbody>()).IsKinematic());

            // Checked before the sinking, so that finding the zones switched off afterwards means
            // something.
            EXPECT_TRUE(ZoneCollider(ship, 3).Enabled());
            Require(ship.GetDestructable()).TestDestruct();
            Step();
            // An assertion, not an expectation: nothing below makes sense for a ship that still
            // floats.
            ASSERT_TRUE(ship.Destroyed());
            for (int zone = 0; zone < Ship::ZoneCount; ++zone)
                EXPECT_FALSE(ZoneCollider(ship, zone).Enabled()) << "shots pass where it floated";
            // The hull rolls further over with every second, and the mast with it, its sail still bent to it.
            std::vector<float> list;
            for (int second = 0; second < 3; ++second) {
                StepSeconds(1);
                // One sample a second for three seconds. Readings of 9, 15 and 22 degrees would
                // pass; a hull that rights itself between two samples would not.
                list.push_back(Lean(quarter, standing));
            }
            EXPECT_TRUE(std::ranges::is_sorted(list) && list.front() > 8 && list.back() > 20)
                << list[0] << " " << list[1] << " " << list[2];
            EXPECT_GT(Lean(mast, standing), 20) << "the mast leans over";
            EXPECT_EQ(sail.Parent(), &mast) << "the sail goes with its mast";
            EXPECT_LT(quarter.Position().y, 0) << "the hull goes down";
            EXPECT_TRUE(Below(quarter, ship) && Below(mast, ship)) << "so that its pieces go when the ship goes";
            // Nothing of it shows above the sea after a while, and what went deep is gone.
            EXPECT_TRUE(StepUntil([&] { return HighestShown(ship) < 0; }, 20)) << HighestShown(ship);
            // The sunk quarter is switched off, not destroyed, since the second life uses it
            // again.
            EXPECT_TRUE(StepUntil([&] { return !quarter.GetGameObject().ActiveSelf(); }, 20));
        }
        // Each hull is built at the same place, so the last one has to go before the next is
        // spawned.
        Destroy(&ship.GetGameObject());
        Step();
    }
}

TEST_F(ShipTest, ThePlayerShipSinksOnlyAfterTheFadeAndAShortRun) {
    Ship& ship = Build(true, 10);
    ship.Activate();
    ship.StartBattle();
    EXPECT_TRUE(InState(ship, "post")) << "the player's exit";
    Hit(ship, nullptr, 10);
    // The state changes at once, but being destroyed comes later for the player: entering `sunk`
    // and `Destroyed` are two separate moments here.
    EXPECT_TRUE(InState(ship, "sunk"));
    Step(30);
    EXPECT_FALSE(ship.Destroyed()) << "no fade has finished without an overlay";
}

TEST_F(ShipTest, ThePlayerShipGoesDownWholeOnItsSinkCameraOnceTheScreenHasFaded) {
    Spawn("template: UI/FadePanel");
    // The sinking needs both of these: the panel to finish a fade and a main camera controller to
    // take over the sink camera.
    Spawn("{tag: MainCamera, components: [Camera, CameraController]}");
    auto& ship = Spawn<Ship>(R"(
        components: [Ship: {m_stateMachine: ., m_modelInfo: ./model, m_sinkCamera: ./sinking}, Destructable,
                     StateMachine: {m_rootState: Graphs/Ship}]
        children:
          - name: model
            components: [ShipModelInfo: {m_mainShip: ./hull, m_sails: ./sails, m_masts: ./masts, m_deckOnly: ./deck}]
            children: [{name: hull}, {name: sails}, {name: masts}, {name: deck}]
          - {name: sinking, components: [CameraPos]}
    )");
    ship.SetIsPlayer(true);
    Step();
    ship.Activate();
    ship.StartBattle();
    // Starts from the deck view, so that the hull and sails seen later must have been brought back
    // by the sinking.
    ship.ShowShip(false);  // the fight's view of the deck
    Hit(ship, nullptr, 100);
    ASSERT_TRUE(InState(ship, "sunk"));
    const ICameraFrame* sinking = ship.SinkCamera();
    // Waits for the camera switch instead of counting frames, so the half-second checks below are
    // measured from the start of the run.
    ASSERT_TRUE(StepUntil([&] { return Require(CameraController::Main()).Current() == sinking; }, 5));
    EXPECT_FALSE(ship.Destroyed()) << "a short run on the sink camera first";
    auto shown = [&](const char* piece) {
        return Require(ship.GetTransform().Find(Format("model/{0}", piece))).GetGameObject().ActiveSelf();
    };
    EXPECT_TRUE(shown("hull"));
    EXPECT_TRUE(shown("sails"));
    EXPECT_FALSE(shown("deck"));
    // Two half-second steps bracket the run on the sink camera: it is longer than half a second
    // and over after one.
    StepSeconds(0.5f);
    EXPECT_FALSE(ship.Destroyed());
    StepSeconds(0.5f);
    EXPECT_TRUE(ship.Destroyed());
}

TEST_F(ShipTest, ItSailsItsRouteTheIntroEvenWhileSailingIsOff) {
    Spawn(R"(
        name: route
        components:
          - WeighPointFollow: {m_locomotionSettings: {m_turnSmoothing: 30, m_defaultSpeed: 10, m_maxSpeed: 10}, m_snapshots: [4]}
          - WeighPointGroup: {m_radius: 15, m_pathPoints: [[0, 0, 0], [0, 0, 100], [0, 0, 200]]}
    )");
    Ship& ship = Build(false);
    auto& route = Require(Require(FindObjectNamed("route")).GetComponent<WeighPointFollow>());
    ship.SetPath(route);
    EXPECT_EQ(ship.DistanceAlongPath(), 0);
    ship.Activate();
    // No feature has been enabled, so whatever distance is covered here comes from the intro
    // alone.
    StepSeconds(12);
    const float introEnd = ship.position().z;
    EXPECT_GT(introEnd, 5) << "the intro sails without the sailing feature";
    EXPECT_LT(introEnd, 60) << "and stops where it ends";
    StepSeconds(3);
    // The ship may drift by up to 1.5 after the intro; more would mean it is still sailing.
    EXPECT_NEAR(ship.position().z, introEnd, 1.5f);

    ship.StartBattle();
    StepSeconds(3);
    EXPECT_NEAR(ship.position().z, introEnd, 1.5f) << "sailing is off";
    ship.SetEnabledFeatures(ShipEnabledFeatures::Sailing);
    for (int frame = 0; frame < 600; ++frame) {
        // Outside the intro the route is followed only while this is called, so the test does it
        // every frame. False asks for ordinary sailing, which obeys the feature.
        ship.FollowPath(false);
        Step();
    }
    // Ten seconds at the top speed of 10 would give 100; asking for 40 leaves room for getting up
    // to speed.
    EXPECT_GT(ship.position().z, introEnd + 40);
    EXPECT_GT(Length(ship.TargetVelocity()), 1);
    // Each role by its own rule: shooters aiming at it lead by its motion, its own shots take none of it.
    const IShotTarget& target = ship;
    const IShotBy& shooter = ship;
    EXPECT_EQ(target.Velocity(), ship.TargetVelocity());
    EXPECT_EQ(shooter.Velocity(), Vector3()) << "only the player's shots take its velocity";
}

TEST_F(ShipTest, ARouteNamedByTagIsTheFirstTheLevelListsUnderIt) {
    AddContent("Tags/Routes", "asset: QuestTag\nentries: {east: {}, west: {}, none: {}}");
    Ship& ship = Build(false);
    const auto tag = [](std::string_view name) { return Resources::Load<QuestTag>(Format("Tags/Routes/{0}", name)); };
    // No scene root exists yet, so there is no level to search and the ship must stay without a
    // route.
    ship.SetPath(tag("east"));
    EXPECT_EQ(ship.Following(), nullptr) << "outside a level";

    // Spawns a route carrying the given tags. Its default speed of 7 differs from its maximum of
    // 10, so the speed a ship takes over can be told apart.
    const auto route = [this](std::string_view name, std::string_view tags) -> FollowScript& {
        return Spawn<WeighPointFollow>(Format(R"(
            name: {0}
            components:
              - QuestTagList: {{m_tagList: [{1}]}}
              - WeighPointFollow: {{m_locomotionSettings: {{m_defaultSpeed: 7, m_maxSpeed: 10}}}}
              - WeighPointGroup: {{m_pathPoints: [[0, 0, 0], [0, 0, 100]]}}
        )",
                                              name, tags));
    };
    FollowScript& west = route("west", "Tags/Routes/west");
    // This route lists both tags and comes second, while `east_too` comes third. The tag "west"
    // must therefore give the first route and "east" the second.
    FollowScript& east = route("east", "Tags/Routes/east, Tags/Routes/west");
    route("east_too", "Tags/Routes/east");
    // Spawned after the routes, which are then already in place when the level is searched.
    Spawn<SceneRoot>("components: [SceneRoot]");
    ship.SetPath(tag("east"));
    EXPECT_EQ(ship.Following(), &east);
    // Taking a route also takes over its default speed.
    EXPECT_EQ(ship.Locomotion.DesiredSpeed, 7);
    ship.SetPath(tag("west"));
    EXPECT_EQ(ship.Following(), &west);
    ship.SetPath(tag("none"));
    EXPECT_EQ(ship.Following(), &west) << "no route under the tag leaves the route";
}

TEST_F(ShipTest, ATutorialDialogHoldsBackWhatItRestrainsAndTheIntroSailsAnyway) {
    Spawn(R"(
        name: route
        components:
          - WeighPointFollow: {m_locomotionSettings: {m_turnSmoothing: 30, m_defaultSpeed: 10, m_maxSpeed: 10}}
          - WeighPointGroup: {m_radius: 15, m_pathPoints: [[0, 0, 0], [0, 0, 100], [0, 0, 200]]}
    )");
    Ship& ship = Build(true);
    ship.SetPath(Require(Require(FindObjectNamed("route")).GetComponent<WeighPointFollow>()));
    // Everything is switched on, so a false answer in the table can come only from the dialog's
    // flags.
    ship.SetEnabledFeatures(ShipEnabledFeatures::Sailing | ShipEnabledFeatures::Turret | ShipEnabledFeatures::Firing |
                            ShipEnabledFeatures::Throwing);
    struct Case {
        TutorialFlags flags;
        bool sailing, turret, firing;
    };
    // Each flag is tried alone and then all three together. Throwing is held back by none of them,
    // so it has no column.
    for (const Case& c :
         {Case{TutorialFlags::None, true, true, true}, Case{TutorialFlags::DisableMovement, false, true, true},
          Case{TutorialFlags::DisableLook, true, false, true}, Case{TutorialFlags::DisableFiring, true, true, false},
          Case{TutorialFlags::DisableMovement | TutorialFlags::DisableLook | TutorialFlags::DisableFiring, false, false,
               false}}) {
        DialogManager::SetFlags(c.flags);
        const int flags = static_cast<int>(c.flags);
        EXPECT_EQ(ship.SailingEnabled(), c.sailing) << flags;
        EXPECT_EQ(ship.TurretEnabled(), c.turret) << flags;
        EXPECT_EQ(ship.FiringEnabled(), c.firing) << flags;
        EXPECT_TRUE(ship.ThrowingEnabled()) << flags;
    }

    // Held still: no speed wanted, no velocity for shooters to lead; the intro sails on regardless.
    DialogManager::SetFlags(TutorialFlags::None);
    // The ship gets under way first; otherwise the zero velocities below would prove nothing.
    for (int frame = 0; frame < 60; ++frame) {
        ship.FollowPath(false);
        Step();
    }
    ASSERT_GT(Length(ship.TargetVelocity()), 1);
    DialogManager::SetFlags(TutorialFlags::DisableMovement);
    // One call and no step: the hold takes effect at once, and the reported velocities are zero
    // although the ship was moving a moment before.
    ship.FollowPath(false);
    EXPECT_EQ(ship.Locomotion.DesiredSpeed, 0);
    EXPECT_EQ(ship.TargetVelocity(), Vector3());
    EXPECT_EQ(ship.ShooterVelocity(), Vector3());
    const float held = ship.position().z;
    for (int frame = 0; frame < 60; ++frame) {
        // True marks the intro, which sails although movement is still disabled.
        ship.FollowPath(true);
        Step();
    }
    EXPECT_GT(ship.Locomotion.DesiredSpeed, 0);
    EXPECT_GT(ship.position().z, held + 1);
    // The flags are set globally, so they are cleared for whatever runs next.
    DialogManager::SetFlags(TutorialFlags::None);
}

TEST_F(ShipTest, OnlyThePlayersShotsCountInTheLifetimeRecord) {
    AddContent("Data/Stores/Global", "asset: UIGlobalDataStore");
    auto& manager = Spawn<GameManager>("components: [GameManager: {m_dataStore: Data/Stores/Global}]");
    Ship& player = Build(true);
    Ship& enemy = Build(false);
    // The player's ship is both marked as such by `Build` and registered here; the enemy is
    // neither.
    ShipManager::Instance().SetPlayerShip(&player);
    int told = 0;
    player.OnShotFired.Add(this, [&](Ship&) { ++told; });
    // The record may already hold shots, so only the increase is checked: three shots are fired,
    // two of them the player's.
    const int before = manager.Stats().numShotsFired;
    player.ShotFired();
    enemy.ShotFired();
    player.ShotFired();
    EXPECT_EQ(manager.Stats().numShotsFired - before, 2);
    EXPECT_EQ(told, 2);
}

TEST_F(ShipTest, AimingFindsTheNearestOtherTargetAndKeepsEachSidesLimitsAndSpread) {
    Ship& near = Build(false, 100, "[0, 0, 40]");
    Ship& far = Build(false, 100, "[0, 0, 80]");
    Ship& player = Build(true);
    Vector3 point;
    // The ray starts behind the player's ship and passes through its own zones, which must not
    // count. The next hull in line is the near one, about 54 away.
    EXPECT_EQ(player.FindTarget(Ray{{0, 1, -20}, {0, 0, 1}}, 300, point), near.GetDestructable());
    EXPECT_NEAR(point.z, 40 - 5.95f, 0.01f) << "the front face of the bow zone";
    // A reach of 20 from z -20 ends at 0, inside the player's own hull, so nothing is found and
    // the point is cleared.
    EXPECT_EQ(player.FindTarget(Ray{{0, 1, -20}, {0, 0, 1}}, 20, point), nullptr);
    EXPECT_EQ(point, Vector3());
    // Coming from the other side, the ray meets the far ship's own hull around z 80 first and must
    // go on to the near one.
    EXPECT_EQ(far.FindTarget(Ray{{0, 1, 100}, {0, 0, -1}}, 300, point), near.GetDestructable())
        << "its own hull is skipped";

    const Vector3 aim{0, 0, 300};  // 300 from the far ship
    float widest = 0, widestAccurate = 0;
    // The spread is random, so the widest miss of 200 shots is taken. The third argument is 1 for
    // the tight spread and 0 for the wide one.
    for (int shot = 0; shot < 200; ++shot) {
        widestAccurate = std::max(widestAccurate, Distance(Ship::AlterAccuracy(far, aim, 1), aim));
        widest = std::max(widest, Distance(Ship::AlterAccuracy(far, aim, 0), aim));
    }
    EXPECT_LE(widestAccurate, 2);
    EXPECT_GT(widest, 5) << "misses spread over a tenth of the range";
    // The far ship lies at z 80, so the range to the aim is 220, and a tenth of it is the 22
    // allowed here.
    EXPECT_LE(widest, 22);

    // Both ships have the same shot distance of 200. The computer ship may fire from 75 on, while
    // the player's least and greatest distance are both 200.
    EXPECT_EQ(near.MinShotDistance(), 75);
    EXPECT_EQ(player.MinShotDistance(), 200);
    EXPECT_EQ(player.MaxShotDistance(), 200);
    EXPECT_EQ(player.Damage(), 10);
}

}  // namespace
