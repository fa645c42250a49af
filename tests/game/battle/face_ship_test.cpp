/*
 * Steps a small world holding a plain and an inverted FaceShip and compares their forward vectors,
 * first with only a camera and then with a player ship.
 */
#include "game/battle/face_ship.h"

#include "game/combat/ship_manager.h"
#include "tests/support/world_test.h"

namespace {

using FaceShipTest = WorldTest;

TEST_F(FaceShipTest, ItStaysUprightFacingThePlayersShipOrAwayFromTheCameraWithoutOne) {
    // The camera is pitched by 30, yet the expected directions have no height, so the pitch has to
    // be dropped.
    Spawn("{tag: MainCamera, position: [0, 10, -10], rotation: [30, 90, 0], components: [Camera]}");
    const Transform& plain = Spawn<FaceShip>("{position: [0, 0, 0], components: [FaceShip]}").GetTransform();
    const Transform& inverted =
        Spawn<FaceShip>("{position: [0, 0, 0], components: [FaceShip: {m_invert: true}]}").GetTransform();
    Step();
    // Without a ship both look along the camera's level axis, the inverted one the other way.
    EXPECT_THAT(plain.Forward(), IsWithin(0.01f, Vector3(-1, 0, 0)));
    EXPECT_THAT(inverted.Forward(), IsWithin(0.01f, Vector3(1, 0, 0)));

    Ship& ship = Spawn<Ship>("{position: [0, 30, 50], components: [Ship, Destructable]}");
    // The ship lies 30 up and 50 ahead; levelled, that offset gives (0, 0, 1).
    ShipManager::Instance().SetPlayerShip(&ship);
    Step();
    EXPECT_THAT(plain.Forward(), IsWithin(0.01f, Vector3(0, 0, 1)));
    EXPECT_THAT(inverted.Forward(), IsWithin(0.01f, Vector3(0, 0, -1)));
}

}  // namespace
