/*
 * Drives a gun turret and its cannon balls through simulated steps in a spawned world and checks
 * aim, timing and clean-up. The first fixture builds a ring from inline scene text, attaches a set
 * of stats to it and hands back the turret, whose queue, live shots and cannons the tests then
 * read. The second fires shots straight from the game's prefabs and follows their states from
 * flight to sea or impact and back to the pool. Nothing moves between calls to the stepping
 * helpers, so where a test steps decides what it can observe.
 */
#include "game/combat/damage/explosions.h"
#include "game/combat/destructable.h"
#include "game/combat/projectiles/cannon_ball.h"
#include "game/combat/turrets/ship_cannon.h"
#include "game/combat/turrets/turret.h"
#include "game/items/property_names.h"
#include "game/items/property_values.h"
#include "tests/game/combat/test_gun.h"
#include "tests/support/world_test.h"

namespace {

class GunRingTest : public WorldTest {
protected:
    GunRingTest() { MountGameContent(); }

    /// A fixed ring of two authored cannons, facing forward and back, with the stats a gun ring needs.
    Turret& BuildRing(std::string_view extra = "") {
        // Doubled braces are literal braces to Format, and {0} is where the extra text lands, at
        // the level of the root's own keys. The two cannons share the ring's centre and differ
        // only by the half turn on the back one. The wreck refers to the root by its name, so the
        // two must be changed together.
        GameObject& root = Spawn(Format(R"(
            name: fort_gun
            components:
              - Turret: {{m_canonRoot: ./ring, m_installedCannons: [./ring/front, ./ring/back], m_explosionSet: ./wreck}}
              - PropertyValueManager
              - Destructable
            children:
              - name: ring
                position: [0, 5, 0]
                children:
                  - {{name: front, template: Prefabs/Cannons/Culverin}}
                  - {{name: back, template: Prefabs/Cannons/Culverin, rotation: [0, 180, 0]}}
              - name: wreck
                components: [ExplosionTriggerSet: {{m_destructable: $fort_gun, m_explodeOnEnable: false}}]
            {0}
        )",
                                        extra));
        auto set = std::make_shared<Kestrune::PropertyValueSet>();
        // The first entry spells out std::pair because the list's element type is deduced from it;
        // the bare braced entries cannot be deduced on their own and convert to that type.
        for (auto [id, value] : {std::pair(PropertyNames::damageId(), 12.0f),
                                 {PropertyNames::shotDistId(), 180.0f},
                                 {PropertyNames::shotElevId(), 60.0f},
                                 {PropertyNames::reloadSpeedId(), 3.0f}}) {
            set->AddValue(std::make_shared<Kestrune::PropertyValue>(id, value));
        }
        Require(root.GetComponent<Kestrune::PropertyValueManager>()).SetPropertySet(set);
        // The stats are in place before this first step. BuildRolledRing leaves the step to its
        // caller, so that two rings can be built and then stepped together.
        Step();
        return Require(root.GetComponent<Turret>());
    }
    /// A ring of one cannon on a deck rolled by 30 degrees, which turns as far as it is told in a single step.
    Turret& BuildRolledRing(std::string_view name) {
        // The roll tilts the axis the ring turns about, so the angle a barrel needs to reach a
        // target depends on the ring's heading. On a level deck it would not, and the order of
        // raising and turning would leave no trace.
        GameObject& root = Spawn(Format(R"(
            name: {0}
            rotation: [0, 0, 30]
            components:
              - Turret: {{m_canonRoot: ./ring, m_degPerInch: 1000000, m_installedCannons: [./ring/front]}}
              - PropertyValueManager
            children:
              - name: ring
                position: [0, 5, 0]
                children: [{{name: front, template: Prefabs/Cannons/Culverin}}]
        )",
                                        name));
        auto set = std::make_shared<Kestrune::PropertyValueSet>();
        for (auto [id, value] : {std::pair(PropertyNames::shotDistId(), 180.0f), {PropertyNames::shotElevId(), 60.0f}})
            set->AddValue(std::make_shared<Kestrune::PropertyValue>(id, value));
        Require(root.GetComponent<Kestrune::PropertyValueManager>()).SetPropertySet(set);
        return Require(root.GetComponent<Turret>());
    }
    static const Projectile& Ball() { return Require(Resources::Load<Projectile>("Prefabs/Shots/CannonBall")); }
    // Finds a cannon by the name given in the scene text, "front" or "back". An unknown name
    // throws, which fails the test at once instead of handing back a bad reference.
    static ShipCannon& CannonNamed(Turret& turret, std::string_view name) {
        for (const Ref<ShipCannon>& cannon : *turret.Cannons()) {
            if (cannon->Name() == name) return *cannon;
        }
        throw std::runtime_error("no such cannon");
    }
};

// Damage, distance and reload time come back as the set gave them. The elevation does not: the set
// says 60 and the turret still answers 25. The nearest range of 50 has no entry in the set at all.
TEST_F(GunRingTest, TheRingAnswersItsStatsButKeepsItsOwnNearestRangeAndElevation) {
    Turret& turret = BuildRing();
    EXPECT_FLOAT_EQ(turret.Damage(), 12);
    EXPECT_FLOAT_EQ(turret.MaxShotDistance(), 180);
    EXPECT_FLOAT_EQ(turret.ReloadTime(), 3);
    EXPECT_FLOAT_EQ(turret.MinShotDistance(), 50);
    EXPECT_FLOAT_EQ(turret.MaxShotElevation(), 25);
    EXPECT_EQ(turret.Velocity(), Vector3());
    EXPECT_EQ(turret.Owner(), &turret.GetGameObject());
}

TEST_F(GunRingTest, TurningOntoATargetBehindTheChosenCannonTakesTwoSecondsAtNinetyDegreesASecond) {
    Turret& turret = BuildRing();
    // The back cannon already faces the target, so naming the front one forces the full half turn:
    // 180 degrees at 90 a second is 2 seconds.
    ShipCannon& front = CannonNamed(turret, "front");
    // Straight behind the front cannon, which is told to take the shot all the same.
    const Vector3 target(0, 0, -120);
    float left = 0;
    float seconds = 0;
    // The break comes before the step, so seconds counts only the frames the ring really spent
    // turning. The limit of 4 ends the loop if the ring never lines up, and the check on seconds
    // then fails.
    for (; seconds < 4; seconds += FrameTime) {
        left = turret.UpdateTurret(target, &front);
        if (left < 1) break;
        Step();
    }
    EXPECT_NEAR(seconds, 2, 0.1f);
    // The loop stops with up to a degree still to turn, which is why the tolerance is 1.5 degrees
    // and not close to zero.
    EXPECT_LT(Angle(front.GetTransform().Forward(), Vector3(0, 0, -1)), 1.5f);
    // Now the other cannon faces where the first one did.
    EXPECT_EQ(turret.GetBestCannon({0, 0, 120}), &CannonNamed(turret, "back"));
}

// Two identical rings get the same target. One goes through UpdateTurret, the other has the two
// moves made by hand in the expected order, and the world rotations of their barrels must agree.
TEST_F(GunRingTest, TheBarrelRisesFromWhereTheRingStoodBeforeTheRingTakesItsTurn) {
    Turret& turned = BuildRolledRing("turned");
    Turret& twin = BuildRolledRing("twin");
    Step();
    // This lies about 149 degrees round from the front cannon's first heading, far enough for the
    // ring's turn to change the barrel's angle clearly.
    const Vector3 target(60, 0, -100);
    ShipCannon& cannon = CannonNamed(turned, "front");
    const Quaternion before = Require(cannon.ElevationPivot()).Rotation();
    turned.UpdateTurret(target, &cannon);
    const Quaternion after = Require(cannon.ElevationPivot()).Rotation();
    // Guards the comparison below: had the ring hardly moved, raising before or after the turn
    // would give nearly the same rotation and the test would prove nothing.
    ASSERT_GT(Angle(before, after), 90) << "the ring came round";

    // The twin raises its barrel first, and then takes the ring's new heading.
    ShipCannon& other = CannonNamed(twin, "front");
    other.SetElevation(twin, target);
    // Copying the finished heading from the other ring leaves the moment of raising the barrel as
    // the only thing that could make the two differ.
    Require(twin.CannonRoot()).SetRotation(Require(turned.CannonRoot()).Rotation());
    EXPECT_LT(Angle(after, Require(other.ElevationPivot()).Rotation()), 0.01f);
}

TEST_F(GunRingTest, FiringAtOnceUsesTheBestCannonWhereverTheRingFaces) {
    Turret& turret = BuildRing();
    ShipCannon& back = CannonNamed(turret, "back");
    // No step separates building the ring from this shot or the shot from the checks, so the ring
    // has had no time to turn. The target is straight behind, where the back cannon already
    // points.
    Projectile* shot = turret.FireImmediate(Ball(), {0, 0, -100});
    ASSERT_TRUE(shot);
    EXPECT_LT(Distance(shot->GetTransform().Position(), Require(back.FireFrom()).Position()), 1e-3f);
    EXPECT_EQ(shot->ShotBy(), &turret);
    EXPECT_TRUE(turret.LiveShots().empty()) << "shots fired at once are not tracked";
    EXPECT_TRUE(turret.ShotQueue().empty());
}

TEST_F(GunRingTest, AQueuedShotLeavesOnlyOnceAlignedAndABlankOneReturnsItsBall) {
    Turret& turret = BuildRing();
    Transform& mark = Spawn("{name: mark, position: [90, 0, 40]}").GetTransform();
    // The calls to Fire below give no point of their own and aim through this transform, so moving
    // the mark later is enough to aim the next shot elsewhere.
    turret.SetTarget(&mark);
    std::vector<Projectile*> fired;
    turret.OnShotFired.Add(this, [&](Projectile& shot) { fired.push_back(&shot); });

    turret.Fire(Ball(), true);
    ASSERT_EQ(turret.ShotQueue().size(), 1u);
    // The pointer is taken while the shot is still queued, since the queue entry is gone by the
    // time the ball is checked.
    Projectile* blank = turret.ShotQueue().front().m_projectile.Get();
    ASSERT_TRUE(StepUntil([&] { return turret.ShotQueue().empty(); }, 3));
    EXPECT_TRUE(fired.empty());
    EXPECT_FALSE(blank->GetGameObject().ActiveSelf());

    // The blank brought the ring round to the mark; the real shot is a quarter turn away.
    mark.SetPosition({-40, 0, 90});
    turret.Fire(Ball(), false);
    Step();
    EXPECT_TRUE(fired.empty()) << "the ring has a quarter turn to make first";
    ASSERT_TRUE(StepUntil([&] { return !fired.empty(); }, 3));
    EXPECT_EQ(turret.LiveShots().size(), 1u);
    // The muzzle also points up or down by the barrel's elevation. Dropping y from its direction
    // compares the heading alone.
    const Vector3 muzzleForward = Require(CannonNamed(turret, "front").FireFrom()).Forward();
    EXPECT_LT(Angle(Vector3(muzzleForward.x, 0, muzzleForward.z), Vector3(-40, 0, 90)), 1.5f);
    ASSERT_TRUE(StepUntil([&] { return turret.LiveShots().empty(); }, 10)) << "a landed shot is forgotten";
}

TEST_F(GunRingTest, ABlankWaitingAtTheFrontGivesWayToTheNextShot) {
    Turret& turret = BuildRing();
    const Projectile& ball = Ball();
    turret.Fire(&turret, {0, 0, -100}, ball, false);
    turret.Fire(&turret, {100, 0, 0}, ball, true);
    // The real one in front stays; only blanks at the front are dropped.
    turret.Fire(&turret, {0, 0, 100}, ball, true);
    // Both blanks joined while the real shot held the front, so neither call removed anything: one
    // real shot and two blanks.
    EXPECT_EQ(turret.ShotQueue().size(), 3u);
    while (turret.ShotQueue().size() == 3) Step();
    // Both blanks now wait at the front, and the next shot sweeps them away.
    ASSERT_EQ(turret.ShotQueue().size(), 2u);
    // The balls are noted before the next call to Fire, which takes their entries out of the
    // queue. Two waiting, two dropped and one added leaves a queue of one.
    std::vector<Projectile*> dropped;
    for (const ShotInstance& shot : turret.ShotQueue()) dropped.push_back(shot.m_projectile.Get());
    turret.Fire(&turret, {-100, 0, 0}, ball, false);
    ASSERT_EQ(turret.ShotQueue().size(), 1u);
    EXPECT_FALSE(turret.ShotQueue().front().m_fireBlank);
    for (Projectile* shot : dropped) EXPECT_FALSE(shot->GetGameObject().ActiveSelf());
}

TEST_F(GunRingTest, AResetOfItsHealthEmptiesTheQueueAndTheLiveShotsAndReArmsTheWreck) {
    Turret& turret = BuildRing();
    Transform& mark = Spawn("{name: mark, position: [0, 0, 100]}").GetTransform();
    turret.SetTarget(&mark);
    turret.Fire(Ball(), false);
    ASSERT_TRUE(StepUntil([&] { return !turret.LiveShots().empty(); }, 3));
    // With the first shot already live, this one goes into the queue, so the reset has both lists
    // to clear. No step runs between queuing it and the damage.
    turret.Fire(Ball(), false);
    Destructable& health = Require(turret.GetComponent<Destructable>());
    health.ApplyDamage(1000, nullptr);
    auto& wreck = Require(turret.GetComponentInChildren<ExplosionTriggerSet>());
    Step();
    // The wreck must really have gone off first, or the last check would pass without the reset
    // having done anything.
    ASSERT_TRUE(wreck.Exploded());
    health.Reset();
    EXPECT_TRUE(turret.ShotQueue().empty());
    EXPECT_TRUE(turret.LiveShots().empty());
    EXPECT_FALSE(wreck.Exploded());
}

// Cannon balls ------------------------------------------------------------------------------------------------------

class CannonBallTest : public WorldTest {
protected:
    CannonBallTest() { MountGameContent(); }

    // Launches the game's cannon ball with an exact velocity, without any aiming. Leaving out
    // shotBy fires it with no shooter.
    CannonBall& Fire(const Vector3& from, const Vector3& velocity, IShotBy* shotBy = nullptr) {
        auto& prefab = Require(Resources::Load<Projectile>("Prefabs/Shots/CannonBall"));
        Projectile& shot = Projectile::FireWithVelocity(shotBy, prefab, from, velocity);
        return Require(Cast<CannonBall>(&shot));
    }
};

TEST_F(CannonBallTest, ABallThatFallsInTheSeaBlastsOnceAndGoesBackToThePoolAboutTwoSecondsLater) {
    auto& target = Spawn<Destructable>(R"(
        name: buoy
        layer: target_sen
        position: [3, 0, 0]
        components: [Destructable, BoxCollider: {size: [2, 2, 2], trigger: true}]
    )");
    Step();
    // Enough health for the buoy to outlast the blast, so that a second hit would still be
    // recorded.
    target.SetTotalHealth(1000);
    std::vector<float> hits;
    target.OnDamaged.Add(this, [&](IDestructable&, float damage, Transform*) { hits.push_back(damage); });
    auto& gun = Spawn<TestGun>("components: [TestGun]");
    Step();
    // One that lies just under the surface lasts about 1.5 s in the water and 0.5 s more destroyed.
    CannonBall& ball = Fire({0, 0.5f, 0}, {0, -5, 0}, &gun);
    ASSERT_TRUE(StepUntil([&] { return ball.State() == ProjectileState::InWater; }, 1));
    // Held still just under the surface, the ball cannot sink past 5 and take the shorter path the
    // second ball is there to test. That leaves the full 1.5 + 0.5 = 2 seconds.
    ball.cachedRigidbody()->SetKinematic(true);
    ball.cachedRigidbody()->SetVelocity({});
    float inWater = 0;
    while (ball.GetGameObject().ActiveSelf() && inWater < 5) {
        Step();
        inWater += FrameTime;
    }
    EXPECT_EQ(hits.size(), 1u);
    EXPECT_NEAR(inWater, 2, 0.1f);
    EXPECT_EQ(ball.State(), ProjectileState::Inactive);

    // One that sinks below 5 goes straight on to its destroyed half second.
    CannonBall& sinker = Fire({0, 0.5f, 0}, {0, -30, 0}, &gun);
    ASSERT_TRUE(StepUntil([&] { return sinker.State() == ProjectileState::InWater; }, 1));
    ASSERT_TRUE(StepUntil([&] { return sinker.State() == ProjectileState::Destroyed; }, 1));
    EXPECT_LT(sinker.GetTransform().Position().y, -5);
    float destroyed = 0;
    while (sinker.GetGameObject().ActiveSelf() && destroyed < 5) {
        Step();
        destroyed += FrameTime;
    }
    EXPECT_NEAR(destroyed, 0.5f, 0.05f);
}

TEST_F(CannonBallTest, ABallBurstsOnAnythingButItsOwnKind) {
    auto& same = Spawn("{name: other_ball, tag: cannon_ball}");
    auto& deflector = Spawn("{name: barrel, tag: thrown}");
    Step();
    CannonBall& ball = Fire({0, 50, 0}, {10, 0, 0});
    Step();
    ball.OnHitTarget(same, ball.GetTransform().Position());
    EXPECT_EQ(ball.State(), ProjectileState::Airbourne);
    // The hit point is well away from the ball's path, which starts at height 50 and runs along x.
    // The ball can only be there afterwards if it was moved to the point it was given.
    ball.OnHitTarget(deflector, {5, 40, 5});
    EXPECT_EQ(ball.State(), ProjectileState::Destroyed);
    EXPECT_EQ(ball.GetTransform().Position(), Vector3(5, 40, 5));
    EXPECT_FALSE(ball.IsLive());
}

TEST_F(CannonBallTest, AStruckCreatureShotIsKnockedUpAndGoesBackToThePoolOnceItFallsInTheSea) {
    auto& prefab = Require(Resources::Load<Projectile>("Prefabs/Shots/CreatureSpit"));
    auto& spit =
        Require(Cast<CreatureProjectile>(&Projectile::FireWithVelocity(nullptr, prefab, {0, 20, 0}, {0, 0, 10})));
    auto& barrel = Spawn("{name: barrel, tag: thrown}");
    Step();
    EXPECT_TRUE(spit.IsLive());
    spit.OnHitTarget(barrel, {0, 20, 2});
    EXPECT_EQ(spit.State(), CreatureProjectile::CannonBallState::Destroyed);
    Step(2);
    // An impulse of 400 to 599 on its mass sends it up.
    const float mass = spit.cachedRigidbody()->Mass();
    // Speed times mass gives back the impulse. The lower bound is a little under 400 to leave room
    // for what the steps since the hit have taken off the speed.
    const float rise = spit.cachedRigidbody()->Velocity().y;
    EXPECT_GT(rise * mass, 380);
    EXPECT_LT(rise * mass, 600);
    EXPECT_FALSE(spit.IsLive());
    ASSERT_TRUE(StepUntil([&] { return spit.State() == CreatureProjectile::CannonBallState::InWater; }, 30));
    ASSERT_TRUE(StepUntil([&] { return !spit.GetGameObject().ActiveSelf(); }, 3));
    EXPECT_EQ(spit.State(), CreatureProjectile::CannonBallState::Inactive);
}

TEST_F(CannonBallTest, TargetingShowsItsMaterialOnlyWithExactlyTwo) {
    auto& untargeted = Load<Material>("Materials/TestUntargeted", "{asset: Material, shader: Shaders/Emblem}");
    auto& targeted = Load<Material>("Materials/TestTargeted", "{asset: Material, shader: Shaders/Emblem}");
    // The list starts with one untargeted entry and gains count - 1 targeted ones. With two, the
    // first is shown when not targeted and the second when targeted; with one or three the
    // renderer keeps what it had, though the ball still reports itself targeted.
    for (int count : {1, 2, 3}) {
        SCOPED_TRACE(count);
        std::string materials = "[Materials/TestUntargeted";
        for (int i = 1; i < count; ++i) materials += ", Materials/TestTargeted";
        materials += "]";
        auto& ball = Spawn<CannonBall>(Format(R"(
            template: Prefabs/Shots/CannonBall
            active: true
            position: [0, 50, 0]
            components: [CannonBall: {{m_targetedMaterials: {0}}}]
        )",
                                              materials));
        MeshRenderer& renderer = Require(ball.GetComponentInChildren<MeshRenderer>(Inactive::Include));
        Material* before = renderer.SharedMaterial();
        ball.SetTargeted(true);
        EXPECT_TRUE(ball.Targeted());
        EXPECT_EQ(renderer.SharedMaterial(), count == 2 ? &targeted : before);
        ball.SetTargeted(false);
        EXPECT_EQ(renderer.SharedMaterial(), count == 2 ? &untargeted : before);
    }
}

}  // namespace
