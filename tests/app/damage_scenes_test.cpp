#include "app/developer/destructable_test.h"
#include "app/developer/explosion_test.h"
#include "app/developer/target_reset.h"
#include "engine/device/screen.h"
#include "engine/input/input.h"
#include "game/combat/destructable.h"
#include "game/combat/projectiles/projectile.h"
#include "game/combat/ship.h"
#include "tests/support/world_test.h"

namespace {

/// A bare ship and a crate, both destructible, beside the keyboard tester.
class DestructableTestTest : public WorldTest {
protected:
    DestructableTestTest() {
        ship = &Spawn<Ship>("{name: ship, components: [Ship, Destructable]}");
        crate = &Spawn<Destructable>("{name: crate, components: [Destructable]}");
        // What zone group the ship was in as each hit landed on it.
        Hull().OnDamaged.Add(this, std::function([this](IDestructable&, float, Transform*) {
                                 zoneAtHit.push_back(ship->CurrentZoneGroup());
                             }));
        tester = &Spawn<DestructableTest>("components: [DestructableTest]");
        Step();
        Hull().SetTotalHealth(200);
        crate->SetTotalHealth(200);
    }
    Destructable& Hull() const { return Require(ship->GetComponent<Destructable>()); }
    void Press(Key key) {
        InputFeed::PressKey(key);
        Step();
        InputFeed::ReleaseKey(key);
        Step();
    }

    Ship* ship = nullptr;
    Destructable* crate = nullptr;
    DestructableTest* tester = nullptr;
    std::vector<int> zoneAtHit;
};

TEST_F(DestructableTestTest, DDamagesEveryTargetKDestroysThemAndADestroyedShipSinksOutOfItsZones) {
    ASSERT_EQ(ship->CurrentZoneGroup(), -1);
    Press(Key::D);
    EXPECT_EQ(Hull().Damage(), 50);
    EXPECT_EQ(crate->Damage(), 50);
    EXPECT_THAT(zoneAtHit, testing::ElementsAre(0)) << "brought into its first zone group before the hit";
    EXPECT_FALSE(ship->Destroyed());

    ship->SetCurrentZoneGroup(-1);
    Press(Key::K);
    EXPECT_EQ(Hull().Damage(), 5050) << "not capped";
    EXPECT_EQ(crate->Damage(), 5050);
    EXPECT_THAT(zoneAtHit, testing::ElementsAre(0, 0));
    EXPECT_TRUE(ship->Destroyed()) << "sunk";
    EXPECT_EQ(ship->CurrentZoneGroup(), -1) << "out of every zone group as it sinks";
}

TEST_F(DestructableTestTest, BSinksOnlyTheShipsFromTheirFirstZoneGroup) {
    Press(Key::B);
    EXPECT_TRUE(ship->Destroyed());
    EXPECT_EQ(ship->CurrentZoneGroup(), 0);
    EXPECT_EQ(Hull().Damage(), 0);
    EXPECT_EQ(crate->Damage(), 0);

    // The reset button makes them whole again.
    Press(Key::K);
    Spawn<TargetReset>("components: [TargetReset]").ResetTargets();
    EXPECT_FALSE(ship->Destroyed());
    EXPECT_EQ(Hull().Damage(), 0);
    EXPECT_EQ(crate->Damage(), 0);
}

/// A camera at the origin looking along z at a ship's hull on the left, a rock in the middle and open sea on the right.
class ExplosionTestTest : public WorldTest {
protected:
    ExplosionTestTest() {
        Screen::SetSize(1280, 720);
        Spawn("{tag: MainCamera, components: [Camera: {fieldOfView: 60}]}");
        ship = &Spawn<Ship>(R"(
            name: ship
            position: [-20, 0, 60]
            components: [Ship, Destructable]
            children: [{name: hull, components: [BoxCollider: {size: [10, 10, 10]}]}]
        )");
        rock = &Spawn("{name: rock, position: [0, 0, 60], components: [BoxCollider: {size: [4, 4, 4]}]}");
        locator = &Spawn<Projectile>(R"(
            components: [ExplosionTest: {m_damageLocator: ./locator, m_damageStrength: 1200}]
            children: [{name: locator, position: [0, 50, 0], components: [Projectile]}]
        )");
        Step();
        Hull().SetTotalHealth(2000);
    }
    Destructable& Hull() const { return Require(ship->GetComponent<Destructable>()); }
    /// A click on the screen, from 0 to 1 across and up.
    void Click(float x, float y) {
        InputFeed::Press({x * 1280, y * 720});
        Step();
        InputFeed::Release();
        Step();
    }
    Vector3 Locator() const { return locator->GetTransform().Position(); }

    Ship* ship = nullptr;
    GameObject* rock = nullptr;
    Projectile* locator = nullptr;
};

TEST_F(ExplosionTestTest, AClickHitsTheDestructableUnderThePointerFromItsParentAndOnlyBelowNothingSinksItsShip) {
    // Open sea: nothing is hit and the locator stays.
    Click(0.9f, 0.5f);
    EXPECT_THAT(Locator(), IsWithin(0.01f, Vector3(0, 50, 0)));

    // The rock has no destructable: the locator moves onto it, and nothing is damaged.
    Click(0.5f, 0.5f);
    EXPECT_THAT(Locator(), IsWithin(0.1f, Vector3(0, 0, 58)));
    EXPECT_EQ(Hull().Damage(), 0);

    // The hull's collider is on a child; the destructable above it takes the hit, facing away from the camera.
    const float across = 0.5f - 0.5f * 20 / 55 / std::tan(30 * DegToRad) / (1280.0f / 720);
    Click(across, 0.5f);
    EXPECT_EQ(Hull().Damage(), 1200);
    EXPECT_NEAR(Locator().z, 55, 0.1f);
    EXPECT_THAT(locator->GetTransform().Forward(), IsWithin(0.01f, Normalized(Locator())));
    EXPECT_FALSE(ship->Destroyed());

    // A hit is capped at the health left: exactly nothing left does not sink the ship here.
    Click(across, 0.5f);
    EXPECT_EQ(Hull().Health(), 0);
    EXPECT_FALSE(ship->Destroyed());
    // Uncapped damage leaves it below nothing, and the next click sinks it.
    Hull().ApplyDamage(10, nullptr);
    Click(across, 0.5f);
    EXPECT_TRUE(ship->Destroyed());
}

}  // namespace
