/*
 * Checks the things that mark an objective in the world: flags that sink and rise with a target, a
 * marker that shows one model of three, and trigger volumes that react to a ship sailing in. Flag
 * tests watch the flag's root, a child object that is switched off once it has sunk. Trigger tests
 * put a volume at the origin, spawn a body outside it and then move the body in. The trigger
 * events belong to their classes, so a listener hears all triggers of a kind and has to tell them
 * apart itself.
 */
#include "game/battle/objectives/objective_markers.h"

#include "engine/render/camera.h"
#include "game/combat/destructable.h"
#include "game/combat/ship.h"
#include "game/combat/ship_manager.h"
#include "game/combat/turrets/ship_turret.h"
#include "tests/support/world_test.h"

namespace {

class ObjectiveMarkersTest : public WorldTest {
protected:
    ObjectiveMarkersTest() { MountGameContent(); }

    // `position` is the root's place relative to the flag, and the tests read it back as a local
    // position, so the flag's own x of 10 does not enter into it.
    ObjectiveFlag& Flag(std::string_view position = "[0, 2, 0]") {
        return Spawn<ObjectiveFlag>(Format(R"(
            name: flag
            position: [10, 0, 0]
            components: [ObjectiveFlag: {{m_flagRoot: $root, m_type: Once, m_interp: Linear}}]
            children: [{{name: root, position: {0}}}]
        )",
                                           position));
    }
    /// Found while it is active, and kept.
    Transform& Root() {
        if (!m_root) m_root = &Require(FindObjectNamed("root")).GetTransform();
        return *m_root;
    }

private:
    Ref<Transform> m_root;
};

TEST_F(ObjectiveMarkersTest, AFlagSinksToItsOffsetWhenItsTargetGoesAndRisesWhenTheTargetIsReset) {
    ObjectiveFlag& flag = Flag();
    // Called for its effect: the root has to be looked up before the drop switches it off.
    Root();
    auto& target = Spawn<Destructable>("components: [Destructable]");
    Step();
    flag.SetObjectiveDestructable(&target);

    target.TestDestruct();
    StepSeconds(0.5f);
    // Halfway through a linear drop of one second from 2 to -16 the height is -7. Were -16 the
    // distance to travel, it would be -6, outside the tolerance.
    EXPECT_THAT(Root().LocalPosition(), IsWithin(0.5f, Vector3(0, -7, 0)));
    StepSeconds(0.6f);
    EXPECT_FALSE(Root().GetGameObject().ActiveSelf());
    // The offset is where it goes, not how far.
    EXPECT_THAT(Root().LocalPosition(), IsWithin(0.01f, Vector3(0, -16, 0)));

    target.Reset();
    // No step lies between the reset and these checks, so the root is back in place at once; the
    // second that follows shows that no drop is still running.
    EXPECT_TRUE(Root().GetGameObject().ActiveSelf());
    EXPECT_THAT(Root().LocalPosition(), IsWithin(0.01f, Vector3(0, 2, 0)));
    StepSeconds(1);
    EXPECT_THAT(Root().LocalPosition(), IsWithin(0.01f, Vector3(0, 2, 0)));

    // Unbound, the old target no longer moves it.
    flag.SetObjectiveDestructable(nullptr);
    target.TestDestruct();
    StepSeconds(1.2f);
    EXPECT_TRUE(Root().GetGameObject().ActiveSelf());
    // A drop can still be started by hand, so clearing the target cut the tie to it and did not
    // disable the flag.
    flag.StartDrop();
    StepSeconds(1.2f);
    EXPECT_FALSE(Root().GetGameObject().ActiveSelf());
}

TEST_F(ObjectiveMarkersTest, AFlagFacesAwayFromThePlayerShipOnceTheFleetHasMadeItAndIgnoresEnemies) {
    // As in a level opened on its own: the flag wakes before the scene that brings the fleet.
    Flag();
    EXPECT_FALSE(ShipManager::Available());
    auto& fleet = Spawn<ShipManager>("components: [ShipManager]");
    Step();
    ASSERT_EQ(&ShipManager::Instance(), &fleet);
    const Quaternion before = Root().Rotation();
    auto& enemy = Spawn<Ship>("{name: enemy, position: [10, 0, -20], components: [Ship]}");
    fleet.OnCreateShip(&enemy);
    Step();
    EXPECT_LT(Angle(Root().Rotation(), before), 0.01f);

    auto& player = Spawn<Ship>("{name: player, position: [0, 5, 0], components: [Ship]}");
    // The ship is made the player's before its creation is announced, so that it already counts as
    // such when the flag hears of it.
    fleet.SetPlayerShip(&player);
    fleet.OnCreateShip(&player);
    Step();
    // The flag is at x 10 and the ship at x 0, so away from the ship is along positive x. The
    // ship's height of 5 does not tilt the flag.
    EXPECT_THAT(Root().Forward(), IsWithin(0.01f, Vector3(1, 0, 0)));
}

TEST_F(ObjectiveMarkersTest, AMarkerShowsOnlyTheModelOfItsKindAndTurnsToFaceTheCamera) {
    Spawn("{name: eye, tag: MainCamera, position: [0, 10, -30], rotation: [20, 0, 0], components: [Camera]}");
    auto& marker = Spawn<ObjectiveMarker>(R"(
        components: [ObjectiveMarker: {m_objectiveType: Silver, m_objectiveModels: [$bronze, $silver, $gold]}]
        rotation: [0, 90, 0]
        children: [{name: bronze}, {name: silver}, {name: gold}]
    )");
    Step();
    const auto shown = [&](std::string_view name) {
        return Require(marker.GetTransform().Find(name)).GetGameObject().ActiveSelf();
    };
    EXPECT_FALSE(shown("bronze"));
    EXPECT_TRUE(shown("silver"));
    EXPECT_FALSE(shown("gold"));
    // The marker starts turned by 90 degrees, so it has to move to pass. The camera's height and
    // downward pitch are left out, and the marker stays upright.
    EXPECT_THAT(marker.GetTransform().Forward(), IsWithin(0.01f, Vector3(0, 0, -1)));
}

class TriggerPointTest : public ObjectiveMarkersTest {
protected:
    /// A ship, or a bare body when `ship` is false, moved into a trigger at the origin.
    void Enter(std::string_view trigger, bool ship) {
        Spawn(Format(R"(
            name: volume
            components: [{0}, BoxCollider: {{size: 10, trigger: true}}]
        )",
                     trigger));
        // The box reaches 5 from the origin, so at x 40 the body starts well outside. The collider
        // sits on the child, which is why the log speaks of "hull" while listeners are given the
        // ship on its parent.
        GameObject& sailor = Spawn(Format(R"(
            name: sailor
            position: [40, 0, 0]
            components: [{0}Rigidbody: {{kinematic: true}}]
            children: [{{name: hull, components: [SphereCollider]}}]
        )",
                                          ship ? "Ship, " : ""));
        // A step outside the volume comes first, so that the move is an entry and not a body that
        // was there from the start.
        Step();
        sailor.GetTransform().SetPosition({0, 0, 0});
        Step(4);
    }
};

TEST_F(TriggerPointTest, AShipThatSailsInIsTheOnlyOneTheClassListenersHearAndASpeedTriggerSetsItsSpeed) {
    std::vector<std::string> heard;
    ObjectiveEndTrigger::OnTriggerPoint().Add(this, [&](ObjectiveEndTrigger& trigger, Ship& ship) {
        heard.push_back(trigger.GetGameObject().Name() + " " + ship.GetGameObject().Name());
    });
    SetShipSpeed::OnTriggerPoint().Add(this, [&](SetShipSpeed&, Ship&) { heard.push_back("speed"); });

    Enter("ObjectiveEndTrigger", true);
    // The speed listener was added as well, so a list of exactly one entry shows that the two
    // classes keep separate events.
    EXPECT_EQ(heard, std::vector<std::string>{"volume sailor"});
    EXPECT_THAT(TakeInfos(), testing::Contains("hull has entered volume"));

    heard.clear();
    // The next call to `Enter` spawns objects of the same names, and the lookups by name must find
    // the new ones.
    DestroyNow(FindObjectNamed("volume"));
    DestroyNow(FindObjectNamed("sailor"));
    Enter("SetShipSpeed: {Speed: 7}", true);
    EXPECT_EQ(heard, std::vector<std::string>{"speed"});
    EXPECT_FLOAT_EQ(Require(FindObjectNamed("sailor")->GetComponent<Ship>()).Locomotion.DesiredSpeed, 7);
}

TEST_F(TriggerPointTest, SomethingThatIsNoShipIsLoggedAndNothingElse) {
    int heard = 0;
    SetShipSpeed::OnTriggerPoint().Add(this, [&](SetShipSpeed&, Ship&) { ++heard; });
    Enter("SetShipSpeed: {Speed: 7}", false);
    EXPECT_EQ(heard, 0);
    EXPECT_THAT(TakeInfos(), testing::Contains("hull has entered volume"));
}

TEST_F(TriggerPointTest, OnlyTheMarkerWhoseOwnTriggerWasEnteredTurnsTheTurretToItsPoint) {
    Spawn(R"(
        name: volume
        components: [SetFocusPoint: {FocusPoint: $volume/point}, BoxCollider: {size: 10, trigger: true}]
        children: [{name: point, position: [100, 0, 0]}]
    )");
    // A marker elsewhere whose trigger nobody enters; it listens last, so it would have the last word if every marker
    // acted.
    Spawn(
        "{name: elsewhere, position: [500, 0, 0], components: [SetFocusPoint: {FocusPoint: $elsewhere/point}], "
        "children: [{name: point, position: [0, 0, -100]}]}");
    GameObject& sailor = Spawn(R"(
        name: sailor
        position: [40, 0, 0]
        components: [Ship: {m_shipTurret: $sailor/turret}, Rigidbody: {kinematic: true}]
        children:
          - {name: hull, components: [SphereCollider]}
          - {name: turret, components: [ShipTurret: {m_cameraRoot: $sailor/turret/eye}], children: [{name: eye, position: [0, 3, 0]}]}
    )");
    // A computer ship would leave its turret behind.
    Require(sailor.GetComponent<Ship>()).SetIsPlayer(true);
    Step();
    sailor.GetTransform().SetPosition({0, 0, 0});
    Step(4);
    const Transform& eye = Require(sailor.GetTransform().Find("turret/eye"));
    // The eye is 3 above the water and looks slightly down at the point, so height is dropped
    // before comparing. The other marker's point, at (500, 0, -100), would give about (0.98, 0,
    // -0.20), outside the tolerance.
    Vector3 facing = eye.Forward();
    facing.y = 0;
    EXPECT_THAT(Normalized(facing), IsWithin(0.05f, Vector3(1, 0, 0)));
}

}  // namespace
