/*
 * Takes boats through their whole life: burning, blowing apart or sinking, vanishing, and coming
 * back on a reset. Damage enters as a projectile message or directly on the Destructable, and the
 * tests follow what that does to the boat's state, its models, its loose planks and its crew. One
 * boat is built from text and another comes from the authored convoy, with names looked up below
 * whichever boat the fixture currently points to. A last test fills a flock and lets it steer
 * towards its targets.
 */
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "framework/core/resetable.h"
#include "framework/motion/flocking/behaviours.h"
#include "game/combat/boats/boat_target.h"
#include "game/combat/boats/boats_group.h"
#include "game/combat/boats/destructable_model.h"
#include "game/combat/destructable.h"
#include "game/combat/throwables/ragdoll.h"
#include "tests/support/world_test.h"

namespace {

using State = BoatTarget::BoatState;

class BoatTest : public WorldTest {
protected:
    // The materials are added before a boat is spawned, since its renderers name them by path.
    BoatTest() {
        MountGameContent();
        for (const char* name : {"Test/Timber", "Test/sail_red", "Test/sail_blue", "Test/flag_skull", "Test/Canvas"}) {
            AddContent(name, "{asset: Material, shader: Shaders/Textured}");
        }
    }

    /// A boat of health 5 with an intact and a wrecked hull, deck dressing, two planks that fly apart and, when asked,
    /// a sailor aboard.
    BoatTarget& Boat(bool crewed = false) {
        // Appended to the end of the boat's text, so it must keep the indentation of the other
        // entries under children and stay last.
        const std::string sailor = crewed ? R"(
              - name: sailor
                components: [RagdollableCharacter: {ragDollPrefab: Prefabs/Throwables/PirateRagDoll, animator: ./figure}]
                children:
                  - {name: figure, template: Models/People/Pirate, components: [Animator: {controller: Prefabs/Throwables/PirateMoves}]}
        )"
                                          : "";
        // Sail and flag start on plain Canvas and are listed in BoatModel; mainsail, topsail and
        // pennant only supply materials to be grabbed. Bow and stern are kinematic bodies, held in
        // place until the boat blows up.
        auto& boat = Spawn<BoatTarget>(std::string(R"(
            name: boat
            position: [0, 0, 0]
            components: [Destructable, BoatTarget]
            children:
              - name: model
                components: [BoatModel: {normal: $hull, destroyed: $wreck, sails: [$sail], flags: [$flag]}]
                children:
                  - name: hull
                    components: [MeshRenderer: {material: Test/Timber}]
                    children:
                      - {name: sail, components: [MeshRenderer: {material: Test/Canvas}]}
                      - {name: flag, components: [MeshRenderer: {material: Test/Canvas}]}
                      - {name: mainsail, components: [MeshRenderer: {material: Test/sail_red}]}
                      - {name: topsail, components: [MeshRenderer: {material: Test/sail_blue}]}
                      - {name: pennant, components: [MeshRenderer: {material: Test/flag_skull}]}
                  - {name: wreck, active: false}
              - name: deck
                components: [BoatDressingModel: {normal: $crates, destroyed: $splinters}]
                children: [{name: crates}, {name: splinters}]
              - {name: bow, position: [0, 0, 3], components: [Rigidbody: {kinematic: true}, BoxCollider]}
              - {name: stern, position: [0, 0, -3], components: [Rigidbody: {kinematic: true}, BoxCollider]}
        )") + sailor);
        Step();
        // Named searches below this boat, so the latest one built is the one it sees.
        m_boat = &boat;
        return boat;
    }
    // Goes the way of a projectile's hit, which the boat answers with a change of state;
    // ApplyDamage on the Destructable is the direct way.
    static void Hit(BoatTarget& boat, float damage) {
        boat.GetGameObject().SendMessage("OnHitByProjectile", HitByEvent(nullptr, nullptr, damage));
    }
    /// Below the boat, active or not.
    GameObject& Named(std::string_view name) const { return Require(Find(m_boat->GetTransform(), name)); }
    // Searches depth first, starting with the node itself, and returns the first match in child
    // order, or null. Activity is not looked at, so switched-off models are found as well.
    static GameObject* Find(Transform& node, std::string_view name) {
        if (node.Name() == name) return &node.GetGameObject();
        for (Transform* child : node.Children()) {
            if (GameObject* found = Find(*child, name)) return found;
        }
        return nullptr;
    }

    BoatTarget* m_boat = nullptr;
};

TEST_F(BoatTest, AHitBoatBurnsBlowsApartOnceVanishesAndAResetBringsItBackWhole) {
    BoatTarget& boat = Boat(true);
    auto& sailor = Require(Named("sailor").GetComponent<RagdollableCharacter>());
    auto& destructable = Require(boat.GetComponent<Destructable>());
    int destroyedReports = 0;
    // Counts reports and not states, as the destruction can be reported more than once while the
    // boat blows up just once.
    destructable.OnDestroyed.Add(this, [&](IDestructable&, Transform*) { ++destroyedReports; });
    EXPECT_TRUE(Named("crates").ActiveSelf());
    EXPECT_FALSE(Named("splinters").ActiveSelf()) << "the dressing wakes intact";
    // Kept as a reference because the plank leaves the boat when it blows apart, and a search
    // below the boat would no longer find it.
    Rigidbody& bow = Require(Named("bow").GetComponent<Rigidbody>());

    Hit(boat, 1);
    EXPECT_EQ(boat.State(), State::Burning);
    StepSeconds(1);
    // Two hits make 2 of 5 health, so the boat goes on burning and its planks stay fixed.
    Hit(boat, 1);
    EXPECT_EQ(boat.State(), State::Burning);
    EXPECT_TRUE(bow.IsKinematic());

    // The total of 12 is past the health of 5. Models, dressing, planks and crew all switch within
    // this call, before time moves on.
    Hit(boat, 10);
    EXPECT_EQ(destroyedReports, 1);
    EXPECT_EQ(boat.State(), State::BlowUp);
    EXPECT_FALSE(Named("hull").ActiveSelf());
    EXPECT_TRUE(Named("wreck").ActiveSelf());
    EXPECT_FALSE(Named("crates").ActiveSelf());
    EXPECT_TRUE(Named("splinters").ActiveSelf());
    EXPECT_FALSE(bow.IsKinematic());
    ASSERT_TRUE(sailor.InRagDoll()) << "the crew is thrown out limp";
    RagDollSwitch* limp = sailor.Instance();
    EXPECT_FALSE(sailor.GetGameObject().ActiveSelf());
    // Entering the state again must not throw out a second rag doll for the same sailor.
    boat.ChangeState(State::BlowUp);
    EXPECT_EQ(sailor.Instance(), limp) << "one rag doll per sailor";
    // The push on the plank shows up as velocity only after a physics step, so exactly one fixed
    // step is run.
    Step(1, Time::FixedDeltaTime);
    EXPECT_GT(bow.Velocity().y, 0) << "pushed from below";
    EXPECT_EQ(bow.GetTransform().Parent(), nullptr) << "freed to the scene root";

    StepSeconds(2);
    // Direct damage reports the destruction again; the boat has blown up already and its clock runs on.
    destructable.ApplyDamage(5, nullptr);
    EXPECT_EQ(destroyedReports, 2);
    EXPECT_GT(boat.Timer(), 1.9f);
    // The clock stands at about 3.8 of 4 seconds, so the boat is still there; 0.4 more takes it
    // past. Had the second report restarted the clock at 2, the boat would still be active after
    // that.
    StepSeconds(1.8f);
    EXPECT_TRUE(boat.GetGameObject().ActiveSelf());
    StepSeconds(0.4f);
    EXPECT_FALSE(boat.GetGameObject().ActiveSelf()) << "gone four seconds after blowing up";

    // Resetting the Destructable alone brings back everything, even though the boat's object is
    // inactive by now. The plank returns to its parent and to its authored place 3 ahead.
    destructable.Reset();
    EXPECT_EQ(boat.State(), State::Normal);
    EXPECT_TRUE(boat.GetGameObject().ActiveSelf());
    EXPECT_TRUE(Named("hull").ActiveSelf());
    EXPECT_FALSE(Named("wreck").ActiveSelf());
    EXPECT_TRUE(Named("crates").ActiveSelf());
    EXPECT_TRUE(bow.IsKinematic());
    EXPECT_EQ(bow.GetTransform().Parent(), &boat.GetTransform());
    EXPECT_EQ(bow.GetTransform().LocalPosition(), Vector3(0, 0, 3));
    EXPECT_FALSE(sailor.InRagDoll());
    EXPECT_TRUE(sailor.GetGameObject().ActiveSelf()) << "the crew is aboard again";

    Hit(boat, 10);
    EXPECT_EQ(boat.State(), State::BlowUp) << "a first hit that destroys goes straight to blowing up";
}

TEST_F(BoatTest, ABoatTakesItsLastSailAndFlagMaterialsAndASunkBoatGoesDownAndVanishes) {
    BoatTarget& boat = Boat();
    // Grabbing comes first, as applying hands out what was found. Of sail_red and sail_blue the
    // later one wins, and the hull, listed as neither sail nor flag, keeps its timber.
    boat.GrabMaterials();
    boat.ApplyMaterials();
    EXPECT_EQ(Require(Require(Named("sail").GetComponent<MeshRenderer>()).SharedMaterial()).Name(), "sail_blue");
    EXPECT_EQ(Require(Require(Named("flag").GetComponent<MeshRenderer>()).SharedMaterial()).Name(), "flag_skull");
    EXPECT_EQ(Require(Require(Named("hull").GetComponent<MeshRenderer>()).SharedMaterial()).Name(), "Timber");

    boat.ChangeState(State::Sinking);
    // At 30 degrees a second, 2.9 seconds turn the boat by 87 degrees, 3 short of the 90 compared
    // with below. The tolerance of 3 allows a difference from 0 to 6.
    StepSeconds(2.9f);
    EXPECT_LT(boat.GetTransform().Position().y, -1);
    EXPECT_NEAR(Angle(boat.GetTransform().LocalRotation(), AngleAxis(90, Axis::Right)), 3, 3)
        << "at 30 degrees a second it has nearly turned over";
    EXPECT_TRUE(boat.GetGameObject().ActiveSelf());
    // Brings the total to 3.2 seconds, by which time the sinking boat has vanished, sooner than
    // one that blows up.
    StepSeconds(0.3f);
    EXPECT_FALSE(boat.GetGameObject().ActiveSelf());
}

TEST_F(BoatTest, TheAuthoredConvoysLeadBoatBlowsApartAndAfterEachLevelResetSailsOnWholeToBeSunkAgain) {
    GameObject& convoy = Spawn("{template: Prefabs/Levels/Convoy, position: [0, 0, 60]}");
    Step(2);
    GameObject& lead = Require(Find(convoy.GetTransform(), "lead"));
    auto& boat = Require(lead.GetComponent<BoatTarget>());
    auto& destructable = Require(lead.GetComponent<Destructable>());
    // Points Named at the authored boat, since Boat was not called in this test.
    m_boat = &boat;
    // The second round repeats the same checks on the reset boat, so anything the reset leaves
    // behind makes it fail.
    for (int life = 0; life < 2; ++life) {
        SCOPED_TRACE(life);
        const Vector3 from = lead.GetTransform().Position();
        StepSeconds(1);
        EXPECT_GT(Distance(lead.GetTransform().Position(), from), 2) << "it sails its route";
        EXPECT_TRUE(Named("hull").ActiveSelf());
        EXPECT_FALSE(Named("wreck").ActiveSelf());

        Hit(boat, 1);
        EXPECT_EQ(boat.State(), State::Burning);
        Hit(boat, 1000);
        EXPECT_EQ(boat.State(), State::BlowUp);
        EXPECT_FALSE(Named("hull").ActiveSelf());
        EXPECT_TRUE(Named("wreck").ActiveSelf());
        StepSeconds(4.2f);
        EXPECT_FALSE(lead.ActiveSelf()) << "gone";

        // What a retry of the level does: every resettable part of the convoy is reset.
        for (IResetable* resetable : convoy.GetComponentsInChildren<IResetable>(Inactive::Include)) resetable->Reset();
        EXPECT_TRUE(lead.ActiveSelf());
        EXPECT_EQ(boat.State(), State::Normal);
        EXPECT_EQ(destructable.Damage(), 0);
    }
}

TEST_F(BoatTest, AFlockFillsItsBoxWithTargetsAndBoatsAndSteersThemThere) {
    // The skiff is kinematic and its boid keeps its height, so steering moves it in the plane
    // alone.
    AddContent("Test/Skiff", R"(
        components:
          - Rigidbody: {kinematic: true}
          - Boid: {m_lockY: true}
          - Seek
          - Seperation: {m_priority: 1}
    )");
    struct Case {
        const char* what;
        const char* group;
        int boats;
        int targets;
    };
    // Both cases have the same two boats and two marks placed under the group. With numbers given,
    // the counts are 3 and 4, not 5 and 6, so the placed ones are left out; with zeros, the placed
    // ones make up the flock.
    const Case cases[] = {
        {"made by the group", "m_boatPrefabs: [Test/Skiff], m_numBoats: 3, m_numTargets: 4", 3, 4},
        {"placed under it", "m_boatPrefabs: [Test/Skiff], m_numBoats: 0, m_numTargets: 0", 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DestroyNow(FindObjectNamed("flock"));
        // Of the three braces around {0}, the outer pairs become one literal brace on each side,
        // so the case's text ends up as the fields of BoatsGroup.
        auto& group = Spawn<BoatsGroup>(Format(R"(
            name: flock
            components:
              - BoxCollider: {{size: [200, 1, 200], trigger: true}}
              - BoidManager
              - BoatsGroup: {{{0}}}
            children:
              - {{name: placed_a, template: Test/Skiff, position: [-60, 0, 0]}}
              - {{name: placed_b, template: Test/Skiff, position: [60, 0, 0]}}
              - {{name: mark_a, position: [0, 0, 80], components: [BoidTarget]}}
              - {{name: mark_b, position: [0, 0, -80], components: [BoidTarget]}}
        )",
                                               c.group));
        const std::vector boats = group.Boats();
        const std::vector targets = group.Targets();
        ASSERT_EQ(CountOf(boats), c.boats);
        ASSERT_EQ(CountOf(targets), c.targets);
        for (const Boids::BoidTarget* target : targets) {
            EXPECT_EQ(target->GetTransform().Parent(), &group.GetTransform());
            const Vector3 at = target->GetTransform().Position();
            // The box is 200 wide and centred on the origin, so its targets lie within 100 on
            // either side.
            EXPECT_LE(std::abs(at.x), 100);
            EXPECT_LE(std::abs(at.z), 100);
        }
        for (const Boids::Boid* boat : boats) {
            EXPECT_EQ(boat->GetTransform().Parent(), &group.GetTransform());
            // The skiff's own text lists no RandomTarget. Each boat has one all the same, holding
            // the complete list of targets to choose from.
            EXPECT_EQ(Require(boat->GetComponent<Boids::RandomTarget>()).Targets, targets);
        }
        Step();
        const Boids::Boid& first = *boats[0];
        // Read after a step, by which time the boat's Seek has a target. The goal stays the one
        // picked at this moment, while the condition below reads both positions afresh each time
        // it is asked.
        const Transform& goal = Require(Require(first.GetComponent<Boids::Seek>()).Target()).GetTransform();
        EXPECT_TRUE(StepUntil([&] { return Distance(first.GetTransform().Position(), goal.Position()) < 6; }, 60))
            << "the flock steers its boat to its target";
    }
}

}  // namespace
