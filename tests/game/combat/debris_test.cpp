/*
 * Drops a plank into the sea and lets a spawner throw pieces, checking both against simulated
 * time. The plank's Destructable drives the wreckage: destruction freezes the body and hides the
 * model, and a reset sets it afloat again. The spawner's pieces come from the prefabs listed in
 * the DebriManager.
 */
#include "game/combat/damage/debris.h"

#include "engine/physics/physics.h"
#include "game/combat/destructable.h"
#include "tests/support/world_test.h"

namespace {

class DebrisTest : public WorldTest {
protected:
    DebrisTest() {
        MountGameContent();
        AddContent("Test/Plank", R"(
            name: plank
            components: [Rigidbody, SphereCollider, Buoyancy, Destructable, Debri: {m_model: $model}]
            children: [{name: model}]
        )");
    }
};

TEST_F(DebrisTest, WreckageFloatsVanishesWhenShotAndFloatsAgainAfterAReset) {
    auto& plank = Spawn<Debri>("{template: Test/Plank, position: [0, 3, 0]}");
    Step();
    // Covers the fall from height 3 and the bobbing after it, so that the height read next is a
    // settled one.
    StepSeconds(6);
    const float floating = plank.GetTransform().Position().y;
    EXPECT_NEAR(floating, 0.1f, 0.05f) << "at its float height";
    EXPECT_LT(std::abs(Require(plank.cachedRigidbody().Get()).Velocity().y), 0.5f);

    auto& destructable = Require(plank.GetComponent<Destructable>());
    GameObject& model = plank.GetTransform().Child(0).GetGameObject();
    destructable.TestDestruct();
    EXPECT_TRUE(plank.cachedRigidbody()->IsKinematic());
    EXPECT_FALSE(model.ActiveSelf());
    EXPECT_FALSE(Require(plank.GetComponent<Buoyancy>()).Enabled());
    destructable.Reset();
    EXPECT_FALSE(plank.cachedRigidbody()->IsKinematic());
    EXPECT_TRUE(model.ActiveSelf());
    StepSeconds(3);
    EXPECT_NEAR(plank.GetTransform().Position().y, 0.1f, 0.05f) << "still afloat";
}

TEST_F(DebrisTest, ASpawnerThrowsAPieceAtOnceAndThenAtItsIntervals) {
    Spawn("components: [DebriManager: {m_sourcePrefabs: [{m_prefab: Test/Plank}]}]");
    Spawn("{position: [0, 5, 0], components: [DebriSpawner: {m_minDelay: 1, m_maxDelay: 1.5, m_throwStrength: 20}]}");
    Step(2);
    std::vector<Debri*> thrown = FindObjectsOfType<Debri>();
    ASSERT_EQ(thrown.size(), 1u);
    const Vector3 velocity = Require(thrown[0]->cachedRigidbody().Get()).Velocity();
    EXPECT_NEAR(Length(velocity), 20, 0.5f);
    // Rising at over 0.9 of the sideways speed means an angle above about 42 degrees.
    EXPECT_GT(velocity.y, std::abs(velocity.x) * 0.9f) << "thrown upward, to one side";
    EXPECT_NEAR(velocity.z, 0, 1e-3f);
    // 0.9 s is short of the minimum delay of 1. A further 0.7 makes 1.6, past the maximum of 1.5
    // but before 2, the earliest time for a third piece.
    StepSeconds(0.9f);
    EXPECT_EQ(FindObjectsOfType<Debri>().size(), 1u);
    StepSeconds(0.7f);
    EXPECT_EQ(FindObjectsOfType<Debri>().size(), 2u);
}

}  // namespace
