/*
 * Sends bodies through the sea surface at height 0 and checks when, where and how often they
 * splash. The bodies have no gravity, so their start height and set speed decide when they cross.
 * Splashes are counted as particle systems in the world, and the counts add up within a test.
 */
#include "game/combat/effects/water_splash.h"

#include "engine/physics/physics.h"
#include "game/combat/projectiles/projectile.h"
#include "tests/support/world_test.h"

namespace {

class WaterSplashTest : public WorldTest {
protected:
    WaterSplashTest() {
        MountGameContent();
        AddContent("Test/Puff", "{name: puff, components: [ParticleSystem: {duration: 10, burst: 1, lifetime: 10}]}");
        AddContent("Test/Splash", "{asset: EffectsData, m_particles: Test/Puff}");
        // Splashes last longer than the tests, so that each one can be counted.
        Spawn("components: [EffectsManager: {m_waterSplashEffect: Test/Splash}]");
    }

    /// A body at that height and vertical speed, without gravity, with the splash to watch.
    Rigidbody& Body(float height, float speed, float delay = 0) {
        auto& body =
            Spawn<Rigidbody>(Format("{{position: [7, {0}, 3], components: [Rigidbody: {{gravity: false}}, WaterSplash: "
                                    "{{m_randomDelay: {1}}}]}}",
                                    height, delay));
        body.SetVelocity({1, speed, 0});
        Step();
        return body;
    }
    static std::vector<ParticleSystem*> Splashes() { return FindObjectsOfType<ParticleSystem>(); }
};

TEST_F(WaterSplashTest, AFallThroughTheSeaSplashesOnceAfterTheDelayAndTheBodySinksAway) {
    Rigidbody& body = Body(1, -5, 0.5f);
    float crossed = -1;
    float elapsed = 0;
    while (Splashes().empty() && elapsed < 3) {
        Step();
        elapsed += FrameTime;
        // Taken after the step, so a crossing and a splash in the same frame both count. A splash
        // before the crossing would leave this at -1, and the difference checked below would then
        // be a whole second too large.
        if (crossed < 0 && body.Position().y <= 0) crossed = elapsed;
    }
    ASSERT_EQ(Splashes().size(), 1u);
    EXPECT_LE(elapsed - crossed, 0.5f + 2 * FrameTime);
    const Vector3 at = Splashes()[0]->GetTransform().Position();
    EXPECT_FLOAT_EQ(at.y, 0.2f);
    EXPECT_NEAR(at.x, body.Position().x, 0.1f) << "where the body is when it splashes";
    StepSeconds(5);
    EXPECT_FALSE(body.GetGameObject().ActiveSelf());
}

TEST_F(WaterSplashTest, OnlyAFallFromAboveSplashesAndAProjectileResetLeavesItArmed) {
    Rigidbody& under = Body(-1, -1);
    // At speed 5 it climbs from -0.5 to about 2 in the half second, so an equal time at -5 carries
    // it down through the surface.
    Rigidbody& rising = Body(-0.5f, 5);
    StepSeconds(0.5f);
    EXPECT_TRUE(Splashes().empty()) << "never above, or rising through";
    rising.SetVelocity({0, -5, 0});
    StepSeconds(0.5f);
    EXPECT_EQ(Splashes().size(), 1u) << "coming down again";
    (void)under;

    Rigidbody& shot = Body(2, -20);
    StepSeconds(0.3f);
    const int afterFirst = CountOf(Splashes());
    EXPECT_EQ(afterFirst, 2);
    shot.SendMessage("OnResetProjectile", static_cast<Projectile*>(nullptr));
    // The shot is placed below the surface, where `under` gave no splash. The one expected here
    // therefore depends on the reset message sent before the move.
    shot.GetTransform().SetPosition({0, -1, 0});
    StepSeconds(0.1f);
    EXPECT_EQ(CountOf(Splashes()), 3) << "armed still, so it splashes on its next fall";
}

}  // namespace
