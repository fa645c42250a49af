/*
 * Spawns effects from YAML text, moves a simulated clock forward and compares particle counts,
 * playing state and world bounds with values worked out by hand. The clock is stepped to just
 * before and just after a deadline, so each check brackets the moment at which something must
 * change.
 */
#include "engine/render/effects/particle_system.h"
#include "engine/render/effects/trail_renderer.h"
#include "tests/support/world_test.h"

namespace {

using EffectsTest = WorldTest;

TEST_F(EffectsTest, AnEffectPlaysUntilItsLastLayerHasDied) {
    auto& effect = Spawn<ParticleSystem>(R"(
        components: [ParticleSystem: {burst: 5, duration: 0, lifetime: 0.5}]
        children: [components: [ParticleSystem: {delay: 1, burst: 1, duration: 0, lifetime: 1}]])");
    for (int play = 0; play < 2; ++play) {
        // The parent's five particles die at 0.5 s, while the child layer emits at 1 s and its
        // particle lives until 2 s. At 1.9 s the parent's own count is therefore 0 though the
        // effect still plays, and at 2.1 s it has ended. The second pass shows that Play starts
        // the whole sequence again.
        Step();
        EXPECT_EQ(effect.ParticleCount(), 5);
        StepSeconds(1.9f);
        EXPECT_EQ(effect.ParticleCount(), 0);
        EXPECT_TRUE(effect.IsPlaying());
        StepSeconds(0.2f);
        EXPECT_FALSE(effect.IsPlaying());
        effect.Play();
    }
}

TEST_F(EffectsTest, ALoopEmitsAtItsRateOnScaledTimeUntilStopped) {
    // Draws from a copy, so the shared generator stays where it was. The last check would fail if
    // emission took its numbers from the shared one.
    const std::uint32_t nextDraw = RandomGenerator(Random()).Next();
    auto& smoke = Spawn<ParticleSystem>("components: [ParticleSystem: {looping: true, rate: 10, lifetime: 5}]");
    // 2.05 s at 10 per second gives 20 particles, and the lifetime of 5 s outlasts the test, so
    // none is lost to age. The later second at scale 0 adds none, and Stop ends emission but
    // leaves the living ones.
    StepSeconds(2.05f);
    EXPECT_EQ(smoke.ParticleCount(), 20);
    Time::SetScale(0);
    StepSeconds(1);
    Time::SetScale(1);
    smoke.Stop();
    StepSeconds(1);
    EXPECT_EQ(smoke.ParticleCount(), 20);
    smoke.Clear();
    EXPECT_FALSE(smoke.IsPlaying());
    EXPECT_EQ(Random().Next(), nextDraw);
}

TEST_F(EffectsTest, ParticlesStartWhereTheEffectWasPlacedAndFollowItOnlyIfLocal) {
    for (const bool local : {false, true}) {
        auto& effect = Spawn<ParticleSystem>(Format(
            "components: [ParticleSystem: {{burst: 1, direction: [0, 0, 1], speed: 10, lifetime: 2, local: {0}}}]",
            local ? "true" : "false"));
        // The effect is moved after spawning but before its first step, and the burst must use the
        // new pose. The turn of 90 degrees points local Z along world X, so one second at speed 10
        // ends at x = 10. The later rise to y = 7 carries local particles along and leaves the
        // others at 5.
        effect.GetTransform().SetPosition({0, 5, 0});
        effect.GetTransform().SetEulerAngles({0, 90, 0});
        StepSeconds(1);
        effect.GetTransform().SetPosition({0, 7, 0});
        EXPECT_THAT(effect.WorldBounds().center, IsWithin(0.4f, Vector3(10, local ? 7 : 5, 0)));
    }
}

TEST_F(EffectsTest, ATrailCoversItsLifetimeAndForgetsAJump) {
    auto& trail = Spawn<TrailRenderer>("components: [TrailRenderer: {lifetime: 1, widthOverLife: 0}]");
    for (int frame = 0; frame < 180; ++frame) {
        trail.GetTransform().SetPosition({frame * 0.25f, 0, 0});
        Step();
    }
    // The path is 179 * 0.25 = 44.75 units long, but the trail spans just the part covered within
    // its lifetime of one second.
    EXPECT_NEAR(trail.WorldBounds().Size().x, 15.5f, 1);
    // From 44.75 to 500 in one frame counts as a jump: the old points are dropped instead of being
    // joined to the new place by a long streak.
    trail.GetTransform().SetPosition({500, 0, 0});
    Step();
    EXPECT_EQ(trail.WorldBounds().Size().x, 0);
}

}  // namespace
