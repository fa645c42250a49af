/*
 * Checks the camera's conversions between world, viewport and window pixels, how its view adapts
 * to the window's shape, which camera counts as the main one, and what rendering gives without
 * graphics. The window size is set through Screen, and the expected values follow from a 90 degree
 * view, whose half height equals the distance ahead.
 */
#include "engine/render/camera.h"

#include "engine/device/screen.h"
#include "tests/support/world_test.h"

namespace {

using CameraTest = WorldTest;

TEST_F(CameraTest, ConvertsBetweenWorldAndWindowPixels) {
    Screen::SetSize(200, 100);
    auto& camera =
        Spawn<Camera>("{position: [5, 0, 0], rotation: [0, 90, 0], scale: 3, components: [Camera: {fieldOfView: 90}]}");
    camera.SetTarget(&CreateAsset<RenderTexture>(20, 10));

    // Turned by 90 degrees, the camera looks along +x with -z to its right, so the point is 10
    // ahead, 10 right and 5 up. The view there reaches 20 across and 10 up, giving 0.5 both ways:
    // pixel 150 of 200 and 75 of 100. Neither the scale of 3 nor the target's 20 by 10 pixels may
    // enter into it.
    EXPECT_THAT(camera.WorldToScreenPoint({15, 5, -10}), IsWithin(0.01f, Vector3(150, 75, 10)));
    EXPECT_THAT(camera.WorldToScreenPoint({-5, 5, -10}), IsWithin(0.01f, Vector3(50, 25, -10)));
    EXPECT_THAT(camera.ScreenToWorldPoint({150, 75, 10}), IsWithin(0.01f, Vector3(15, 5, -10)));
    const Ray ray = camera.ScreenPointToRay({150, 75});
    EXPECT_THAT(ray.PointAt(Distance(ray.origin, Vector3(15, 5, -10))), IsWithin(0.01f, Vector3(15, 5, -10)));

    // The shift equals the point's offset to the right and up, which brings it to the middle of
    // the view.
    camera.SetViewShift({10, 5});
    EXPECT_THAT(camera.WorldToViewportPoint({15, 5, -10}), IsWithin(0.001f, Vector3(0.5f, 0.5f, 10)));
    const Vector4 clip = camera.Projection() * camera.WorldToView() * Vector4(15, 10, -20, 1);
    EXPECT_THAT(Vector2(clip) / clip.w, IsWithin(0.001f, Vector2(0.5f, 0.5f)));
}

TEST_F(CameraTest, ANarrowScreenShowsAsMuchAcrossAsTheWidestAspectKept) {
    auto& camera = Spawn<Camera>("components: [Camera: {fieldOfView: 90, widestAspectKept: 2}]");
    // At aspect 2 a point 10 ahead and 20 to the right is at the right edge, 10 up at the top.
    for (const auto& [width, height, top] : {std::tuple{400, 200, 1.0f}, {300, 300, 0.75f}, {100, 200, 0.625f}}) {
        // The half width at distance 10 stays 20. A square window is therefore 20 high as well,
        // and a point 10 up lands at 0.5 + 0.5 * 10 / 20 = 0.75.
        Screen::SetSize(width, height);
        SCOPED_TRACE(width);
        EXPECT_NEAR(camera.WorldToViewportPoint({20, 0, 10}).x, 1.0, 0.001);
        EXPECT_NEAR(camera.WorldToViewportPoint({0, 10, 10}).y, top, 0.001);
    }
    Screen::SetSize(800, 200);  // wider: the height is kept
    EXPECT_NEAR(camera.WorldToViewportPoint({0, 10, 10}).y, 1.0, 0.001);
    EXPECT_NEAR(camera.WorldToViewportPoint({20, 0, 10}).x, 0.75, 0.001);
}

TEST_F(CameraTest, TheMainOneIsTheLastEnabledWithTheTag) {
    auto& first = Spawn<Camera>("{tag: MainCamera, components: [Camera]}");
    auto& second = Spawn<Camera>("{tag: MainCamera, components: [Camera]}");
    // Enabled last but without the tag, so it must not be chosen.
    Spawn("components: [Camera]");
    EXPECT_EQ(Camera::Main(), &second);
    DestroyNow(&second.GetGameObject());
    EXPECT_EQ(Camera::Main(), &first);
}

TEST_F(CameraTest, WithoutGraphicsAPictureIsClearAndOfTheRightSize) {
    auto& camera = Spawn<Camera>("components: [Camera: {target: {width: 8, height: 4}}]");
    camera.Render();
    EXPECT_EQ(camera.Target()->Pixels().Width(), 8);
    EXPECT_EQ(camera.Target()->Pixels().At(7, 3), Pixel());
}

}  // namespace
