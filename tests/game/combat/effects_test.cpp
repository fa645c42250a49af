/*
 * Plays effects in a scene and checks where their particles go, when copies are reused and how a
 * splash moves nearby bodies. An effect is played either from its data, which returns a handle to
 * stop it with, or by kind through EffectsManager. The last case runs the content check on the
 * sound names that effects refer to.
 */
#include "game/combat/effects/effects.h"

#include "engine/assets/content_check.h"
#include "engine/physics/physics.h"
#include "game/combat/effects/particle_manager.h"
#include "tests/support/world_test.h"

namespace {

class EffectsTest : public WorldTest {
protected:
    EffectsTest() {
        MountGameContent();
        // Half a second of emission and half a second of life end a puff after about one second,
        // so the 2 seconds waited in the reuse test are enough.
        AddContent("Test/Puff", "{name: puff, components: [ParticleSystem: {duration: 0.5, burst: 3, lifetime: 0.5}]}");
        AddContent("Test/Splash", "{asset: WaterSplashEffectsData, m_particles: Test/Puff, m_radius: 10}");
        AddContent("Test/Still", "{asset: WaterSplashEffectsData, m_particles: Test/Puff, m_force: 0}");
        AddContent("Test/Flash", "{asset: EffectsData, m_particles: Test/Puff, m_offset: [0, 1, 0]}");
    }
    static EffectsData& Effect(std::string_view path) {
        return Require(Resources::Load<EffectsData>(std::string(path)));
    }
    static const ParticleSystem& Puff() { return Require(Resources::Load<ParticleSystem>("Test/Puff")); }
};

TEST_F(EffectsTest, APlayIsPlacedByItsOffsetAndAFinishedCopyIsReused) {
    Spawn("components: [ParticleManager: {m_numInstances: 1}]");
    Step();
    // The roll turns the offset (0, 1, 0) onto the x axis. The copy then lies about 1.4 from (5,
    // 1, 0), where an offset that ignored the rotation would have put it.
    Quaternion roll = AngleAxis(90, Axis::Forward);
    EffectsData::InstanceData first = Effect("Test/Flash").Play({5, 0, 0}, roll, nullptr);
    ParticleSystem& copy = Require(first.particles.Get());
    EXPECT_THAT(copy.GetTransform().Position(), IsWithin(1e-5f, Vector3(5, 0, 0) + roll * Vector3(0, 1, 0)));
    EXPECT_GT(Distance(copy.GetTransform().Position(), Vector3(5, 1, 0)), 0.5f) << "to the side, not above";
    StepSeconds(2);
    EXPECT_FALSE(copy.GetGameObject().ActiveSelf());
    EffectsData::InstanceData second = Effect("Test/Flash").Play({0, 0, 0}, {}, nullptr);
    EXPECT_EQ(second.particles.Get(), &copy);

    // The first play is long over: stopping it must not end the second, which now has its copy.
    EffectsData::Stop(first);
    EXPECT_TRUE(copy.GetGameObject().ActiveSelf());
    EXPECT_TRUE(copy.IsPlaying());
    EffectsData::Stop(second);
    EXPECT_FALSE(copy.GetGameObject().ActiveSelf());
}

TEST_F(EffectsTest, ASplashPushesFloatingBodiesFromTheSeaBelowIt) {
    // Gravity is off, so that the bodies move through the splash alone. One is 4 from it along x,
    // the other 30, on either side of the radius of 10.
    auto& boat = Spawn<Rigidbody>(
        "{layer: target_sen, position: [4, 0, 0], components: [Rigidbody: {gravity: false}, SphereCollider]}");
    auto& far = Spawn<Rigidbody>(
        "{layer: target_sen, position: [30, 0, 0], components: [Rigidbody: {gravity: false}, SphereCollider]}");
    Step();
    Effect("Test/Still").Play({0, 3, 0}, {}, nullptr);
    Step(1, Time::FixedDeltaTime);
    EXPECT_EQ(boat.Velocity(), Vector3());
    Effect("Test/Splash").Play({0, 3, 0}, {}, nullptr);
    Step(1, Time::FixedDeltaTime);
    EXPECT_GT(boat.Velocity().x, 0);
    EXPECT_NEAR(boat.Velocity().y, 0, 1e-4f) << "pushed from sea level, not from the height of the splash";
    EXPECT_EQ(far.Velocity(), Vector3());
}

TEST_F(EffectsTest, TheManagerPlaysByKindAndOnlyCannonFireFollowsItsNode) {
    auto& manager = Spawn<EffectsManager>(R"(
        components:
          - EffectsManager:
              m_waterSplashEffect: Test/Flash
              m_cannonFireEffect: Test/Flash
              m_effects: [{m_effectType: SmallExplosion}, {m_effectType: SmallExplosion, m_particles: Test/Puff}]
    )");
    Transform& muzzle = Spawn("{name: muzzle, position: [0, 2, 0]}").GetTransform();
    Step();
    // Both kinds are given the same effect data, so the single child under the muzzle is due to
    // the kind, not to the asset.
    manager.Play(EffectsManager::EffectType::CannonFire, muzzle);
    manager.Play(EffectsManager::EffectType::WaterSplash, muzzle);
    EXPECT_EQ(muzzle.ChildCount(), 1);
    for (int i = 0; i < 5; ++i) manager.Play(EffectsManager::EffectType::SmallExplosion, {0, 0, 0});
    // One cannon fire, one splash and five explosions make 7, so each explosion gave a copy
    // although the first entry of its kind names no particles.
    EXPECT_EQ(CountOf(FindObjectsOfType<ParticleSystem>()), 7);
    manager.Play(EffectsManager::EffectType::LargeExplosion, {0, 0, 0});
    EXPECT_EQ(CountOf(FindObjectsOfType<ParticleSystem>()), 7) << "a kind without a definition plays nothing";
}

// Does not mount the game content, unlike the fixture above, so the settings and effects under
// check are those the test adds.
class EffectSounds : public WorldTest {};

TEST_F(EffectSounds, TheCheckFindsAnEffectWhoseSoundDoesNotExist) {
    AddContent("Settings/Audio", "{asset: AudioSettings, Sounds: {Splash: {}}}");
    AddContent("Test/Heard", "{asset: EffectsData, m_audioGroup: Splash}");
    AddContent("Test/Unheard", "{asset: EffectsData, m_audioGroup: Splosh}");
    AddContent("Test/Silent", "asset: EffectsData");
    const std::vector<std::string> problems = ContentCheck::Run();
    // Splosh has no entry in the audio settings and must be reported. Splash has one, and an
    // effect without a sound is no problem, so neither may be listed.
    EXPECT_THAT(problems, testing::Contains(testing::HasSubstr("no sound \"Splosh\"")));
    EXPECT_THAT(problems, testing::Not(testing::Contains(testing::HasSubstr("\"Splash\""))));
    EXPECT_THAT(problems, testing::Not(testing::Contains(testing::HasSubstr("no sound \"\""))));
}

}  // namespace
