/*
 * Fires pirates, crates and balls through a stepped physics world and checks how they meet shots,
 * rag dolls, collectors and deflectors. The prefabs are short text snippets that the fixture
 * registers under Test/ paths before a test loads them, and some refer to others by those paths.
 * Tests launch instances through Fire, then either step until bodies touch or call OnHitTarget
 * directly. Deflections are announced by a signal shared by the throwables, and the fixture stores
 * them in a vector that the assertions read.
 */
#include <set>

#include "engine/physics/physics.h"
#include "engine/reflection/reflect.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "game/combat/throwables/pirate_projectile.h"
#include "game/combat/throwables/ragdoll.h"
#include "game/combat/throwables/throwable_projectile.h"
#include "tests/support/world_test.h"

namespace {

// Both clips hold position.y at 0, so the animator has states to switch between while the figure
// itself stays where the physics puts it.
constexpr std::string_view Pose = R"(
    asset: AnimatorController
    states:
      idle: {clip: {length: 1, loop: true, tracks: {position.y: 0}}}
      thrown: {clip: {length: 1, tracks: {position.y: 0}}}
    transitions: [{to: thrown, trigger: thrown}]
)";

// The spheres touch without overlapping: the head sits 0.6 above the hips and the radii add up to
// 0.3 + 0.2 = 0.5, so the joint is not pushed apart at the start.
constexpr std::string_view Doll = R"(
    name: doll
    components: [Animator: {controller: Test/Pose}, RagDollSwitch: {m_ragDollRoot: ./hips}]
    children:
      - name: hips
        components: [Rigidbody, SphereCollider: {radius: 0.3}]
        children:
          - {name: head, position: [0, 0.6, 0], components: [Rigidbody, SphereCollider: {radius: 0.2}, BallJoint: {axis: [0, 1, 0]}]}
)";

// The figure is a child of the body that flies. It can therefore be switched off for the rag doll
// while the projectile's own object stays active.
constexpr std::string_view Pirate = R"(
    name: pirate
    components:
      - Rigidbody: {drag: 0}
      - SphereCollider: {radius: 1}
      - PirateProjectile: {m_ragDoll: ./body, m_animator: ./body}
    children:
      - name: body
        components: [Animator: {controller: Test/Pose}, RagdollableCharacter: {ragDollPrefab: Test/Doll, animator: .}]
)";

class ThrowablesTest : public WorldTest {
protected:
    ThrowablesTest() {
        MountGameContent();
        AddContent("Test/Pose", Pose);
        AddContent("Test/Doll", Doll);
        AddContent("Test/Pirate", Pirate);
        AddContent("Test/FloatingPirate", "{template: Test/Pirate, components: [Rigidbody: {gravity: false}]}");
        // The tag decides whether a shot counts: the same ball tagged deflector leaves a pirate
        // untouched in a later test.
        AddContent("Test/Ball", R"(
            name: ball
            tag: player_projectile
            components: [Rigidbody: {drag: 0}, SphereCollider: {radius: 0.5}, Projectile]
        )");
        // Without gravity or drag the crate keeps its height and speed, so a change in its
        // velocity comes from what it meets.
        AddContent("Test/Crate", R"(
            name: crate
            components: [Rigidbody: {drag: 0, gravity: false}, BoxCollider: {size: [1, 1, 1]}, ThrowableProjectile]
        )");
        (*ThrowableProjectile::OnDeflection).Add(this, [this](IThrowable& throwable, GameObject& by, Vector3 at) {
            // The throwable is stored as its root object, which is what the tests can compare with
            // GetGameObject().
            deflections.push_back({&throwable.RootObject(), &by, at});
        });
    }

    template <class T>
    static T& Fire(std::string_view path, const Vector3& from, const Vector3& velocity) {
        // The prefab is loaded by its base type and the fired instance is cast to T, so a path
        // that names another kind of projectile fails at the outer Require.
        auto& prefab = Require(Resources::Load<Projectile>(std::string(path)));
        return Require(Cast<T>(&Projectile::FireWithVelocity(nullptr, prefab, from, velocity)));
    }
    PirateProjectile& FirePirate(const Vector3& from, const Vector3& velocity, bool gravity = true) {
        return Fire<PirateProjectile>(gravity ? "Test/Pirate" : "Test/FloatingPirate", from, velocity);
    }

    struct Deflection {
        GameObject* throwable;
        GameObject* by;
        Vector3 at;
    };
    std::vector<Deflection> deflections;
};

TEST_F(ThrowablesTest, AnEnemyShotKnocksAPirateIntoARagDollOnceAndItSinksOutOfThePool) {
    PirateProjectile& pirate = FirePirate({0, 20, 0}, {});
    // The radii 1 and 0.5 meet after 10 - 1.5 = 8.5 units, about 0.21 s at speed 40. Both bodies
    // fall alike meanwhile, so the ball stays level with its target.
    Projectile& ball = Fire<Projectile>("Test/Ball", {0, 20, -10}, {0, 0, 40});
    ASSERT_TRUE(StepUntil([&] { return !deflections.empty(); }, 1));
    ASSERT_EQ(deflections.size(), 1u);
    EXPECT_EQ(deflections[0].throwable, &pirate.GetGameObject());
    EXPECT_EQ(deflections[0].by, &ball.GetGameObject());
    EXPECT_LT(Distance(deflections[0].at, pirate.GetTransform().Position()), 1);
    EXPECT_TRUE(pirate.RagDollMode());
    EXPECT_FALSE(ball.GetGameObject().ActiveSelf()) << "the shot blew up";
    RagdollableCharacter& character = Require(pirate.Character());
    EXPECT_FALSE(character.GetGameObject().ActiveSelf()) << "the rag doll stands in for it";
    ASSERT_NE(character.Instance(), nullptr);

    // A second shot passing through does nothing more.
    Projectile& another = Fire<Projectile>("Test/Ball", {50, 50, 50}, {});
    // The ball waits far away at 50, 50, 50 and the hit is reported by hand, so no real contact
    // can add a deflection of its own.
    pirate.OnHitTarget(another.GetGameObject(), {});
    EXPECT_EQ(deflections.size(), 1u);
    EXPECT_TRUE(another.GetGameObject().ActiveSelf());

    // The rag doll falls into the sea and the pirate returns to the pool, without a doll.
    ASSERT_TRUE(StepUntil([&] { return !pirate.GetGameObject().ActiveSelf(); }, 5));
    // One more step lets a removal requested in the last frame take effect before the scene is
    // searched.
    Step();
    EXPECT_EQ(FindObjectNamed("doll(Clone)"), nullptr);
    EXPECT_EQ(FindObjectNamed("doll"), nullptr);
    EXPECT_FALSE(pirate.RagDollMode());
}

/// The skins that the figure's renderers below `root` show, each once.
std::set<const Texture*> SkinsShown(const GameObject& root) {
    std::set<const Texture*> skins;
    // Inactive objects are included so that a hidden figure still reports its skin. Renderers
    // without a material or main texture are passed over, which is why the limbs are counted
    // separately.
    for (const MeshRenderer* renderer : root.GetComponentsInChildren<MeshRenderer>(Inactive::Include)) {
        if (const Material* material = renderer->SharedMaterial(); material && material->MainTexture())
            skins.insert(material->MainTexture());
    }
    return skins;
}

TEST_F(ThrowablesTest, AnAuthoredPirateWearsItsSkinOnEveryLimbAndInItsRagDollWhileTheOthersKeepTheirs) {
    auto* crew = Resources::Load<Texture>("Art/People/pirate_0");
    auto* given = Resources::Load<Texture>("Art/People/pirate_2");
    ASSERT_TRUE(crew && given);
    PirateProjectile& pirate = Fire<PirateProjectile>("Prefabs/Throwables/Pirate", {0, 20, 0}, {});
    PirateProjectile& other = Fire<PirateProjectile>("Prefabs/Throwables/Pirate", {20, 20, 0}, {});
    RagdollableCharacter& character = Require(pirate.Character());
    EXPECT_EQ(SkinsShown(character.GetGameObject()), std::set<const Texture*>{crew}) << "dressed as the crew";
    int limbs = 0;
    for (const MeshRenderer* renderer : character.GetComponentsInChildren<MeshRenderer>()) {
        // Adds 1 for each renderer that uses the very same material object as the skin, not merely
        // an equal one.
        limbs += renderer->SharedMaterial() == character.Skin()->SharedMaterial();
    }
    EXPECT_GE(limbs, 6) << "body, head, arms and legs";

    // The repeated call must leave the figure on one shared material, which the second count below
    // compares with the first.
    character.SetSkinTexture(given);
    character.SetSkinTexture(given);
    EXPECT_EQ(SkinsShown(character.GetGameObject()), std::set<const Texture*>{given});
    // Both pirates come from one prefab, so a texture written into the material they share would
    // show up here.
    EXPECT_EQ(SkinsShown(Require(other.Character()).GetGameObject()), std::set<const Texture*>{crew});
    int shared = 0;
    for (const MeshRenderer* renderer : character.GetComponentsInChildren<MeshRenderer>()) {
        shared += renderer->SharedMaterial() == character.Skin()->SharedMaterial();
    }
    EXPECT_EQ(shared, limbs) << "one copy of the material for the whole figure";

    Fire<Projectile>("Test/Ball", {0, 20, -10}, {0, 0, 40});
    ASSERT_TRUE(StepUntil([&] { return pirate.RagDollMode(); }, 1));
    EXPECT_EQ(SkinsShown(Require(character.Instance()).GetGameObject()), std::set<const Texture*>{given})
        << "the rag doll that falls in its place";
}

TEST_F(ThrowablesTest, AShotOfAnotherTagChangesNothing) {
    PirateProjectile& pirate = FirePirate({0, 20, 0}, {}, false);
    AddContent("Test/OwnBall", "{template: Test/Ball, tag: deflector}");
    Projectile& ball = Fire<Projectile>("Test/OwnBall", {0, 20, 0}, {});
    // Called before a single step, so the tag alone decides the outcome and not a collision
    // between the two overlapping bodies.
    pirate.OnHitTarget(ball.GetGameObject(), {});
    EXPECT_FALSE(pirate.RagDollMode());
    EXPECT_TRUE(ball.GetGameObject().ActiveSelf());
    EXPECT_TRUE(deflections.empty());
}

TEST_F(ThrowablesTest, ACollectorKeepsThrowablesAliveUntilTheyLeaveAndEmptiesSilently) {
    // The trigger spans heights 0 to 10. The deck's top lies at 1, so a pirate of radius 1 comes
    // to rest at height 2, well inside.
    auto& collector = Spawn<ThrowableCollector>(
        "{position: [0, 5, 0], components: [BoxCollider: {size: [10, 10, 10], trigger: true}, ThrowableCollector]}");
    Spawn("{name: deck, components: [BoxCollider: {size: [20, 2, 20]}]}");
    Step();
    int changes = 0;
    collector.OnQuantityChanged.Add(this, [&changes](ThrowableCollector&) { ++changes; });
    PirateProjectile& pirate = FirePirate({0, 3, 0}, {});
    StepSeconds(20);
    EXPECT_TRUE(pirate.GetGameObject().ActiveSelf());
    EXPECT_TRUE(pirate.KeepAlive());
    EXPECT_EQ(collector.Throwables().size(), 1u);

    // Out of it, its timer has long run out.
    pirate.GetTransform().SetPosition({40, 5, 0});
    Step(1, Time::FixedDeltaTime);
    EXPECT_FALSE(pirate.KeepAlive());
    // One change for entering and one for leaving.
    EXPECT_EQ(changes, 2);
    Step();
    EXPECT_FALSE(pirate.GetGameObject().ActiveSelf());

    // The two start 5 apart with a combined half width of 1.5, so they do not knock each other
    // about.
    PirateProjectile& second = FirePirate({2.5f, 3, 0}, {});
    ThrowableProjectile& crate = Fire<ThrowableProjectile>("Test/Crate", {-2.5f, 3, 0}, {});
    StepSeconds(0.1f);
    ASSERT_EQ(collector.Throwables().size(), 2u);
    changes = 0;
    collector.Empty();
    EXPECT_TRUE(collector.Throwables().empty());
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(second.GetGameObject().ActiveSelf());
    EXPECT_FALSE(crate.GetGameObject().ActiveSelf());
}

TEST_F(ThrowablesTest, ADeflectorPushesWhatStrikesItFromBehindOnly) {
    Spawn("{position: [0, 5, 0], components: [BoxCollider: {size: [4, 4, 0.2]}, ThrowableDeflector]}");
    Step();
    for (float side : {1.0f, -1.0f}) {
        SCOPED_TRACE(side);
        // For side 1 the crate starts at z = 2 and flies at -10; for side -1 both signs flip.
        // Either way it heads straight for the plate.
        ThrowableProjectile& crate = Fire<ThrowableProjectile>("Test/Crate", {0, 5, 2 * side}, {0, 0, -10 * side});
        float fastest = 0;
        for (int step = 0; step < 25; ++step) {
            Step(1, Time::FixedDeltaTime);
            // The peak is kept because the speed after the last step need not be the highest one
            // reached.
            fastest = std::max(fastest, std::abs(crate.cachedRigidbody()->Velocity().z));
        }
        if (side > 0) {
            EXPECT_LE(fastest, 10.5f) << "in front: not pushed";
        } else {
            EXPECT_GT(fastest, 60) << "behind: 5000 on a body of mass 1 for a step";
            // From behind the crate came in at +10, so a negative speed means that it was thrown
            // back.
            EXPECT_LT(crate.cachedRigidbody()->Velocity().z, 0) << "away from the deflector's centre";
        }
        // Retires the crate so that it cannot get in the way of the next side's run.
        crate.BlowUp();
    }
}

}  // namespace
