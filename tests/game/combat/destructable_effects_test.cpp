/*
 * Damages a target and counts the particle systems that appear, to check which effect plays, when
 * and where. The effects' particle objects bear known names, and Playing finds them by these.
 * Damage reaches the effects through the Destructable, but on a ship the blast waits for the
 * ship's own report. The weighted choice between effects is tested by itself, without a target.
 */
#include "game/combat/damage/destructable_effects.h"

#include "engine/render/effects/particle_system.h"
#include "game/combat/destructable.h"
#include "game/combat/effects/particle_manager.h"
#include "game/combat/ship.h"
#include "tests/support/world_test.h"

namespace {

class DestructableEffectsTest : public WorldTest {
protected:
    DestructableEffectsTest() {
        MountGameContent();
        // For Impact the loop makes a particle template Test/ImpactPuff, whose object is called
        // Impact, and effect data Test/Impact pointing to it. The systems loop, so none ends by
        // itself while a test is counting.
        for (std::string_view name : {"Impact", "Smoke", "Blast", "Zone"}) {
            AddContent(
                Format("Test/{0}Puff", name),
                Format("{{name: {0}, components: [ParticleSystem: {{duration: 30, looping: true, lifetime: 1}}]}}",
                       name));
            AddContent(Format("Test/{0}", name), Format("{{asset: EffectsData, m_particles: Test/{0}Puff}}", name));
        }
        Spawn("components: [ParticleManager: {m_numInstances: 4}]");
    }

    /// A target of health 10 whose effects play from the given extra components.
    Destructable& Target(std::string_view extraComponents = "") {
        auto& target = Spawn<Destructable>(Format(R"(
            name: tower
            position: [3, 0, 0]
            components:
              - Destructable
              - DestructableEffects:
                  m_impactEffect: [{{m_effect: Test/Impact}}]
                  m_damagedEffect: [{{m_effect: Test/Smoke}}]
                  m_destroyedEffect: [{{m_effect: Test/Blast}}]
                  m_zoneDestroyedEffect: [{{m_effect: Test/Zone}}]
              {0}
        )",
                                                  extraComponents));
        Step();
        // Holds for the current life: a reset brings the health back to 5, which the smoke test
        // counts on.
        target.SetTotalHealth(10);
        return target;
    }
    static std::vector<ParticleSystem*> Playing(std::string_view name) {
        std::vector<ParticleSystem*> playing;
        for (ParticleSystem* particles : FindObjectsOfType<ParticleSystem>()) {
            if (particles->Name() == name) playing.push_back(particles);
        }
        return playing;
    }
};

TEST_F(DestructableEffectsTest, HitsSmokeOnceALifeAndAResetClearsTheSmoke) {
    Destructable& target = Target();
    auto& shot = Spawn("{name: shot, position: [0, 1, -5], rotation: [0, 90, 0]}").GetTransform();
    target.ApplyDamage(2, &shot);
    ASSERT_EQ(Playing("Impact").size(), 1u);
    ParticleSystem& impact = *Playing("Impact")[0];
    EXPECT_THAT(impact.GetTransform().Position(), IsWithin(1e-4f, Vector3(0, 1, -5)));
    EXPECT_THAT(impact.GetTransform().Forward(), IsWithin(1e-4f, -shot.Forward())) << "facing back at the shooter";
    EXPECT_TRUE(Playing("Smoke").empty());

    // This brings the loss from 2 to 5 of 10, exactly half, and the smoke starts. The next hit
    // makes it 6 and must not start a second one.
    target.ApplyDamage(3, &shot);
    target.ApplyDamage(1, &shot);
    ASSERT_EQ(Playing("Smoke").size(), 1u) << "once, from half the health lost";
    ParticleSystem& smoke = *Playing("Smoke")[0];
    EXPECT_EQ(smoke.GetTransform().Parent(), &target.GetTransform()) << "it follows the object";

    // A whole object shows no smoke, and the next life smokes again.
    target.Reset();
    Step();
    EXPECT_TRUE(Playing("Smoke").empty());
    target.ApplyDamage(3, nullptr);  // of the 5 it has after a reset
    EXPECT_EQ(Playing("Smoke").size(), 1u);
    target.TestDestruct();
    Step();
    EXPECT_EQ(Playing("Blast").size(), 1u);
    EXPECT_TRUE(Playing("Smoke").empty()) << "a destruction stops the smoke";
}

TEST_F(DestructableEffectsTest, AShipBlowsUpWhenItHasGoneDownAndAtWhatDestroyedIt) {
    Destructable& hull = Target("- Ship");
    Ship& ship = Require(hull.GetComponent<Ship>());
    auto& shot = Spawn("{name: shot, position: [0, 2, 9]}").GetTransform();
    // 100 exceeds the health of 10, so the hull is destroyed, yet the blast holds off until
    // OnShipDestroyed.
    hull.ApplyDamage(100, &shot);
    EXPECT_TRUE(Playing("Blast").empty());
    ship.OnZoneDestroyed(2, &shot);
    ASSERT_EQ(Playing("Zone").size(), 1u);
    EXPECT_THAT(Playing("Zone")[0]->GetTransform().Position(), IsWithin(1e-4f, Vector3(0, 2, 9)));
    // No transform is passed here, so the blast's place has to come from the shot given in an
    // earlier call.
    ship.OnShipDestroyed(ship);
    ASSERT_EQ(Playing("Blast").size(), 1u);
    EXPECT_THAT(Playing("Blast")[0]->GetTransform().Position(), IsWithin(1e-4f, Vector3(0, 2, 9)));
}

TEST_F(DestructableEffectsTest, AChoiceFollowsTheWeights) {
    // SelectEffect returns a pointer into the list, so subtracting the list's start gives the
    // chosen index. The weights must not be empty, as null has no index.
    const auto choose = [](std::vector<float> weights, int draws) {
        std::vector<EffectInstance> effects(weights.size());
        for (std::size_t i = 0; i < weights.size(); ++i) effects[i].m_weight = weights[i];
        std::vector<int> counts(weights.size());
        for (int i = 0; i < draws; ++i) ++counts[DestructableEffects::SelectEffect(effects) - effects.data()];
        return counts;
    };
    std::vector<EffectInstance> none;
    EXPECT_EQ(DestructableEffects::SelectEffect(none), nullptr);
    const std::vector<int> oneToThree = choose({1, 3}, 4000);
    // Weights 1 and 3 give the second entry a share of 3/4. Over 4000 draws the standard deviation
    // is about 0.007, so a margin of 0.03 makes a chance failure very rare.
    EXPECT_NEAR(oneToThree[1] / 4000.0, 0.75, 0.03);
    EXPECT_EQ(choose({0, 0, 0}, 50), (std::vector<int>{50, 0, 0}));
}

}  // namespace
