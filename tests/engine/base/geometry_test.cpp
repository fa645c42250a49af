/*
 * Checks rectangles, boxes and planes at their borders, where touching, facing away or running
 * parallel decides the answer.
 */
#include "engine/base/geometry.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(Rect, OwnsOnlyItsLeastEdges) {
    const Rect rect{1, 1, 2, 2};
    EXPECT_TRUE(rect.Contains({1, 1}));
    EXPECT_FALSE(rect.Contains({3, 2}));
    EXPECT_FALSE(rect.Overlaps({3, 1, 2, 2}));
    EXPECT_EQ(rect.Intersection({2, 0, 5, 2}), (Rect{2, 1, 1, 1}));
    EXPECT_EQ(rect.Intersection({9, 1, 2, 2}).Size(), Vector2());
}

TEST(Bounds, GrowsAndTransforms) {
    Bounds box = Bounds::FromSize({}, {2, 2, 2});
    box.Encapsulate(Vector3(0, 0, 5));
    EXPECT_EQ(box.ClosestPoint({-9, 0.5f, 9}), Vector3(-1, 0.5f, 5));
    EXPECT_TRUE(box.Intersects({{0, 0, 6}, {1, 1, 1}}));
    EXPECT_FALSE(box.Intersects({{0, 3, 0}, {1, 1, 1}}));

    // Scale doubles y, the turn sends z from -1..5 to x from -5..1, and the move adds 10, giving x
    // from 5 to 11.
    const Bounds turned = box.Transformed(Compose({10, 0, 0}, Euler(0, -90, 0), {1, 2, 1}));
    EXPECT_TRUE(Approximately(turned.Min(), {5, -2, -1}));
    EXPECT_TRUE(Approximately(turned.Max(), {11, 2, 1}));
}

TEST(Plane, IsHitOnlyByRaysThatApproachIt) {
    const Plane deck = Plane::Through({0, 2, 0}, {0, 7, 0});
    // The direction has length 5 and is normalized first: falling 3 at 0.6 per unit takes a
    // distance of 5.
    EXPECT_FLOAT_EQ(deck.Raycast({{0, 5, 0}, {4, -3, 0}}).value(), 5);
    EXPECT_EQ(deck.Raycast({{}, Axis::Up}), 2);
    EXPECT_FALSE(deck.Raycast({{}, Axis::Down}));
    EXPECT_FALSE(deck.Raycast({{}, Axis::Right}));
}

}  // namespace
}  // namespace Engine
