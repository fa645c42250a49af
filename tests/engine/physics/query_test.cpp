/*
 * Casts rays and spheres at colliders, and overlaps them with a sphere, then compares the results
 * with points known from geometry. In the table of shapes a radius of 0 makes the cast a ray, and
 * each object is destroyed before the next, so a cast meets one at a time. Queries see the
 * colliders as they stand at the call, without a step in between.
 */
#include "tests/engine/physics/physics_test.h"

namespace {

using QueryTest = PhysicsTest;

TEST_F(QueryTest, RaysAndSpheresFindTheTruePointOnEveryShape) {
    struct Case {
        std::string object;
        float radius;
        Vector3 point;
        // How far the centre of the sphere travels, which is less than the way to the point unless
        // the radius is 0.
        float distance;
    };
    // The third box has its edge at x = 0.3, z = 9.5. A sphere of 0.5 touches it when its centre
    // is sqrt(0.25 - 0.09) = 0.4 before that, at 9.1. The sphere collider takes the largest of its
    // scales: a radius of 5, passed 3 off its centre, is met at 10 - 4 = 6.
    const Case cases[] = {
        {"position: [0, 0, 10], components: [BoxCollider: {size: [900, 900, 2]}]", 0, {0, 0, 9}, 9},
        {"position: [0, 0, 10], scale: [1, 1, -4], components: [BoxCollider]", 0.5f, {0, 0, 8}, 7.5f},
        {"position: [0.8, 0, 10], components: [BoxCollider: {trigger: true}]", 0.5f, {0.3f, 0, 9.5f}, 9.1f},
        {"position: [1, 0, 10], rotation: [0, 45, 0], components: [BoxCollider: {size: 4}]", 0, {0, 0, 8.172f}, 8.172f},
        {"position: [3, 0, 10], scale: [1, 5, 1], components: [SphereCollider: {radius: 1}]", 0, {0, 0, 6}, 6},
        {"position: [0, 0, 10], components: [CapsuleCollider: {along: Z, height: 6}]", 0, {0, 0, 7}, 7},
        {"position: [0, 0, 10], components: [ConvexCollider: {points: [[-2, -2, 0], [2, -2, 0], [0, 2, 0], [0, 0, "
         "3]]}]",
         1,
         {0, 0, 10},
         9},
        {"position: [0, 0, 10], scale: 4, components: [ConvexCollider: {mesh: {shape: Box}}]", 0, {0, 0, 8}, 8},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.object);
        GameObject& object = Spawn("{" + each.object + "}");
        const auto hits = Physics::SphereCastAll({{}, Axis::Forward}, each.radius, Infinity);
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_THAT(hits[0].point, IsWithin(0.02f, each.point));
        EXPECT_NEAR(hits[0].distance, each.distance, 0.02f);
        // A cast that ends 0.1 before the hit must find nothing.
        EXPECT_TRUE(Physics::SphereCastAll({{}, Axis::Forward}, each.radius, each.distance - 0.1f).empty());
        EXPECT_TRUE(Physics::SphereCastAll({{}, Axis::Back}, each.radius, 100).empty());
        DestroyNow(&object);
    }
}

TEST_F(QueryTest, SlantingRaysAgreeWithGeometryFarFromTheOrigin) {
    const Vector3 center(800, 0, -600), extents(4, 3, 14);
    auto& hull = Spawn<Collider>("{rotation: [5, 30, 10], components: [BoxCollider: {size: [8, 6, 28]}]}");
    hull.GetTransform().SetPosition(center);
    for (int i = 0; i < 500; ++i) {
        // Scaling by 0.9 keeps the target inside the box, so a ray from 300 units away is bound to
        // hit.
        const Vector3 inside = hull.GetTransform().TransformPoint(Random().InsideUnitSphere() * extents * 0.9f);
        const Vector3 from = center + Random().OnUnitSphere() * 300.0f;
        const Ray ray(from, inside - from);
        const auto hit = hull.Raycast(ray, 1000);
        ASSERT_TRUE(hit);
        // In the box's own space a point on its surface has one coordinate as large as the extent
        // and none larger, so the greatest difference is 0.
        const Vector3 beyond = glm::abs(hull.GetTransform().InverseTransformPoint(hit->point)) - extents;
        ASSERT_NEAR(std::max({beyond.x, beyond.y, beyond.z}), 0, 0.02f);
        ASSERT_THAT(hit->point, IsWithin(0.02f, ray.PointAt(hit->distance)));
    }
}

TEST_F(QueryTest, HitsComeNearestFirstFromWhereThingsAreNowAndNotFromInside) {
    // The ray starts inside this sphere, which must not turn up among the hits.
    Spawn("components: [SphereCollider: {radius: 400}]");
    auto& far = Spawn<Collider>("{position: [0, 0, 20], components: [BoxCollider]}");
    auto& near = Spawn<Collider>("{position: [50, 0, 10], components: [BoxCollider]}");
    FixedSteps(1);
    // Moved after the last step, so the hit has to come from the transform as it is now.
    near.GetTransform().SetPosition({0, 0, 10});
    const Ray ahead({}, Axis::Forward);
    const auto hits = Physics::RaycastAll(ahead, 1000);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider, &near);
    EXPECT_EQ(hits[1].collider, &far);
    EXPECT_THAT(hits[0].normal, IsWithin(1e-3f, Axis::Back));

    far.GetGameObject().SetLayer(3);
    EXPECT_EQ(Physics::Raycast(ahead, 1000, LayerMask::Of(3))->collider, &far);
    far.SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(ahead, 1000, LayerMask::Of(3)));
    EXPECT_FALSE(Physics::Raycast({{}, {}}, 1000));
}

TEST_F(QueryTest, ARayComingBackFindsTheFarSideOfOneGreatSphere) {
    auto& sphere = Spawn<Collider>("{position: [0, 5, 0], components: [SphereCollider: {radius: 400}]}");
    const Ray tap({1, 7, 0}, {1, -0.1f, 2});
    // A ray from within would find nothing. Cast back from 1200 units out, well past the radius of
    // 400, it finds where the tap leaves the sphere.
    const auto hit = sphere.Raycast({tap.PointAt(1200), -tap.direction}, 1200);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(Distance(hit->point, Vector3(0, 5, 0)), 400, 0.01f);
    EXPECT_LT(Angle(hit->point - tap.origin, tap.direction), 0.01f);
}

TEST_F(QueryTest, ASphereOverlapsShapesAndNotTheirBounds) {
    auto& around = Spawn<Collider>("components: [BoxCollider: {size: 100, trigger: true}]");
    auto& touched = Spawn<Collider>("{position: [5.4, 0, 0], components: [BoxCollider]}");
    // Its bounds begin at (2, 2), within reach of 5, but its surface is sqrt(128) - 6 = 5.3 away.
    Spawn("{position: [8, 8, 0], components: [SphereCollider: {radius: 6}]}");
    EXPECT_THAT(Physics::OverlapSphere({}, 5), testing::ElementsAre(&around, &touched));
    EXPECT_THAT(touched.WorldBounds().Min(), IsWithin(1e-4f, Vector3(4.9f, -0.5f, -0.5f)));
}

}  // namespace
