/*
 * Runs touch input and small visual effects through simulated frames and checks what ends up on
 * screen. The fixture puts a camera and a clickable crate in the world; tests feed it input or
 * spawn widgets of their own, step time, and read back transforms, tints or logged messages.
 * Nothing moves between steps, so a change made by a test is checked only after a step unless the
 * effect is meant to be immediate. The drag panel's arithmetic needs no world and is tested by
 * itself.
 */
#include "engine/device/screen.h"
#include "engine/input/input.h"
#include "framework/ui/effects/image_colors.h"
#include "framework/ui/effects/tweens.h"
#include "framework/ui/touch/button_widgets.h"
#include "framework/ui/touch/drag_panel.h"
#include "framework/ui/touch/frontend_input.h"
#include "framework/ui/widgets/camera_followers.h"
#include "framework/ui/widgets/timed_switches.h"
#include "tests/support/world_test.h"

namespace {

using namespace Kestrune;
using testing::ElementsAre;

// Starts each test with a camera that takes touches on all layers and a crate straight ahead of
// it, so that a press in the middle of the screen lands on the crate.
class Touch : public WorldTest {
protected:
    Touch() {
        Spawn("components: [Camera, FrontendInput: {m_cameras: [.], m_layerMask: all}]");
        crate = &Spawn(R"(
            name: crate
            position: [0, 0, 20]
            components: [BoxCollider: {size: 2}, ButtonScale, ButtonMessage])");
        // Lets one frame pass, so that a test begins with the camera and the crate already
        // running.
        Step();
    }
    /// Presses the middle of the screen, moves that far in ten frames, and lets go.
    void Touching(float pixels) {
        // Halving the real screen size keeps the press on the crate whatever the resolution.
        const Vector2 middle = Screen::Size() / 2.0f;
        InputFeed::Press(middle);
        Step();
        for (int frame = 1; frame <= 10; ++frame) {
            // Measured from the starting point and not from the last frame, so the steps add up to
            // exactly the distance asked for: 9 pixels pass through 0.9, 1.8 and so on to 9.
            InputFeed::Move(middle + Vector2(pixels * frame / 10, 0));
            Step();
        }
        InputFeed::Release();
        Step();
    }

    GameObject* crate;
};

TEST_F(Touch, AShortTouchClicksWhatItLandsOnAndALongerOneOnlyDrags) {
    // The two distances sit on either side of the limit: 9 pixels still click, 10 already count as
    // a drag.
    Touching(9);
    EXPECT_THAT(TakeInfos(), ElementsAre("crate clicked"));
    Touching(10);
    EXPECT_THAT(TakeInfos(), ElementsAre());
    // A drag must also leave nothing selected, or the next touch would start with a stale item.
    EXPECT_EQ(FrontendInput::Instance()->SelectedItem(), nullptr);
}

TEST_F(Touch, APressedButtonGrowsAndShrinksBackInItsOwnTime) {
    crate->SendMessage("OnPress", true);
    StepSeconds(0.05f);
    // Still on its way up after 0.05 seconds. The same time after the release brings it back to 1,
    // so shrinking takes no longer than growing did.
    EXPECT_NEAR(crate->GetTransform().LocalScale().x, 1.025f, 0.003f);
    crate->SendMessage("OnPress", false);
    StepSeconds(0.05f);
    EXPECT_NEAR(crate->GetTransform().LocalScale().x, 1, 0.003f);
}

TEST(DragPanels, KeepTheAreaCoveredOrStayInsideIt) {
    const std::tuple<float, float, float> cases[] = {
        // panel min, panel max, correction; the area runs from 0 to 100
        {-10, 50, 10},  {60, 120, -20}, {20, 80, 0},     // narrower: it stays inside
        {10, 210, -10}, {-150, 90, 10}, {-50, 150, 0}};  // wider: no gap at either edge
    // A panel from -10 to 50 is 60 wide and fits, so it moves by 10 until its left edge is at 0.
    // One from 10 to 210 is 200 wide and leaves a gap on the left, so it moves by -10.
    for (const auto& [min, max, correction] : cases) EXPECT_EQ(DragPanel::Limit(min, max, 0, 100), correction);

    float speed = 660;
    int steps = 0;
    // Ends only when the speed is exactly zero. A speed that swung back and forth around zero
    // would keep this loop running for ever.
    while (speed != 0) {
        speed = DragPanel::UpdateVelocity(speed, 1000 * DragPanel::TimeDelta);
        ++steps;
    }
    EXPECT_EQ(steps, 20);
}

TEST_F(Touch, ARotationSnapsToWholeSteps) {
    auto& snapped = Spawn<TweenRotate>("components: [TweenRotate: {m_type: Loop, m_interp: Linear, m_snap: 45}]");
    auto& smooth = Spawn<TweenRotate>("components: [TweenRotate: {m_type: Loop, m_interp: Linear}]");
    std::set<int> angles;
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        // Rounded because a rotation turned into Euler angles carries float error; the set then
        // keeps one entry for each angle seen.
        angles.insert(RoundToInt(EulerAngles(snapped.GetTransform().LocalRotation()).z));
    }
    for (const int angle : angles) EXPECT_EQ(angle % 45, 0) << angle;
    // A tween stuck at 0 would pass the check above, so at least six different angles must have
    // turned up.
    EXPECT_GE(angles.size(), 6u);
    // The unsnapped twin has run for the same frames and stands between steps, which shows that
    // the snapping and not the timing made the angles whole.
    EXPECT_NE(RoundToInt(EulerAngles(smooth.GetTransform().LocalRotation()).z) % 45, 0);
}

TEST_F(Touch, APositionTweenGoesUpAndBackAndStandsAtItsStartWhenItStops) {
    auto& tween = Spawn<TweenPosition>(R"(
        position: [5, 1, 0]
        components: [TweenPosition: {m_offset: [0, 20, 0], m_duration: 1}])");
    float highest = 0;
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        highest = std::max(highest, tween.GetTransform().LocalPosition().y);
        EXPECT_EQ(tween.GetTransform().LocalPosition().x, 5);
    }
    // The offset is added to the starting position: 1 + 20 = 21.
    EXPECT_NEAR(highest, 21, 0.1f);
    StepSeconds(0.5f);
    // Half a second past the top it must be on its way down and not resting there.
    EXPECT_LT(tween.GetTransform().LocalPosition().y, 20);
    tween.SetEnabled(false);
    // Checked without a step: disabling puts the object back at once.
    EXPECT_EQ(tween.GetTransform().LocalPosition(), Vector3(5, 1, 0));
}

TEST_F(Touch, TogglersShowEachObjectInTurnForItsTime) {
    auto& toggler = Spawn<AutoToggleUI>(R"(
        components: [AutoToggleUI: {m_objects: [./a, ./b, ./c]}]
        children: [{name: a}, {name: b}, {name: c}])");
    std::vector<int> shown;
    for (int second = 0; second < 12; ++second) {
        StepSeconds(1);
        // Notes an index only when it changes, so an object that stays for several seconds gives
        // one entry.
        if (shown.empty() || shown.back() != toggler.Index()) shown.push_back(toggler.Index());
        int active = 0;
        for (const Transform* child : toggler.GetTransform().Children()) active += child->GetGameObject().ActiveSelf();
        EXPECT_EQ(active, 1);
    }
    // Four entries mean that all three objects had their turn and the first came round again, as
    // in 0, 1, 2, 0.
    EXPECT_GE(shown.size(), 4u);
    for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_EQ(shown[i], (shown[i - 1] + 1) % 3);
}

TEST_F(Touch, AnIconDimsWithItsButtonAndKeepsItsOwnColour) {
    auto& button = Spawn<Button>(R"(
        components: [RectTransform, Image, Button: {normal_color: "#ffffff", disabled_color: "#80808080"}]
        children:
          - {name: icon, components: [RectTransform, Image: {color: "#ff8000"}, CopyButtonColor: {m_button: ..}]})");
    const Image& icon = Require(Require(button.GetTransform().Find("icon")).GetComponent<Image>());
    const auto tintAfterAFrame = [&](bool interactable) {
        // The button must change before the step, since the icon picks up the button's colour
        // during the frame.
        button.SetInteractable(interactable);
        Step();
        const Color tint = icon.Tint();
        return std::array{tint.r, tint.g, tint.b, tint.a};
    };
    using testing::FloatNear;
    const auto near = [](float r, float g, float b, float a) {
        return ElementsAre(FloatNear(r, 0.01f), FloatNear(g, 0.01f), FloatNear(b, 0.01f), FloatNear(a, 0.01f));
    };
    // The icon's green of 0x80 is 128/255, about 0.502, so the tolerance of 0.01 has to cover the
    // difference from 0.5.
    EXPECT_THAT(tintAfterAFrame(true), near(1, 0.5f, 0, 1));
    // Dimmed from its own colour, and not from the last frame's.
    EXPECT_THAT(tintAfterAFrame(false), near(0.5f, 0.25f, 0, 0.5f));
    // A second dimmed frame must give the same tint. Multiplying the tint already shown would
    // bring red down from 0.5 to 0.25.
    EXPECT_THAT(tintAfterAFrame(false), near(0.5f, 0.25f, 0, 0.5f));
    EXPECT_THAT(tintAfterAFrame(true), near(1, 0.5f, 0, 1));
}

TEST_F(Touch, AScalerKeepsAnElementBetweenItsLeastAndGreatestSizeOnScreen) {
    Spawn("{tag: MainCamera, components: [Camera: {fieldOfView: 60}]}");
    auto& scaler = Spawn<AutoScaler>(R"(
        components: [RectTransform: {size: [20, 10]}, AutoScaler: {m_mode: Height}])");
    const auto pixelsHigh = [&] {
        const float depth = scaler.GetTransform().Position().z;
        // The view is 2 * depth * tan(30°) units high, 30 being half the field of view. At depth
        // 40 that is about 46 units, so the unscaled element of 10 covers about 22% of the
        // screen's height.
        return 10 * scaler.GetTransform().LocalScale().y * Screen::Size().y / (depth * std::tan(30 * DegToRad) * 2);
    };
    // Far away the element is held at 100 pixels, close up at 200. The 0 is no size but marks the
    // depth where no limit applies.
    for (const auto& [depth, pixels] : {std::pair{5000.0f, 100.0f}, {1.0f, 200.0f}, {40.0f, 0.0f}}) {
        scaler.GetTransform().SetPosition({0, 0, depth});
        Step();
        if (pixels > 0) {
            EXPECT_NEAR(pixelsHigh(), pixels, 0.5f) << depth;
        } else {
            EXPECT_FLOAT_EQ(scaler.GetTransform().LocalScale().y, 1) << "between the limits it keeps its own scale";
        }
    }
}

TEST_F(Touch, ATrackerKeepsItsRectangleOverTheScreenPointOfWhatItTracks) {
    GameObject& scene = Spawn(R"(
        children:
          - {name: eye, tag: MainCamera, components: [Camera: {fieldOfView: 60}]}
          - {name: buoy, position: [4, -3, 30]}
          - name: overlay
            components: [Canvas]
            children:
              - name: whole
                components: [RectTransform: {anchor: fill}]
                children:
                  - name: pin
                    components:
                      - RectTransform: {anchor: center, size: 10}
                      - UITrackTransform: {ToTrack: $buoy, CanvasRect: ..})");
    const Camera& eye = Require(scene.GetTransform().Find("eye")->GetComponent<Camera>());
    Transform& buoy = Require(scene.GetTransform().Find("buoy"));
    const RectTransform& pin = Require(scene.GetTransform().Find("overlay/whole/pin")->GetComponent<RectTransform>());
    // The second place lies on the other side of both axes and at half the depth, so a pin that
    // kept its first position, or ignored depth, would miss it.
    for (const Vector3& place : {Vector3(4, -3, 30), Vector3(-6, 2, 15)}) {
        buoy.SetPosition(place);
        Step();
        EXPECT_THAT(pin.ScreenRect().Center(), IsWithin(0.01f, Vector2(eye.WorldToScreenPoint(place))))
            << ToText(place);
    }
}

}  // namespace
