/*
 * Checks how a ship's magazine fires, cools down, reloads and draws on its total store. The
 * fixture builds a magazine from three stats, and the tests then move time forward and compare the
 * shots on offer.
 */
#include "game/combat/turrets/ammo_manager.h"
#include "game/items/property_names.h"
#include "tests/support/world_test.h"

namespace {

class AmmoTest : public WorldTest {
protected:
    AmmoTest() { MountGameContent(); }

    /// A ship's magazine of these stats; no "total_ammo" when `total` is negative.
    AmmoManager& Magazine(float roundSize, float reloadTime, float total) {
        auto& ship = Spawn("components: [PropertyValueManager]");
        auto set = std::make_shared<Kestrune::PropertyValueSet>();
        const auto add = [&](std::string_view name, float value) {
            set->AddValue(std::make_shared<Kestrune::PropertyValue>(PropertyNames::Id(name), value));
        };
        add("round_size", roundSize);
        add("reload_time", reloadTime);
        if (total >= 0) add("total_ammo", total);
        Require(ship.GetComponent<Kestrune::PropertyValueManager>()).SetPropertySet(set);
        AmmoManager& ammo = ship.AddComponent<AmmoManager>();
        Step();
        return ammo;
    }
};

TEST_F(AmmoTest, TheMagazineEmptiesShotByShotAndReloadsOneAtATime) {
    AmmoManager& ammo = Magazine(3, 2, 50);
    // A new magazine is empty until time passes or ResetAmmo fills it.
    EXPECT_EQ(ammo.AvailableShots(), 0);
    ammo.ResetAmmo();
    EXPECT_EQ(ammo.AvailableShots(), 3);
    EXPECT_EQ(ammo.ReloadProgressNormalized(), 1);
    for (int shot = 0; shot < 3; ++shot) {
        ASSERT_TRUE(ammo.CanFire()) << shot;
        ammo.ShotFired();
        EXPECT_FALSE(ammo.CanFire()) << "cooling down";
        // Long enough to end the cooldown, which the next pass asserts, yet far too short to
        // reload a round.
        StepSeconds(0.12f);
    }
    EXPECT_EQ(ammo.AvailableShots(), 0);
    EXPECT_FALSE(ammo.CanFire());
    EXPECT_EQ(ammo.TotalAmmo(), 47);
    // Reloading counts from the first shot: 3 x 0.12 + 1.5 = 1.86 seconds, just short of the 2 a
    // round takes. The next 0.3 makes 2.16 and gives one round.
    StepSeconds(1.5f);
    EXPECT_EQ(ammo.AvailableShots(), 0);
    StepSeconds(0.3f);
    EXPECT_EQ(ammo.AvailableShots(), 1);
    StepSeconds(10);
    EXPECT_EQ(ammo.AvailableShots(), 3);
    EXPECT_EQ(ammo.ReloadProgressNormalized(), 1);
}

TEST_F(AmmoTest, TheStoreCapsTheMagazineUnlessAmmunitionIsInfinite) {
    // Three rounds would fit but the store holds one, so the magazine stops at one.
    AmmoManager& last = Magazine(3, 2, 1);
    StepSeconds(10);
    EXPECT_EQ(last.AvailableRoundSize(), 1);
    EXPECT_EQ(last.AvailableShots(), 1);
    last.ShotFired();
    StepSeconds(10);
    EXPECT_EQ(last.TotalAmmo(), 0);
    EXPECT_FALSE(last.CanFire());

    last.SetInfiniteAmmo(true);
    StepSeconds(10);
    EXPECT_EQ(last.AvailableShots(), 3);
    // With infinite ammunition a shot leaves the store at 0 and does not take it below.
    last.ShotFired();
    EXPECT_EQ(last.TotalAmmo(), 0);

    AmmoManager& unlimited = Magazine(2, 1, -1);
    EXPECT_TRUE(unlimited.InfiniteAmmo());
    StepSeconds(5);
    EXPECT_EQ(unlimited.AvailableShots(), 2);
}

TEST_F(AmmoTest, AFullMagazineOffersEveryRoundDespiteRounding) {
    AmmoManager& ammo = Magazine(7, 0.74f, 50);
    ammo.ResetAmmo();
    const float total = ammo.TotalReloadTime();
    // Proves that these numbers hit the rounding: the quotient falls just under 7 and truncates to
    // 6. With harmless numbers the check below would prove nothing.
    ASSERT_EQ(static_cast<int>(total / (total / 7)), 6) << "the rounding this guards against";
    EXPECT_EQ(ammo.AvailableShots(), 7);
}

}  // namespace
