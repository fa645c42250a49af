/*
 * Tests the physics helpers on spawned bodies: scaling the masses of a whole hierarchy, picking a
 * random point in a box, and looking up a body through CachedBehaviour.
 */
#include "engine/physics/physics.h"
#include "framework/core/cached_behaviour.h"
#include "framework/core/extension_methods.h"
#include "tests/support/world_test.h"

namespace {

using PhysicsExtensionsTest = WorldTest;

TEST_F(PhysicsExtensionsTest, MassesAreScaledIntoARange) {
    GameObject& wreck = Spawn(R"(
        components: [Rigidbody: {mass: 20}]
        children: [{active: false, components: [Rigidbody: {mass: 1}]}]
    )");
    // The inactive child counts too: 20 + 1.
    EXPECT_EQ(ExtensionMethods::TotalMass(wreck), 21);
    ExtensionMethods::ScaleMass(wreck, 10, 1, 5, Curve::Linear(0, 0, 1, 3), Curve::Constant(0.25f));
    // The bodies end at 5 and 1, the two ends of the allowed range, which makes the total 6.
    EXPECT_EQ(ExtensionMethods::MaxMass(wreck), 5);
    EXPECT_EQ(ExtensionMethods::TotalMass(wreck), 6);
    EXPECT_EQ(wreck.GetComponent<Rigidbody>()->Drag(), 1);
    EXPECT_EQ(wreck.GetComponent<Rigidbody>()->AngularDrag(), 0.25f);
}

TEST_F(PhysicsExtensionsTest, ARandomPointLiesInTheTurnedBox) {
    const auto& box = Spawn<BoxCollider>(R"(
        position: [10, 0, 0]
        rotation: [0, 90, 0]
        components: [BoxCollider: {center: [0, 5, 0], size: [8, 1, 1]}]
    )");
    // The quarter turn about Y lays the box's length of 8 along Z, and its centre is at (10, 0, 0)
    // + (0, 5, 0). The extra 0.01 allows for rounding.
    const Bounds expected = Bounds::FromSize({10, 5, 0}, {1.01f, 1.01f, 8.01f});
    for (int i = 0; i < 50; ++i) EXPECT_TRUE(expected.Contains(ExtensionMethods::Random(box)));
}

TEST_F(PhysicsExtensionsTest, ABodyThatIsAddedLaterIsFound) {
    auto& behaviour = Spawn<CachedBehaviour>("components: [CachedBehaviour]");
    // A lookup that finds nothing must not be cached, or the body added next would be missed.
    EXPECT_FALSE(behaviour.cachedRigidbody());
    const Rigidbody& body = behaviour.GetGameObject().AddComponent<Rigidbody>();
    EXPECT_EQ(behaviour.cachedRigidbody(), &body);
}

}  // namespace
