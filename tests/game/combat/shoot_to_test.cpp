/*
 * Checks which enemy ship the shoot-to marker follows, and when it moves to one of that ship's
 * zones. The tests call the ship manager by hand to add and remove ships, let a frame pass or
 * force an update, and read the marker's position. Ships come from inline content with their zone
 * markers hidden, so a test decides when a zone may count.
 */
#include "game/combat/ship.h"
#include "game/combat/ship_manager.h"
#include "game/combat/ships/ship_zones.h"
#include "game/combat/ships/shoot_to_helper.h"
#include "tests/support/world_test.h"

namespace {

class ShootToTest : public WorldTest {
protected:
    ShootToTest() { MountGameContent(); }

    /// A ship with its zone markers, inactive unless shown; marker n sits n units above the hull.
    Ship& BuildShip(std::string_view name, const Vector3& at) {
        // The ship's name prefixes its marker names, so the references of several ships in one
        // scene stay apart.
        std::string markers, children;
        for (int zone = 0; zone < Ship::ZoneCount; ++zone) {
            markers += Format("{0}${1}_m{2}", zone ? ", " : "", name, zone);
            // Zones count from 0 and heights from 1: zone 3 sits at y = 4.
            children += Format("{0}{{name: {1}_m{2}, position: [0, {3}, 0]}}", zone ? ", " : "", name, zone, zone + 1);
        }
        // Only x and z of the given place are used. The hull lies at y = 0, so a marker's world
        // height equals its local one.
        GameObject& root = Spawn(Format(R"(
            name: {0}
            position: [{1}, 0, {2}]
            components: [Ship]
            children:
              - name: markers
                active: false
                components: [ShipZones: {{m_ship: ${0}, m_zones: [{3}]}}]
                children: [{4}]
        )",
                                        name, at.x, at.z, markers, children));
        Step();
        return Require(root.GetComponent<Ship>());
    }
    ShootToHelper& Marker() {
        auto& marker = Spawn<ShootToHelper>("components: [ShootToHelper]");
        Step();
        return marker;
    }
    static Vector3 At(const ShootToHelper& marker) { return marker.GetTransform().Position(); }
};

TEST_F(ShootToTest, TheMarkerFollowsTheFirstEnemyAndAfterItsRemovalWaitsForTheNextOneCreated) {
    ShipManager& fleet = ShipManager::Instance();
    Ship& player = BuildShip("player", {0, 0, 0});
    fleet.SetPlayerShip(&player);
    ShootToHelper& marker = Marker();
    // The player goes through the creation call too, yet the marker must end on the first enemy at
    // x = 50.
    fleet.OnCreateShip(&player);
    Ship& first = BuildShip("first", {50, 0, 0});
    Ship& second = BuildShip("second", {-50, 0, 0});
    fleet.AddEnemyShip(first);
    fleet.AddEnemyShip(second);
    Step();
    EXPECT_EQ(At(marker), Vector3(50, 0, 0));
    first.GetTransform().SetPosition({60, 0, 10});
    Step();
    EXPECT_EQ(At(marker), Vector3(60, 0, 10));

    // The removal of no ship, or of one not followed, changes nothing.
    fleet.OnRemoveShip(nullptr);
    fleet.OnRemoveShip(&second);
    Step();
    EXPECT_EQ(At(marker), Vector3(60, 0, 10));

    fleet.OnRemoveShip(&first);
    // Moved after its removal, so a marker that still followed it would show at the origin, and
    // one that had taken the second ship at x = -50.
    first.GetTransform().SetPosition({0, 0, 0});
    Step();
    EXPECT_EQ(At(marker), Vector3(60, 0, 10)) << "stays put, and does not take the second";
    Ship& third = BuildShip("third", {0, 0, 80});
    fleet.AddEnemyShip(third);
    Step();
    EXPECT_EQ(At(marker), Vector3(0, 0, 80));
}

TEST_F(ShootToTest, AMarkerStartedLateTakesTheFirstEnemyAndMovesToItsZoneOnlyWhileTheZonesShow) {
    ShipManager& fleet = ShipManager::Instance();
    Ship& enemy = BuildShip("enemy", {20, 0, 0});
    fleet.AddEnemyShip(enemy);
    fleet.AddEnemyShip(BuildShip("other", {-20, 0, 0}));
    // Both enemies are in the fleet before the marker exists, so it cannot rely on hearing them
    // being added.
    ShootToHelper& marker = Marker();
    EXPECT_EQ(At(marker), Vector3(20, 0, 0));

    // Zone 3 is listed before zone 1, so the height of 4 expected at the end shows that the first
    // entry counts, not the lowest.
    const std::vector<int> zones = {3, 1};
    enemy.OnActiveZonesChanged(&zones);
    Step();
    EXPECT_EQ(At(marker), Vector3(20, 0, 0)) << "the zone markers are hidden";

    Require(enemy.Zones()).GetGameObject().SetActive(true);
    enemy.OnActiveZonesChanged(nullptr);
    Step();
    EXPECT_EQ(At(marker), Vector3(20, 0, 0));
    enemy.OnActiveZonesChanged(&zones);
    Step();
    EXPECT_EQ(At(marker), Vector3(20, 4, 0));
}

TEST_F(ShootToTest, WithNothingToFollowTheMarkerStaysWhereItIs) {
    ShootToHelper& marker = Marker();
    marker.GetTransform().SetPosition({5, 6, 7});
    // Following no ship, the removal of none is no removal of the one followed.
    ShipManager::Instance().OnRemoveShip(nullptr);
    marker.ForceUpdate();
    EXPECT_EQ(At(marker), Vector3(5, 6, 7));
}

}  // namespace
