/*
 * Sets off explosion triggers in a stepped world and checks what becomes of the kinematic bodies
 * around them. Each test spawns a small hierarchy from text, lets the explosion come from a
 * destroyed Destructable, from the set itself or from being enabled, and then reads parents,
 * positions and kinematic flags. The pieces start at x = 2 or x = -2, so a push shows as travel
 * outward on a piece's own side. Undoing an explosion has to bring back the parent, the local
 * position and the kinematic flag together.
 */
#include "engine/reflection/reflect.h"
#include "game/combat/damage/explosions.h"
#include "game/combat/destructable.h"
#include "tests/support/world_test.h"

namespace {

/// Counts the pieces told that they were blown off.
class Piece final : public Component {
public:
    // The tests call this nowhere themselves. It is registered with METHOD below, and a count of 1
    // means the explosion sent its message exactly once.
    void OnExplosion() { ++explosions; }
    int explosions = 0;

private:
    REFLECTED(Piece);
};
REFLECT(Piece, Component) { METHOD(OnExplosion); }

class ExplosionTest : public WorldTest {
protected:
    ExplosionTest() { MountGameContent(); }

    /// A model of two kinematic pieces around a set, with the given set fields and triggers.
    GameObject& Model(std::string_view setFields, std::string_view triggers) {
        // Doubled braces are literal, so the set fields land inside braces of their own:
        // "m_destructable: ." becomes ExplosionTriggerSet: {m_destructable: .}. The triggers go in
        // as further entries of the children list and must therefore start with "- ".
        GameObject& model = Spawn(Format(R"(
            name: model
            components: [Destructable, ExplosionTriggerSet: {{{0}}}]
            children:
              - {{name: a, position: [2, 0, 0], components: [Piece, Rigidbody: {{kinematic: true}}, SphereCollider: {{radius: 0.5}}]}}
              - {{name: b, position: [-2, 0, 0], components: [Piece, Rigidbody: {{kinematic: true}}, SphereCollider: {{radius: 0.5}}]}}
              {1}
        )",
                                         setFields, triggers));
        Step();
        return model;
    }
    // Searches the world by name, not the model's children, so it still finds a piece that has
    // lost its parent.
    static Transform& Part(std::string_view name) { return Require(FindObjectNamed(name)).GetTransform(); }
    static Rigidbody& Body(std::string_view name) { return Require(Part(name).GetComponent<Rigidbody>()); }
};

// With no random offset and no upwards modifier the push on a piece at the same height is level: x
// then shows the push, and a negative y shows gravity.
constexpr std::string_view CentreTrigger =
    "- {name: t, components: [ExplosionTrigger: {m_randomOffset: 0, m_radius: 10, m_upwardsModifier: 0}]}";

TEST_F(ExplosionTest, DestructionReleasesThePiecesAndAResetPutsThemBack) {
    GameObject& model = Model("m_destructable: .", CentreTrigger);
    auto& destructable = Require(model.GetComponent<Destructable>());
    // Nothing has been destroyed yet, so the pieces must rest: a set bound to a destructible does
    // not go off merely by being enabled.
    Step(5, Time::FixedDeltaTime);
    EXPECT_EQ(Part("a").LocalPosition(), Vector3(2, 0, 0));
    destructable.TestDestruct();
    Step(10, Time::FixedDeltaTime);
    for (const char* name : {"a", "b"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Body(name).IsKinematic());
        EXPECT_EQ(Part(name).Parent(), nullptr);
        EXPECT_GT(Length(Part(name).Position()), 2.5f) << "pushed away from the centre";
        EXPECT_LT(Part(name).Position().y, 0) << "falling";
        EXPECT_EQ(Require(Part(name).GetComponent<Piece>()).explosions, 1);
    }
    // Falling alone also adds to the distance from the origin, so the sign and size of x prove the
    // outward push.
    EXPECT_GT(Part("a").Position().x, 2.5f);
    EXPECT_LT(Part("b").Position().x, -2.5f);

    // The pieces have no parent at this point, so the set has to restore the link as well as the
    // pose.
    Require(model.GetComponent<ExplosionTriggerSet>()).ResetSet();
    EXPECT_EQ(Part("a").Parent(), &model.GetTransform());
    EXPECT_EQ(Part("a").LocalPosition(), Vector3(2, 0, 0));
    EXPECT_TRUE(Body("a").IsKinematic());
}

TEST_F(ExplosionTest, ASetWithoutADestructibleExplodesOnItsFirstEnableAndEachEnableAfter) {
    GameObject& model = Model("", CentreTrigger);
    Transform& a = Part("a");
    Step(5, Time::FixedDeltaTime);
    EXPECT_GT(a.Position().x, 2.5f) << "it flew on the first enable";
    // Disabling is enough to put the piece back, which makes the next x above 2.5 a second flight
    // and not what was left of the first.
    model.SetActive(false);
    EXPECT_EQ(a.Parent(), &model.GetTransform());
    EXPECT_EQ(a.LocalPosition(), Vector3(2, 0, 0));
    model.SetActive(true);
    Step(5, Time::FixedDeltaTime);
    EXPECT_GT(a.Position().x, 2.5f);
    EXPECT_EQ(Require(a.GetComponent<Piece>()).explosions, 2);
}

TEST_F(ExplosionTest, OnceALifeFromOneRandomTriggerAfterItsDelay) {
    // Triggers at either side and behind; only one may push, so the pieces move along a single axis.
    GameObject& model = Model("m_destructable: ., m_random: true", R"(
              - {name: t1, position: [4, 0, 0], components: [ExplosionTrigger: {m_randomOffset: 0, m_radius: 20, m_upwardsModifier: 0, m_delay: 2}]}
              - {name: t2, position: [-4, 0, 0], components: [ExplosionTrigger: {m_randomOffset: 0, m_radius: 20, m_upwardsModifier: 0, m_delay: 2}]}
              - {name: t3, position: [0, 0, -4], components: [ExplosionTrigger: {m_randomOffset: 0, m_radius: 20, m_upwardsModifier: 0, m_delay: 2}]})");
    auto& destructable = Require(model.GetComponent<Destructable>());
    auto& set = Require(model.GetComponent<ExplosionTriggerSet>());
    destructable.TestDestruct();
    // The destruction has already asked for the explosion; this second request in the same life
    // must add nothing, hence the count of 1 at the end.
    set.Explode();
    StepSeconds(1.8f);
    EXPECT_TRUE(Body("a").IsKinematic()) << "still waiting";
    // 1.8 + 0.4 = 2.2 seconds, just past the delay of 2.
    StepSeconds(0.4f);
    // Summing the velocities tells the triggers apart. One at x = 4 or -4 drives both pieces the
    // same way along x; the one at z = -4 pushes them apart in x, which cancels, and adds up in z.
    // Opposite triggers firing together would leave no axis, and a side trigger with the rear one
    // would leave two.
    const Vector3 push = Body("a").Velocity() + Body("b").Velocity();
    const int axes = (std::abs(push.x) > 0.1f) + (std::abs(push.z) > 0.1f);
    EXPECT_EQ(axes, 1) << push.x << " " << push.z;
    EXPECT_EQ(Require(Part("a").GetComponent<Piece>()).explosions, 1);
}

TEST_F(ExplosionTest, AnUnweightedPieceFallsAndATaggedSetTakesOnlyItsGroup) {
    Spawn(R"(
        name: mast
        tag: mast
        components: [ExplosionTriggerSet: {m_rigidBodyRoot: $ship}]
        children:
          - {name: t, components: [ExplosionTrigger: {m_randomOffset: 0, m_radius: 10, m_upwardsModifier: 0}]}
          - name: ship
            children:
              - name: rigging
                tag: mast
                children: [{name: a, position: [2, 0, 0], components: [Rigidbody: {kinematic: true}, ExplosionForceModifier: {Multiplier: 0}]}]
              - {name: hull, children: [{name: b, position: [-2, 0, 0], components: [Rigidbody: {kinematic: true}]}]}
    )");
    Step(10, Time::FixedDeltaTime);
    // A multiplier of 0 removes the push but not the release, so the piece drops straight down.
    // The hull has no mast tag and stays kinematic.
    EXPECT_FALSE(Body("a").IsKinematic());
    EXPECT_LT(Part("a").Position().y, -0.01f);
    EXPECT_FLOAT_EQ(Part("a").Position().x, 2) << "not pushed";
    EXPECT_TRUE(Body("b").IsKinematic());
    EXPECT_EQ(Part("b").Position(), Vector3(-2, 0, 0));
}

TEST_F(ExplosionTest, FragmentsStandInForTheModelUntilAReset) {
    auto& building = Spawn<Destructable>(R"(
        components: [Destructable, ExplosionTrigger: {m_randomOffset: 0, m_radius: 10, m_upwardsModifier: 0}, ExplosionFragments: {m_fragmentsRoot: $fragments, m_modelRoot: $intact}]
        children:
          - {name: intact}
          - {name: fragments, children: [{name: a, position: [2, 0, 0], components: [Rigidbody: {kinematic: true}]}]}
    )");
    GameObject& fragments = Part("fragments").GetGameObject();
    GameObject& intact = Part("intact").GetGameObject();
    Transform& a = Part("a");
    Step();
    // Authored as active, the fragments are hidden once the components have run.
    EXPECT_FALSE(fragments.ActiveSelf());
    building.TestDestruct();
    Step(5, Time::FixedDeltaTime);
    EXPECT_TRUE(fragments.ActiveSelf());
    EXPECT_FALSE(intact.ActiveSelf());
    EXPECT_GT(a.Position().x, 2.1f);
    building.Reset();
    EXPECT_FALSE(fragments.ActiveSelf());
    EXPECT_TRUE(intact.ActiveSelf());
    EXPECT_EQ(a.Parent(), &fragments.GetTransform());
    EXPECT_EQ(a.LocalPosition(), Vector3(2, 0, 0));
}

}  // namespace
