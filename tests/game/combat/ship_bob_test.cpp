/*
 * Checks the pose that ship bobbing gives a node, first from one settings object and then from two
 * blended by the ship's speed. Settings turn a phase into a pitch and a local position and move
 * the phase on by the frame time. The component takes its speed from the ship, or directly from
 * the test, and poses its node on the next step.
 */
#include "game/combat/ships/ship_bob.h"

#include "game/combat/ship.h"
#include "tests/support/world_test.h"

namespace {

class ShipBobTest : public WorldTest {
protected:
    ShipBobTest() { MountGameContent(); }

    /// How far, in degrees, the node is from that pitch about its x axis.
    static float FromPitch(const Transform& node, float pitch) {
        // The angle is between whole rotations, so stray yaw or roll counts as an error too.
        return Angle(node.LocalRotation(), AngleAxis(pitch, Axis::Right));
    }
};

TEST_F(ShipBobTest, ASettingPitchesHalfAPhaseAheadOfItsHeaveAndAdvancesByTheFrameTime) {
    GameObject& node = Spawn("name: hull");
    Step();
    ShipBobSettings settings;  // the defaults: -5 to 1 degrees, (0, 0, 0.5) to (0, -1, -0.5), 3 s per phase
    struct Case {
        float t0;
        float pitch;
        Vector3 position;
    };
    // A full cycle is two phases, so t0 2 repeats t0 0. At 0 the heave is at its start while the
    // pitch is already midway, (-5 + 1) / 2 = -2; at 0.5 the pitch peaks at 1 with the heave
    // halfway.
    for (const Case& c : {Case{0, -2, {0, 0, 0.5f}}, Case{0.5f, 1, {0, -0.5f, 0}}, Case{1, -2, {0, -1, -0.5f}},
                          Case{1.5f, -5, {0, -0.5f, 0}}, Case{2, -2, {0, 0, 0.5f}}}) {
        settings.m_t0 = c.t0;
        settings.UpdateBob(node.GetTransform());
        EXPECT_LT(FromPitch(node.GetTransform(), c.pitch), 0.01f) << c.t0;
        EXPECT_THAT(node.GetTransform().LocalPosition(), IsWithin(1e-4f, c.position)) << c.t0;
        // The pose belongs to the phase before the call; only then does m_t0 grow, by the frame
        // time over the 3 s phase.
        EXPECT_NEAR(settings.m_t0 - c.t0, Time::DeltaTime() / 3, 1e-6f) << c.t0;
    }
    // With a frame time of 0 the check on the advance would pass without any movement.
    ASSERT_GT(Time::DeltaTime(), 0);
}

TEST_F(ShipBobTest, TheShipsSpeedBlendsTheShapeBetweenItsSlowAndFastSettingsWithoutJumpingThePhase) {
    // Each setting holds one pose, whatever the phase, so that the pose shows the blend alone.
    AddContent("Bob/Slow",
               "{asset: ShipBobSettings, m_shipSpeed: 2, m_minAngle: -5, m_maxAngle: -5, "
               "m_bobFrom: [0, 0, 1], m_bobTo: [0, 0, 1]}");
    AddContent("Bob/Fast",
               "{asset: ShipBobSettings, m_shipSpeed: 12, m_minAngle: 3, m_maxAngle: 3, "
               "m_bobFrom: [0, 2, 0], m_bobTo: [0, 2, 0]}");
    AddContent("Bob/HeaveSlow",
               "{asset: ShipBobSettings, m_shipSpeed: 2, m_minAngle: -5, m_maxAngle: -5, "
               "m_bobFrom: [0, 0, 1], m_bobTo: [0, -1, 1]}");
    AddContent("Bob/Heave",
               "{asset: ShipBobSettings, m_shipSpeed: 12, m_minAngle: 3, m_maxAngle: 3, "
               "m_bobFrom: [0, 0, 1], m_bobTo: [0, -1, 1]}");
    GameObject& root = Spawn(R"(
        name: ship
        components: [Ship]
        children:
          - {name: blend, components: [ShipBob: {m_slowBob: Bob/Slow, m_fastBob: Bob/Fast}]}
          - {name: heave, components: [ShipBob: {m_slowBob: Bob/HeaveSlow, m_fastBob: Bob/Heave}]}
    )");
    Step();
    Ship& ship = Require(root.GetComponent<Ship>());
    Transform& blend = Require(FindObjectNamed("blend")).GetTransform();
    auto& bob = Require(blend.GetGameObject().GetComponent<ShipBob>());
    struct Case {
        float speed;
        float pitch;
        Vector3 position;
    };
    // Speed 7 lies halfway from 2 to 12, so the pitch is -5 + 0.5 * 8 = -1 and the position (0, 1,
    // 0.5). Speeds 0 and 30 clamp to the nearer setting.
    for (const Case& c : {Case{0, -5, {0, 0, 1}}, Case{2, -5, {0, 0, 1}}, Case{7, -1, {0, 1, 0.5f}},
                          Case{12, 3, {0, 2, 0}}, Case{30, 3, {0, 2, 0}}}) {
        ship.Locomotion.CurrentSpeed = c.speed;
        // Execute hands the speed down to the bob, but the node takes its new pose only in the
        // step.
        ship.Execute();
        EXPECT_EQ(bob.Speed(), c.speed);
        Step();
        EXPECT_LT(FromPitch(blend, c.pitch), 0.01f) << c.speed;
        EXPECT_THAT(blend.LocalPosition(), IsWithin(1e-4f, c.position)) << c.speed;
    }

    // Between settings of the same heave a change of speed changes only the pitch; the heave runs on.
    Transform& heave = Require(FindObjectNamed("heave")).GetTransform();
    auto& heaveBob = Require(heave.GetGameObject().GetComponent<ShipBob>());
    heaveBob.SetSpeed(12);
    Step(20);
    float last = heave.LocalPosition().y;
    float moved = 0;
    for (int frame = 0; frame < 120; ++frame) {
        // Flips between both ends of the blend on each frame. The heave spans 1 unit, so a phase
        // that jumped with the speed could exceed the 0.05 limit.
        heaveBob.SetSpeed(frame % 2 ? 2 : 12);
        Step();
        const float y = heave.LocalPosition().y;
        EXPECT_LT(std::abs(y - last), 0.05f) << frame;
        moved = std::max(moved, std::abs(y - last));
        last = y;
    }
    // Keeps a node that stands still from passing the limit above.
    EXPECT_GT(moved, 0) << "it heaves";
}

}  // namespace
