/*
 * Fires projectiles from a test gun and checks where they land, whom they hurt and by how much,
 * and how they end. The fixture keeps a switched-off ball as a prefab, from which shots are
 * created, and collects each hit on a watched destructible as a name and a damage. Tests of the
 * variants spawn their own switched-off prefab in the same way. Later tests also follow shots back
 * to the pool, either by counting scene objects or by returning shots by hand.
 */
#include "game/combat/projectiles/projectile.h"

#include "engine/reflection/reflect.h"
#include "framework/motion/projectile_utils.h"
#include "game/combat/destructable.h"
#include "game/combat/effects/effects.h"
#include "game/combat/projectiles/bar_projectile.h"
#include "game/combat/projectiles/split_shots.h"
#include "game/combat/projectiles/weapon_projectile.h"
#include "tests/game/combat/test_gun.h"
#include "tests/support/world_test.h"

namespace {

// Without drag the ball's path depends on its launch velocity and gravity alone, which is what the
// aiming test needs.
constexpr std::string_view Ball = R"(
    name: ball
    components:
      - Rigidbody: {drag: 0}
      - SphereCollider: {radius: 0.5}
      - Projectile: {}
)";

class ProjectileTest : public WorldTest {
protected:
    ProjectileTest() {
        MountGameContent();
        prefab = &Spawn<Projectile>(Ball);
        prefab->GetGameObject().SetActive(false);
    }

    /// A destructible of ample health on the target layer, whose hits are recorded.
    Destructable& Target(std::string_view name, const Vector3& at, std::string_view extra = "") {
        // The position fills {1} to {3}, and the extra text goes in at {4} as further keys of the
        // root, which is how a test adds children.
        auto& target = Spawn<Destructable>(Format(R"(
            name: {0}
            layer: target_sen
            position: [{1}, {2}, {3}]
            components: [Destructable, OnHitByHandler, BoxCollider: {{size: [2, 2, 2], trigger: true}}]
            {4}
        )",
                                                  name, at.x, at.y, at.z, extra));
        Step();
        Watch(target);
        return target;
    }
    // Gives the destructible 1000 health, so that ordinary hits do not end it, and appends each
    // hit to the shared list. Hits on different targets land in one list, in the order they
    // happen.
    void Watch(Destructable& target) {
        target.SetTotalHealth(1000);
        target.OnDamaged.Add(this, [this](IDestructable& hurt, float damage, Transform*) {
            hits.emplace_back(hurt.transform().Name(), damage);
        });
    }

    Projectile* prefab = nullptr;
    std::vector<std::pair<std::string, float>> hits;
};

TEST_F(ProjectileTest, AShotLandsWhereTheBallisticsAimedItAndTakesOnItsShootersVelocity) {
    auto& gun = Spawn<TestGun>("components: [TestGun]");
    Step();
    for (const Vector3& target : {Vector3(0, 0, 60), Vector3(-90, 0, 120), Vector3(20, 0, 15), Vector3(0, 0, 190)}) {
        SCOPED_TRACE(target.x + target.z);
        Projectile& shot = Projectile::Create(*prefab, &gun);
        shot.FireAtTarget({0, 4, 0}, target);
        Vector3 before = shot.GetTransform().Position();
        // Runs one physics step at a time until the shot is at or below sea level, so that before
        // and after lie on either side of it. The step limit ends the loop if the shot never comes
        // down.
        for (int step = 0; step < 1000 && shot.GetTransform().Position().y > 0; ++step) {
            before = shot.GetTransform().Position();
            Step(1, Time::FixedDeltaTime);
        }
        const Vector3 after = shot.GetTransform().Position();
        // Finds where the path crosses height 0 between the last two positions. With heights 0.3
        // and -0.1 the fraction is 0.3 / 0.4 = 0.75 of the way, which keeps the length of a step
        // out of the error.
        const Vector3 landing = Lerp(before, after, before.y / (before.y - after.y));
        EXPECT_LT(Distance(landing, target), 0.5f);
        shot.BlowUp();
    }
    gun.velocity = {5, 0, 0};
    Projectile& shot = Projectile::Create(*prefab, &gun);
    // Fire returns the velocity the shot really leaves with: (0, 10, 30) plus the gun's (5, 0, 0).
    EXPECT_EQ(shot.Fire({0, 4, 0}, {0, 10, 30}), Vector3(5, 10, 30));
    Step(1, Time::FixedDeltaTime);
    EXPECT_NEAR(shot.cachedRigidbody()->Velocity().x, 5, 1e-4f);
}

TEST_F(ProjectileTest, ABlastFallsOffToTheNearestColliderOncePerTargetAndSparesTheShooter) {
    // The gun's ship carries a destructible, and so does a boat it tows; both lie within the blast.
    auto& gun = Spawn<TestGun>(R"(
        name: ship
        layer: target_sen
        position: [-6, 0, 0]
        components: [TestGun, Destructable, BoxCollider: {size: [2, 2, 2], trigger: true}]
        children:
          - {name: tow, layer: target_sen, position: [0, 0, -3], components: [Destructable, BoxCollider: {size: [2, 2, 2], trigger: true}]}
    )");
    Step();
    for (auto* destructable : gun.GetComponentsInChildren<Destructable>()) Watch(*destructable);
    // Near faces 5 and 12 away: one record, at the nearer.
    Target("near", {6, 0, 0},
           "children: [{layer: target_sen, position: [0, 0, 0], components: [BoxCollider: {size: [2, 2, 2], trigger: "
           "true}]}]");
    // Moves the child to 13 in world space, so its box, which reaches 1 to each side, has its near
    // face at 12.
    Require(FindObjectNamed("near")).GetTransform().Child(0).SetPosition({13, 0, 0});
    Target("edge", {0, 0, 19.5f});
    Target("beyond", {0, 0, 40});

    Projectile& shot = Projectile::Create(*prefab, &gun);
    shot.Fire({0, 0, 0}, {});
    // The 20 passed here is the reach of the blast, not its damage: the fragment below passes the
    // same 20 and deals 10. Damage falls in a straight line to nothing at that reach.
    shot.ApplyDamage(20);
    std::map<std::string, float> damage(hits.begin(), hits.end());
    // Counted on the raw list, because the map keeps one entry per name and would hide a second
    // hit on the same target.
    EXPECT_EQ(hits.size(), 3u);
    // The distance is taken to the nearest face: 6 - 1 = 5, and 1 - 5 / 20 = 0.75, so 15 damage.
    // The box at 12 adds no record of its own.
    EXPECT_FLOAT_EQ(damage["near"], 20 * 0.75f);
    EXPECT_FLOAT_EQ(damage["edge"], 20 * (1 - 18.5f / 20));
    // The tow sits at (-6, 0, -3) in the world, and the nearest corner of its box is 5 away in x
    // and 2 in z. Being a child of the ship does not spare it; only the shooter's own destructible
    // is left out.
    EXPECT_FLOAT_EQ(damage["tow"], 20 * (1 - Length(Vector3(5, 0, 2)) / 20));
    EXPECT_FALSE(damage.contains("ship"));

    // A fragment with no shooter hits everything in reach, for 10.
    hits.clear();
    Projectile& fragment = Projectile::Create(*prefab, nullptr);
    fragment.Fire({0, 0, 0}, {});
    fragment.ApplyDamage(20);
    damage = {hits.begin(), hits.end()};
    EXPECT_EQ(hits.size(), 4u);
    EXPECT_FLOAT_EQ(damage["ship"], 10 * 0.75f);
}

TEST_F(ProjectileTest, AShotIntoATargetDeliversItsFullDamageOnceButNotToItsOwnShooter) {
    auto& gun = Spawn<TestGun>(R"(
        layer: target_sen
        components: [TestGun, Destructable, OnHitByHandler, BoxCollider: {size: [2, 2, 2], trigger: true}]
    )");
    Step();
    Watch(Require(gun.GetComponent<Destructable>()));
    Target("boat", {0, 0, 40});
    Projectile& shot = Projectile::Create(*prefab, &gun);
    shot.FireAtTarget({0, 2, 0}, {0, 0, 40});
    // Flies on until well below the sea, past the boat, so that a second hit or a late blast would
    // still reach the list. The gun is watched too, so a hit on itself would show up there.
    for (int step = 0; step < 300 && shot.GetTransform().Position().y > -5; ++step) Step(1, Time::FixedDeltaTime);
    EXPECT_EQ(hits, (std::vector<std::pair<std::string, float>>{{"boat", 20}}));
    EXPECT_TRUE(shot.Success());
}

TEST_F(ProjectileTest, ShotsComeBackToThePoolSoTheSceneStaysLevel) {
    // The authored ball and effects: every other ball bursts on a hull, the rest splash into the sea.
    Spawn("{name: effects, template: Prefabs/EffectsManager}");
    const auto& ball = Require(Resources::Load<Projectile>("Prefabs/Shots/CannonBall"));
    auto& gun = Spawn<TestGun>("components: [TestGun]");
    // Replaces the 1000 health that Target gave it, which hundreds of hits would use up.
    Target("hull", {0, 2, 20}).SetTotalHealth(1e9f);
    const auto fire = [&](int shots) {
        for (int shot = 0; shot < shots; ++shot) {
            // Even shots go for the hull and odd ones for open water beside it, so each round of
            // 1000 aims 500 at the hull.
            Projectile::Create(ball, &gun).FireAtTarget({0, 2, 0}, shot % 2 ? Vector3{10, -1, 20} : Vector3{0, 2, 20});
            Step();
        }
        StepSeconds(4);  // every ball has sunk or burst and every effect has played out
    };
    // The first round lets the pools grow to what this rhythm needs. The second must then manage
    // with those objects alone, and one that was not returned would raise the count.
    fire(1000);  // as many balls and effects as this rhythm ever has in play at once
    const int level = CountSceneObjects();
    const std::size_t struck = hits.size();
    fire(1000);
    EXPECT_EQ(CountSceneObjects(), level);
    EXPECT_GE(hits.size() - struck, 500u) << "the bursts were played";
}

TEST_F(ProjectileTest, AWeaponShotHasItsOwnLimitsAndSinksWithOneSplash) {
    AddContent("Test/Puff", "{name: puff, components: [ParticleSystem: {duration: 0.2, burst: 1, lifetime: 0.2}]}");
    AddContent("Test/Splash", "{asset: EffectsData, m_particles: Test/Puff}");
    Spawn("components: [EffectsManager: {m_waterSplashEffect: Test/Splash}]");
    auto& gun = Spawn<TestGun>("components: [TestGun]");
    auto& rocket = Spawn<WeaponProjectile>(
        "{name: rocket, components: [Rigidbody, SphereCollider: {radius: 0.5}, WeaponProjectile: {m_maxDistance: "
        "90}]}");
    rocket.GetGameObject().SetActive(false);
    Step();
    EXPECT_EQ(rocket.MaxShotDistance(), 90);
    EXPECT_EQ(rocket.MaxShotElevation(), 45);

    WeaponProjectile& shot = static_cast<WeaponProjectile&>(Projectile::Create(rocket, &gun));
    EXPECT_EQ(shot.Damage(), 20) << "the shooter's";
    shot.Fire({0, -0.5f, 0}, {0, -1, 0});
    int splashes = 0;
    float sunk = 0;
    for (; sunk < 5 && shot.GetGameObject().ActiveSelf(); sunk += FrameTime) {
        const int before = CountOf(FindObjectsOfType<ParticleSystem>());
        Step();
        // Adds one for each step in which the number of particle systems went up. The puff is
        // short-lived, so a later splash would raise the count again and be noticed.
        splashes += CountOf(FindObjectsOfType<ParticleSystem>()) > before;
    }
    EXPECT_EQ(splashes, 1);
    EXPECT_NEAR(sunk, 3, 0.1f);

    AddContent("Test/Heavy", "{name: heavy, components: [Rigidbody, WeaponProjectile: {m_damage: 25}]}");
    // With no shooter to ask, the weapon answers with its authored damage.
    EXPECT_EQ(Require(Resources::Load<WeaponProjectile>("Test/Heavy")).Damage(), 25);
}

TEST_F(ProjectileTest, ABarShotFliesItsGuidedArcOntoItsTargetThroughHullsAndBreaksOnScenery) {
    auto& gun = Spawn<TestGun>("components: [TestGun]");
    auto& bar = Spawn<BarProjectile>(
        "{name: bar, components: [Rigidbody, SphereCollider: {radius: 0.5}, ChainShot: {m_maxDistance: 200}]}");
    bar.GetGameObject().SetActive(false);
    Step();
    for (const Vector3& target : {Vector3(0, 0, 60), Vector3(80, 0, 80), Vector3(0, 0, 150)}) {
        SCOPED_TRACE(target.z);
        Projectile& shot = Projectile::Create(bar, &gun);
        shot.FireAtTarget({0, 3, 0}, target);
        // The guided flight takes a second for each 40 units and at most 5 seconds: 60 units take
        // 1.5 seconds and 150 take 3.75. The shot is checked at exactly that moment and then
        // returned, before it can fly on.
        const float flight = std::min(Length(target) / 40, 5.0f);
        const int steps = static_cast<int>(std::round(flight / Time::FixedDeltaTime));
        Step(steps, Time::FixedDeltaTime);
        EXPECT_LT(Distance(shot.GetTransform().Position(), target), 1.0f);
        ProjectileManager::Instance().ReturnInstance(shot);
    }

    // A hull's sensor lets it through; a rock stops it.
    Target("hull", {0, 1, 20});
    Spawn("{name: rock, layer: environment_col, position: [0, 1, 40], components: [BoxCollider: {size: [10, 10, 2]}]}");
    Step();
    Projectile& shot = Projectile::Create(bar, &gun);
    shot.FireAtTarget({0, 3, 0}, {0, 0, 80});
    // The target 80 away means a flight of 2 seconds. At an even pace the shot is near z = 32
    // after 0.8 seconds, past the hull at 20 and short of the rock's face at 39; after 1.3 seconds
    // it would be beyond the rock.
    StepSeconds(0.8f);
    EXPECT_TRUE(shot.GetGameObject().ActiveSelf());
    EXPECT_GT(shot.GetTransform().Position().z, 22) << "through the hull";
    StepSeconds(0.5f);
    EXPECT_FALSE(shot.GetGameObject().ActiveSelf()) << "broken on the rock";
    EXPECT_LT(shot.GetTransform().Position().z, 40);
}

TEST_F(ProjectileTest, ACannisterFansOutItsPelletsAndAGrapeShotBurstsOnlyComingDown) {
    AddContent("Test/Pellet",
               "{name: pellet, tag: pellet, components: [Rigidbody, SphereCollider: {radius: 0.1}, Projectile]}");
    auto& gun = Spawn<TestGun>("components: [TestGun]");
    Step();
    const auto pellets = [] {
        std::vector<Projectile*> found;
        for (Projectile* shot : FindObjectsOfType<Projectile>()) {
            if (shot->GetGameObject().Tag() == "pellet") found.push_back(shot);
        }
        return found;
    };
    for (const int splits : {6, 1}) {
        SCOPED_TRACE(splits);
        auto& cannister =
            Spawn<Projectile>(Format("{{components: [Rigidbody, SphereCollider, CannisterShot: {{m_projectilePrefab: "
                                     "Test/Pellet, m_numSplits: {0}}}]}}",
                                     splits));
        cannister.GetGameObject().SetActive(false);
        Projectile& shot = Projectile::Create(cannister, &gun);
        shot.Fire({0, 50, 0}, {0, 0, 30});
        StepSeconds(0.2f);
        EXPECT_TRUE(pellets().empty());
        StepSeconds(0.1f);
        EXPECT_FALSE(shot.GetGameObject().ActiveSelf());
        std::vector<float> headings;
        for (Projectile* pellet : pellets()) {
            const Vector3 velocity = pellet->cachedRigidbody()->Velocity();
            // Heading in degrees from straight ahead along z, rounded so that the lists can be
            // compared exactly.
            headings.push_back(std::round(std::atan2(velocity.x, velocity.z) * RadToDeg));
            // Returned pellets are no longer found by the search, so the next pass and the grape
            // shot start from none.
            ProjectileManager::Instance().ReturnInstance(*pellet);
        }
        std::ranges::sort(headings);
        // Six pellets share 60 degrees with five gaps of 12 between them. A single one takes the
        // first place, at -30, and not the middle.
        const std::vector<float> expected =
            splits == 6 ? std::vector<float>{-30, -18, -6, 6, 18, 30} : std::vector<float>{-30};
        EXPECT_EQ(headings, expected);
    }

    auto& grape = Spawn<Projectile>(
        "{components: [Rigidbody, SphereCollider, GrapeShot: {m_grapePrefab: Test/Pellet, m_numGrapes: 5}]}");
    grape.GetGameObject().SetActive(false);
    Projectile& shot = Projectile::Create(grape, &gun);
    // The shot starts at height 2, already under the height where it will burst, so a burst on
    // height alone would come at once. The empty check after 1.4 seconds rules that out.
    shot.Fire({0, 2, 0}, {0, 20, 10});
    StepSeconds(1.4f);
    EXPECT_TRUE(pellets().empty()) << "climbing, and too early";
    float burstAt = 0;
    for (int step = 0; step < 300 && pellets().empty(); ++step) {
        Step();
        // Read after the step, so the last value is the height in the very step that released the
        // pellets.
        burstAt = shot.GetTransform().Position().y;
    }
    EXPECT_EQ(pellets().size(), 5u);
    EXPECT_LT(burstAt, 10.5f);
    EXPECT_GT(burstAt, 8);
}

}  // namespace
