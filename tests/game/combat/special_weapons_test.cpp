/*
 * Fires bombs, rockets, volleys and the catalogue's special weapons, and checks where, when and
 * how hard they hit. A test gun supplies the damage of 20 and the shot limits, and
 * Projectile::Create makes the flying shot from a prefab. Listeners on the targets put hits into
 * one list, which the tests read once enough time has been stepped. A spent shot is expected to go
 * inactive, back into its pool.
 */
#include "game/combat/projectiles/special_weapons.h"

#include "engine/physics/physics.h"
#include "engine/reflection/reflect.h"
#include "engine/render/effects/particle_system.h"
#include "framework/motion/projectile_utils.h"
#include "game/combat/damage/debris.h"
#include "game/combat/destructable.h"
#include "game/combat/effects/effects.h"
#include "game/combat/ship.h"
#include "game/items/item_manager.h"
#include "game/items/ship_item.h"
#include "game/items/ship_loadout.h"
#include "game/items/weapon_item.h"
#include "tests/game/combat/test_gun.h"
#include "tests/support/world_test.h"

namespace {

class SpecialWeaponsTest : public WorldTest {
protected:
    SpecialWeaponsTest() {
        MountGameContent();
        // Standing 50 units from the origin, the gun is within its own shot distances of 10 to 200
        // for a target placed there.
        launcher = &Spawn<TestGun>("{name: launcher, position: [0, 0, -50], components: [TestGun]}");
        Step();
    }

    /// A solid target of ample health whose hits are recorded.
    Destructable& Target(std::string_view name, const Vector3& at) {
        // The box reaches 2 units to each side of its position, so a target at the origin is met
        // at z = -2 by a shot coming from behind it.
        auto& target =
            Spawn<Destructable>(Format("{{name: {0}, layer: target_sen, position: [{1}, {2}, {3}], components: "
                                       "[Destructable, BoxCollider: {{size: [4, 4, 4]}}]}}",
                                       name, at.x, at.y, at.z));
        Step();
        // Far above the gun's 20 a hit, so a target is not destroyed by the shots and can go on
        // recording.
        target.SetTotalHealth(10000);
        // The target's name is kept with the damage, so a test can tell which one was struck.
        target.OnDamaged.Add(this, [this](IDestructable& hurt, float damage, Transform*) {
            hits.emplace_back(hurt.transform().Name(), damage);
        });
        return target;
    }
    /// The hull of a first-tier hawk built for the player or for the enemy, too stout to sink, whose hits are recorded.
    Destructable& StoutHull(ShipLoadout& loadout, bool enemy) {
        Spawn("{name: effects, template: Prefabs/EffectsManager}");
        // The flag picks the side: the catalogue test shoots at an enemy hull, the fort rocket
        // test at a player's.
        Ship& ship = Require(loadout.BuildShip(enemy));
        Step();
        Destructable& hull = Require(ship.GetDestructable());
        hull.SetTotalHealth(1e6f);
        hull.OnDamaged.Add(this,
                           [this](IDestructable&, float damage, Transform*) { hits.emplace_back("hull", damage); });
        return hull;
    }
    template <class T>
    T& Prefab(std::string_view yaml) {
        auto& prefab = Spawn<T>(yaml);
        // Switched off, the prefab neither falls nor collides itself; only the shots created from
        // it fly.
        prefab.GetGameObject().SetActive(false);
        return prefab;
    }

    TestGun* launcher = nullptr;
    std::vector<std::pair<std::string, float>> hits;
};

TEST_F(SpecialWeaponsTest, ABombBurstsOnWhatItStrikesWithTheWeaponsDamage) {
    Target("ship", {0, 0, 0});
    auto& bomb =
        Prefab<Bomb>("{components: [Rigidbody, SphereCollider: {radius: 0.5}, Bomb: {m_explosionRadius: 10}]}");
    // Create returns the base type. The cast holds because the prefab handed in is a Bomb.
    auto& shot = static_cast<Bomb&>(Projectile::Create(bomb, launcher));
    shot.Fire({0, 1, -10}, {0, 0, 40});
    // Stops at the first hit, so the two frames stepped below are counted from the burst. From z =
    // -10 at 40 units a second the bomb needs about 0.2 s, and the limit of 100 steps only ends a
    // failing run.
    for (int step = 0; step < 100 && hits.empty(); ++step) Step(1, Time::FixedDeltaTime);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].first, "ship");
    // The gun's 20 less a little, as the blast weakens with distance.
    EXPECT_GT(hits[0].second, 15);
    EXPECT_LE(hits[0].second, 20);
    Step(2);
    EXPECT_FALSE(shot.GetGameObject().ActiveSelf()) << "back in the pool on the second frame";
}

TEST_F(SpecialWeaponsTest, ABombInTheSeaFloatsAndBurstsHarderWhenItsFuseRunsOut) {
    Target("boat", {0, 0, 14});
    auto& bomb = Prefab<Bomb>(
        "{components: [Rigidbody, SphereCollider: {radius: 0.5}, Buoyancy, Bomb: {m_buoyancy: ., m_explosionRadius: "
        "20}]}");
    auto& shot = static_cast<Bomb&>(Projectile::Create(bomb, launcher));
    // Falling 5 units takes about a second, in which the bomb moves about 5 units forward. It
    // comes down well short of the boat's near side at z = 12, so only the explosion, with its
    // radius of 20, can hurt the boat.
    shot.Fire({0, 5, 0}, {0, 0, 5});
    StepSeconds(3);
    EXPECT_EQ(shot.State(), ProjectileState::InWater);
    EXPECT_TRUE(Require(shot.GetComponent<Buoyancy>()).Enabled());
    // Taken at 3 s and compared at 5 s: a bomb still drifting at its launch speed would be 10
    // units further on.
    const float z = shot.GetTransform().Position().z;
    StepSeconds(2);
    EXPECT_NEAR(shot.GetTransform().Position().z, z, 0.05f) << "it stopped drifting";
    EXPECT_NEAR(shot.GetTransform().Position().y, 0.1f, 0.1f) << "afloat";
    EXPECT_TRUE(hits.empty());
    // The waits add up to 10.2 s from firing. Nothing was hit in the first 5, so the single hit
    // belongs to the fuse.
    StepSeconds(5.2f);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_GT(hits[0].second, 100) << "the explosion damage, not the weapon's";
}

TEST_F(SpecialWeaponsTest, ABombThatSinksSplashesOnceAndStaysOutUntilItsFuseRunsOut) {
    // The splash holds a single particle system, so counting particle systems counts splashes.
    AddContent("Test/Puff", "{name: puff, components: [ParticleSystem: {duration: 0.5, burst: 3, lifetime: 0.5}]}");
    AddContent("Test/Splash", "{asset: EffectsData, m_particles: Test/Puff}");
    Spawn("components: [EffectsManager: {m_waterSplashEffect: Test/Splash}]");
    // There is no Buoyancy here, which is why this bomb sinks where the one in the test above
    // floats.
    auto& bomb = Prefab<Bomb>("{components: [Rigidbody, SphereCollider: {radius: 0.5}, Bomb]}");
    auto& shot = static_cast<Bomb&>(Projectile::Create(bomb, launcher));
    shot.Fire({0, 5, 0}, {0, 0, 5});
    // Goes by single physics steps and stops at the one in which the bomb enters the water, so the
    // splash is counted before its short life is over.
    for (int step = 0; step < 200 && shot.State() != ProjectileState::InWater; ++step) Step(1, Time::FixedDeltaTime);
    ASSERT_EQ(shot.State(), ProjectileState::InWater);
    EXPECT_EQ(CountOf(FindObjectsOfType<ParticleSystem>()), 1) << "one splash as it meets the sea";
    StepSeconds(5);
    EXPECT_TRUE(shot.GetGameObject().ActiveSelf()) << "deep under, and still waiting for its fuse";
    EXPECT_EQ(shot.State(), ProjectileState::InWater);
    StepSeconds(5);
    EXPECT_FALSE(shot.GetGameObject().ActiveSelf()) << "burst and back in the pool";
}

TEST_F(SpecialWeaponsTest, ARocketHomesOnTheNearestIntactTarget) {
    Target("near", {0, 0, 30});
    Target("far", {0, 0, 60});
    Destructable& wreck = Target("wreck", {0, 0, 10});
    // Little health and a forced destruction make the nearest target a wreck. At 10 units it would
    // win over the one at 30 if only distance counted.
    wreck.SetTotalHealth(5);
    wreck.TestDestruct();
    EXPECT_EQ(RocketMortar::FindTarget({0, 0, 0}), &Require(FindObjectNamed("near")).GetTransform());
    // From z = 300 the closest target is still 240 units away, too far to be chosen.
    EXPECT_EQ(RocketMortar::FindTarget({0, 0, 300}), nullptr);
}

TEST_F(SpecialWeaponsTest, AVolleyLeavesFromOnePointATenthApartCarryingTheShootersVelocityOnce) {
    launcher->velocity = {5, 0, 0};
    // Registered as content, because the volley names its rocket by path and takes no object from
    // the scene.
    AddContent("Test/Rocket", "{name: rocket, components: [Rigidbody, SphereCollider, RocketMortar]}");
    auto& volley = Prefab<MultiRocketMortar>(
        "{components: [Rigidbody, SphereCollider, MultiRocketMortar: {m_rocketPRefab: Test/Rocket}]}");
    auto& shot = Projectile::Create(volley, launcher);
    const Vector3 launched = shot.Fire({0, 2, 0}, {0, 10, 30});
    // The aimed velocity (0, 10, 30) plus the shooter's (5, 0, 0). The rockets must then fly with
    // x = 5 as well; 10 would mean that the shooter's motion was added a second time.
    EXPECT_EQ(launched, Vector3(5, 10, 30));
    std::vector<const RocketMortar*> seen;
    std::vector<float> leftAt;
    float time = 0;
    for (int frame = 0; frame < 30; ++frame) {
        Step();
        time += FrameTime;
        for (const RocketMortar* flying : FindObjectsOfType<RocketMortar>()) {
            // A rocket is timed at the first frame that finds it, so a departure is known only to
            // within a frame. The checks on the intervals below therefore allow one FrameTime
            // either way.
            if (std::ranges::find(seen, flying) != seen.end()) continue;
            seen.push_back(flying);
            leftAt.push_back(time);
            EXPECT_NEAR(flying->cachedRigidbody()->Velocity().x, 5, 1e-3f) << "the shooter's velocity, once";
            EXPECT_NEAR(flying->cachedRigidbody()->Velocity().z, 30, 1e-3f);
        }
    }
    ASSERT_EQ(leftAt.size(), 3u);
    EXPECT_NEAR(leftAt[1] - leftAt[0], 0.1f, FrameTime + 1e-4f);
    EXPECT_NEAR(leftAt[2] - leftAt[1], 0.1f, FrameTime + 1e-4f);
    // The volley is a projectile itself and must retire once its rockets have left.
    EXPECT_FALSE(shot.GetGameObject().ActiveSelf());
}

TEST_F(SpecialWeaponsTest, EachAuthoredSpecialShotFliesItsOwnWayOntoAShipAndHurtsIt) {
    // The shot of each weapon in the catalogue, fired at an authored hull 50 units off: how many pieces fly at once at
    // most, and how many hits it lands at least; each hit does at most the gun's 20 (a blast falls off a little).
    struct Case {
        std::string_view weapon;
        int pieces;
        std::size_t hits;
        std::string_view way;
    };
    const std::vector<Case> cases = {
        {"chain_shot", 1, 3, "on its guided arc, through the hull from zone to zone"},
        {"grape_shot", 6, 3, "whole, bursting into grapes coming down onto the deck"},
        {"fire_bomb", 1, 1, "onto the sea below the ship, bursting on the hull"},
        {"cannister_shot", 6, 4, "bursting at the muzzle into a fan of pellets that do not strike one another"},
        {"bar_shot", 1, 3, "flat and fast on its guided arc, through the hull"},
        {"bar_angel", 1, 3, "slowly on its guided arc, through the hull"},
        {"chain_angel", 1, 3, "on its high guided arc, through the hull"},
        {"rocket", 1, 1, "homing on the hull and bursting on it"},
        {"rocket_volley", 3, 3, "three rockets one after another, each bursting on the hull"},
    };
    ShipLoadout loadout(Require(ItemManager::Instance().Get<ShipItem>("hawk_t1")));
    StoutHull(loadout, true);
    std::vector<std::string> authored;
    for (const Ref<Kestrune::Item>& item : ItemManager::Instance().Items()) {
        const auto* weapon = Cast<WeaponItem>(item.Get());
        if (weapon && weapon->Prefab()) authored.emplace_back(weapon->UniqueId());
    }
    // Sorted for comparison with a fixed list. A weapon newly given a prefab fails here until it
    // is named, and it needs a row in the cases above to be fired as well.
    std::ranges::sort(authored);
    EXPECT_EQ(authored, (std::vector<std::string>{"bar_angel", "bar_shot", "cannister_shot", "chain_angel",
                                                  "chain_shot", "fire_bomb", "grape_shot", "rocket", "rocket_volley"}));

    for (const Case& row : cases) {
        SCOPED_TRACE(row.weapon);
        const auto& weapon = Require(ItemManager::Instance().Get<WeaponItem>(row.weapon));
        const auto& prefab = Require(weapon.Prefab()->GetComponent<Projectile>());
        // One hull serves all the rows, so the hits of the weapon before must go first.
        hits.clear();
        Projectile::Create(prefab, launcher).FireAtTarget({0, 3, -50}, {0, 0, 0});
        int most = 0;
        // Runs the full time and does not stop at a hit, since late pieces count towards the most
        // in flight and the hits, and all of them must be back in the pool at the end.
        for (int frame = 0; frame < 15 * 60; ++frame) {
            Step();
            int flying = 0;
            // ActiveSelf adds 1 for a shot in flight and 0 for one that is switched off.
            for (const Projectile* shot : FindObjectsOfType<Projectile>()) flying += shot->GetGameObject().ActiveSelf();
            most = std::max(most, flying);
        }
        EXPECT_EQ(most, row.pieces) << row.way;
        EXPECT_GE(hits.size(), row.hits) << row.way;
        for (const auto& hit : hits) {
            EXPECT_GT(hit.second, 5);
            EXPECT_LE(hit.second, 20);
        }
        EXPECT_TRUE(FindObjectsOfType<Projectile>().empty()) << "every piece is back in the pool";
    }
}

TEST_F(SpecialWeaponsTest, TheEnemysRocketAimedBesideTheShipTurnsOntoItAndBurstsOnIt) {
    // A fort's gun leads the player and misses by a few lengths: the rocket homes on the hull all the same, and the
    // hull, which takes the enemy's shots, is hurt by it once.
    ShipLoadout loadout(Require(ItemManager::Instance().Get<ShipItem>("hawk_t1")));
    const Destructable& hull = StoutHull(loadout, false);
    // Loaded by path, since this rocket is not among the catalogue weapons listed above.
    const auto& prefab =
        Require(Require(Resources::Load<GameObject>("Prefabs/Shots/Special/EnemyRocket")).GetComponent<Projectile>());
    Projectile& rocket = Projectile::Create(prefab, launcher);
    EXPECT_EQ(rocket.GetGameObject().Tag(), "player_projectile");
    // Aimed 25 units to the side of the hull and 10 beyond it, so a hit can only come from homing.
    rocket.FireAtTarget({0, 3, -50}, {25, 0, 10});
    // Checked before a frame has passed: the target is chosen as the rocket is fired.
    EXPECT_EQ(rocket.Target(), &hull.GetTransform());
    for (int frame = 0; frame < 10 * 60 && hits.empty(); ++frame) Step();
    ASSERT_EQ(hits.size(), 1u);
    // The full 20 within a thousandth, where the blasts above may fall short of it.
    EXPECT_NEAR(hits[0].second, 20, 1e-3f) << "the gun's damage, by the hull's own hit handler";
}

}  // namespace
