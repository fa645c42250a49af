/*
 * Checks the swipe that throws an object from a ship at something coming towards it: which target
 * is picked, how the throw is timed, whether it stops a ball, and which shots are passed over.
 * World points are turned into screen points through the fixture's camera, so a swipe can be drawn
 * across a chosen object. A listener on OnSwipe records the target picked and the object thrown.
 * Targets live on in the scene, so tests with several cases clear the lists and retire old targets
 * where they could disturb the next swipe.
 */
#include "game/combat/throwables/deflector_swipe.h"

#include "engine/physics/physics.h"
#include "engine/reflection/reflect.h"
#include "engine/render/camera.h"
#include "framework/core/extension_methods.h"
#include "framework/ui/game_settings.h"
#include "game/combat/destructable.h"
#include "game/combat/projectiles/projectile.h"
#include "game/combat/ship.h"
#include "game/combat/ship_manager.h"
#include "game/combat/throwables/pirate_projectile.h"
#include "game/combat/throwables/throwable_projectile.h"
#include "tests/game/combat/test_gun.h"
#include "tests/support/world_test.h"

namespace {

/// A swipe target that moves in a straight line.
class SwipeDummy final : public Component, public ISwipeTarget {
public:
    Vector3 position() const override { return GetTransform().Position(); }
    Vector3 velocity() const override { return speed; }
    // Exact for a constant speed: from z = 60 at -30 a second, 1.2 s ahead gives z = 24.
    Vector3 PredictPosition(float t) const override { return position() + speed * t; }
    bool Targeted() const override { return targeted; }
    void SetTargeted(bool value) override { targeted = value; }

    // Only reported and used for prediction. Nothing in the dummy changes its position, so it
    // stays where a test puts it.
    Vector3 speed;
    bool targeted = false;

private:
    REFLECTED(SwipeDummy);
};
REFLECT(SwipeDummy, Component) {}

/// An enemy shot that a swipe can aim at, predicted by its ballistics.
class IncomingBall final : public Projectile, public ISwipeTarget {
public:
    Vector3 position() const override { return GetTransform().Position(); }
    Vector3 velocity() const override { return cachedRigidbody()->Velocity(); }
    // Starts from the body's present state, so the object must have a Rigidbody.
    Vector3 PredictPosition(float t) const override { return ExtensionMethods::PredictPosition(*cachedRigidbody(), t); }
    bool Targeted() const override { return targeted; }
    void SetTargeted(bool value) override { targeted = value; }

    bool targeted = false;

private:
    REFLECTED(IncomingBall);
};
REFLECT(IncomingBall, Projectile) {}

class DeflectorSwipeTest : public WorldTest {
protected:
    DeflectorSwipeTest() {
        MountGameContent();
        // Without drag a thrown object keeps the horizontal speed it was launched with.
        AddContent("Test/Crate", R"(
            name: crate
            tag: deflector
            components: [Rigidbody: {drag: 0}, BoxCollider: {size: [2, 2, 2]}, ThrowableProjectile]
        )");
        // A single still pose, which gives the animators of the doll and the pirate a controller
        // to run.
        AddContent("Test/Pose", R"(
            asset: AnimatorController
            states: {idle: {clip: {length: 1, tracks: {position.y: 0}}}}
        )");
        AddContent("Test/Doll", R"(
            name: doll
            components: [Animator: {controller: Test/Pose}, RagDollSwitch: {m_ragDollRoot: ./hips}]
            children: [{name: hips, components: [Rigidbody, SphereCollider: {radius: 0.3}]}]
        )");
        // The visible body is a child, and the pirate's collider and Rigidbody sit on the root.
        // The body names the doll above by path as its ragdoll.
        AddContent("Test/Pirate", R"(
            name: pirate
            tag: deflector
            components:
              - Rigidbody: {drag: 0}
              - SphereCollider: {radius: 1.2}
              - PirateProjectile: {m_ragDoll: ./body, m_animator: ./body}
            children:
              - name: body
                components: [Animator: {controller: Test/Pose}, RagdollableCharacter: {ragDollPrefab: Test/Doll, animator: .}]
        )");
        // Above and behind the ship, tilted 10 degrees down and looking along +z, the side from
        // which targets approach.
        camera =
            &Spawn<Camera>("{tag: MainCamera, position: [0, 12, -30], rotation: [10, 0, 0], components: [Camera]}");
        // The deflector sits 3 units up, so throws start from (0, 3, 0). The marker child receives
        // the predicted meeting point, which a test reads back by the marker's name.
        ship = &Spawn<Destructable>(R"(
            name: ship
            layer: target_sen
            components: [Destructable, OnHitByHandler, BoxCollider: {size: [4, 4, 10], trigger: true}]
            children:
              - name: deflector
                position: [0, 3, 0]
                components: [DeflectorSwipe: {m_projectilePrefabs: [Test/Crate], m_interceptionPoint: $marker}]
              - {name: marker}
        )");
        deflector = &Require(ship->GetComponentInChildren<DeflectorSwipe>());
        Step();
        ship->SetTotalHealth(1000);
        deflector->OnSwipe.Add(this, [this](Projectile& thrown, ISwipeTarget& target) {
            // The parameter hides the field of the same name, so the field needs this-> to be set.
            this->thrown = &thrown;
            swiped.push_back(&target);
        });
    }

    SwipeDummy& Dummy(const Vector2& screen, float depth = 40) {
        auto& dummy = Spawn<SwipeDummy>("components: [SwipeDummy]");
        // Placed 40 units deep by default along the ray through the pixel, so projecting it back
        // gives the same screen point.
        dummy.GetTransform().SetPosition(camera->ScreenToWorldPoint({screen.x, screen.y, depth}));
        dummies.push_back(&dummy);
        return dummy;
    }
    Vector2 Screen(const Vector3& world) const {
        const Vector3 screen = camera->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }
    /// A swipe through the point, across the screen.
    bool SwipeAcross(const Vector3& world) {
        const Vector2 at = Screen(world);
        // The point is the middle of an 80 pixel swipe and lies on its line, so its distance from
        // the swipe is 0.
        return deflector->Throw(at - Vector2(40, 0), at + Vector2(40, 0));
    }

    Camera* camera = nullptr;
    Destructable* ship = nullptr;
    DeflectorSwipe* deflector = nullptr;
    std::vector<ISwipeTarget*> dummies;
    std::vector<ISwipeTarget*> swiped;
    Projectile* thrown = nullptr;
};

TEST_F(DeflectorSwipeTest, ASwipePicksTheTargetNearestItsLineWithinHalfAnInchAndInsideTheSwipe) {
    // The distances below rest on this: half an inch is 48 pixels, so a target 49 pixels off the
    // line is missed and one 47.5 off is taken.
    ASSERT_EQ(GameSettings::DPI(), 96);
    const Vector2 start(100, 100), end(300, 100);
    struct Case {
        std::string_view name;
        std::vector<Vector2> targets;
        int chosen;  ///< -1 for none.
    };
    // The swipe runs along y = 100 from x = 100 to 300. In the first case the targets lie 10 and
    // 12 pixels off it, so the first wins; an exact tie goes to the later one. Points at x = 95
    // and 305 are on the line but past its ends.
    for (const Case& c : std::initializer_list<Case>{
             {"the nearer of two", {{150, 110}, {200, 88}}, 0},
             {"the later of two alike", {{200, 110}, {200, 110}}, 1},
             {"none before the start or beyond the end", {{95, 100}, {305, 100}}, -1},
             {"none beyond half an inch", {{200, 149}}, -1},
             {"one at half an inch", {{200, 147.5f}}, 0},
         }) {
        SCOPED_TRACE(c.name);
        dummies.clear();
        swiped.clear();
        for (const Vector2& at : c.targets) Dummy(at);
        EXPECT_EQ(deflector->Throw(start, end, dummies), c.chosen >= 0);
        if (c.chosen < 0) {
            EXPECT_TRUE(swiped.empty());
            // A swipe that picks nothing must not leave a target marked.
            for (ISwipeTarget* target : dummies) EXPECT_FALSE(target->Targeted());
            continue;
        }
        ASSERT_EQ(swiped.size(), 1u);
        EXPECT_EQ(swiped[0], dummies[c.chosen]);
        EXPECT_TRUE(dummies[c.chosen]->Targeted());
    }
    // The target lies exactly at the tap, so only the missing length of the swipe can rule it out.
    Dummy(start);
    EXPECT_FALSE(deflector->Throw(start, start, dummies)) << "a tap is no swipe";
}

TEST_F(DeflectorSwipeTest, AThrowArrivesWhereItsTargetWillBeAfterAFlightTimeOfItsOwn) {
    const Vector3 from = deflector->GetTransform().Position();
    struct Case {
        std::string_view name;
        Vector3 at;
        Vector3 speed;
        float time;
    };
    // The moving targets at 60 units give the plain times: 60 / 50 is 1.2 s when approaching, 60 /
    // 70 about 0.86 s when receding. The other rows show the limits. One unit at a speed of 100 is
    // held up to 0.25 s, and 190 units at a speed of 1 is held down to 6 s. A still target is
    // timed at 10 units a second, but with no less than 1.5 s, so 12 units do not give 1.2.
    for (const Case& c : std::initializer_list<Case>{
             {"approaching", {0, 3, 60}, {0, 0, -30}, 60 / 50.0f},
             {"moving away", {0, 3, 60}, {0, 0, 30}, 60 / 70.0f},
             {"near and fast", {0, 3, 1}, {0, 0, -100}, 0.25f},
             {"far and slow", {0, 3, 190}, {0, 0, -1}, 6},
             {"still and near", {0, 3, 12}, {}, 1.5f},
             {"still and far", {8, 3, 40}, {}, Length(Vector3(8, 0, 40)) / 10},
         }) {
        SCOPED_TRACE(c.name);
        dummies.clear();
        SwipeDummy& target = Dummy({0, 0});
        target.GetTransform().SetPosition(c.at);
        target.speed = c.speed;
        // Cleared so that the check below cannot pass on the throw of the case before.
        thrown = nullptr;
        ASSERT_TRUE(SwipeAcross(c.at));
        ASSERT_NE(thrown, nullptr);
        const Vector3 aim = c.at + c.speed * c.time;
        const Vector3 launch = thrown->cachedRigidbody()->Velocity();
        // Only the horizontal part is compared, as the vertical one also has to make up for
        // gravity. When approaching, the aim is z = 60 - 30 * 1.2 = 24, and 24 units in 1.2 s make
        // 20 a second.
        EXPECT_NEAR(Length(Vector3(launch.x, 0, launch.z)), Length(Vector3(aim.x - from.x, 0, aim.z - from.z)) / c.time,
                    1e-3f);
        EXPECT_THAT(thrown->GetTransform().Position(), IsWithin(1e-4f, from));
        if (Length(c.speed) > 0) {
            EXPECT_THAT(FindObjectNamed("marker")->GetTransform().Position(), IsWithin(1e-3f, aim));
        }
        EXPECT_GT(Length(thrown->cachedRigidbody()->AngularVelocity()), 1) << "it tumbles";
        thrown->BlowUp();
        // SwipeAcross hands over no list of targets, so one left active could be picked by the
        // next swipe.
        target.GetGameObject().SetActive(false);
    }
}

TEST_F(DeflectorSwipeTest, AThrownCrateOrPirateMeetsAnIncomingBallAndTheShipIsUnhurt) {
    AddContent("Test/Ball", R"(
        name: ball
        tag: player_projectile
        components: [Rigidbody: {drag: 0}, SphereCollider: {radius: 0.5}, IncomingBall]
    )");
    // About 141 units from the ship, within the gun's longest shot of 200.
    auto& gun = Spawn<TestGun>("{position: [20, 2, 140], components: [TestGun]}");
    Step();
    // The event is static and shared by throwables of whatever kind, so one listener serves all
    // the prefabs and the count is set back to 0 for each.
    int deflections = 0;
    (*ThrowableProjectile::OnDeflection).Add(this, [&deflections](IThrowable&, GameObject&, Vector3) {
        ++deflections;
    });
    const auto& ball = Require(Resources::Load<Projectile>("Test/Ball"));
    const auto fire = [&] {
        return &Projectile::FireAtTarget(&gun, ball, gun.GetTransform(), ship->GetTransform().Position());
    };

    // Unanswered, the ball hits the ship.
    Projectile* shot = fire();
    // Shows that this shot does reach the ship, so that no damage in the rounds below means that
    // the throw stopped it.
    ASSERT_TRUE(StepUntil([&] { return ship->Damage() > 0; }, 6));
    shot->BlowUp();
    // Clears the damage just done, or the checks for 0 below would fail.
    ship->Reset();

    for (std::string_view prefab :
         {"Test/Crate", "Test/Pirate", "Prefabs/Throwables/Barrel", "Prefabs/Throwables/Pirate"}) {
        SCOPED_TRACE(prefab);
        // The prefab list is part of the content, so each round gets a deflector of its own, at
        // the same height as the ship's, and destroys it at the end.
        auto& thrower = Spawn<DeflectorSwipe>(
            Format("{{position: [0, 3, 0], components: [DeflectorSwipe: {{m_projectilePrefabs: [{0}]}}]}}", prefab));
        Step();
        deflections = 0;
        shot = fire();
        // Lets the ball get under way, so the swipe has to lead a moving target.
        StepSeconds(0.5f);
        const Vector2 at = Screen(shot->GetTransform().Position());
        ASSERT_TRUE(thrower.Throw(at - Vector2(30, 5), at + Vector2(30, 5)));
        EXPECT_TRUE(Cast<IncomingBall>(shot)->Targeted());
        ASSERT_TRUE(StepUntil([&] { return !shot->GetGameObject().ActiveSelf(); }, 6));
        EXPECT_EQ(deflections, 1);
        // Time for anything still in the air to come down before the ship is declared unhurt.
        StepSeconds(3);
        EXPECT_EQ(ship->Damage(), 0);
        Destroy(&thrower.GetGameObject());
    }
}

TEST_F(DeflectorSwipeTest, ASwipePassesOverTheShotsThatAThrowCannotKnockAway) {
    auto& player = Spawn<Ship>("{name: player, components: [Ship]}");
    auto& enemy = Spawn<TestGun>("{name: enemy, position: [0, 0, 200], components: [TestGun]}");
    Step();
    // Set before the first swipe, since the second case turns on the shot being the player's own.
    ShipManager::Instance().SetPlayerShip(&player);
    const auto& ball = Require(Resources::Load<Projectile>("Prefabs/Shots/EnemyCannonBall"));
    const auto& interceptor = Require(Resources::Load<Projectile>("Prefabs/Forts/Interceptor"));
    // What befalls the shot between its firing and the swipe.
    enum class Then { Nothing, BurstInTheAir, FallIntoTheSea };
    struct Case {
        std::string_view name;
        IShotBy* by;
        const Projectile* shot;
        Then then;
        bool thrown;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"an enemy's ball in the air", &enemy, &ball, Then::Nothing, true},
             {"the player's own ball", &player, &ball, Then::Nothing, false},
             {"a guard turret's interceptor", &enemy, &interceptor, Then::Nothing, false},
             {"a ball that has burst", &enemy, &ball, Then::BurstInTheAir, false},
             {"a ball gone into the sea", &enemy, &ball, Then::FallIntoTheSea, false},
         }) {
        SCOPED_TRACE(c.name);
        swiped.clear();
        const bool sinks = c.then == Then::FallIntoTheSea;
        // A ball meant to sink starts half a unit up at 20 a second downwards and meets the sea
        // after about 0.025 s, well within the 0.1 s waited below. The others fly level at a
        // height of 10.
        Projectile& shot =
            Projectile::FireWithVelocity(c.by, *c.shot, {0, sinks ? 0.5f : 10, 40}, {0, sinks ? -20.0f : 0, -5});
        if (c.then == Then::BurstInTheAir) shot.BlowUp();
        if (sinks) StepSeconds(0.1f);
        // A shot that had already left the scene would be passed over for that reason alone, and
        // the case would prove nothing.
        ASSERT_TRUE(shot.GetGameObject().ActiveSelf()) << "it is still in the scene";
        EXPECT_EQ(SwipeAcross(shot.GetTransform().Position()), c.thrown);
        EXPECT_EQ(swiped.size(), c.thrown ? 1u : 0u);
        if (c.thrown && !swiped.empty()) {
            // The interface may lie at another address than the Projectile it belongs to, so the
            // shot is cast before the pointers are compared.
            EXPECT_EQ(swiped[0], Cast<ISwipeTarget>(&shot));
        }
        // Taken away, as the next shot starts in much the same place and a swipe there could pick
        // this one instead.
        shot.GetGameObject().SetActive(false);
    }
}

}  // namespace
