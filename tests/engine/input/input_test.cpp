/*
 * Feeds in presses, keys, focus changes and window events, steps the world, and checks what a
 * frame then reads from Input. Events wait until a step takes them, so several can be fed at once
 * before Step() shows their effect. WindowInput stands in front of the same state and turns
 * fingers, mouse and wheel into it.
 */
#include "engine/input/input.h"

#include "engine/host/window_input.h"
#include "tests/support/world_test.h"

namespace {

using Kind = WindowEvent::Kind;
using InputTest = WorldTest;

std::string PointerEdges() {
    return Format("{0}{1}{2}", Input::PointerPressed() ? "P" : "", Input::PointerHeld() ? "H" : "",
                  Input::PointerReleased() ? "R" : "");
}

TEST_F(InputTest, ClicksThatArriveTogetherAreSpreadOverFramesEachAtItsOwnPlace) {
    for (const float x : {10, 20}) {
        InputFeed::Press({x, 0});
        InputFeed::Release();
    }
    std::vector<std::string> frames;
    for (int frame = 0; frame < 5; ++frame) {
        Step();
        frames.push_back(PointerEdges() + ToText(Input::PointerPosition().x));
        EXPECT_EQ(Input::DragDelta(), Vector2());
    }
    // Four events were waiting, and each press or release gets a frame to itself, or a quick click
    // would be lost. The jump from 10 to 20 falls between two clicks and so is no drag.
    EXPECT_THAT(frames, testing::ElementsAre("PH10", "R10", "PH20", "R20", "20"));
}

TEST_F(InputTest, AKeyThatIsTappedWithinAFrameIsSeenOnce) {
    InputFeed::PressKey(Key::Escape);
    InputFeed::ReleaseKey(Key::Escape);
    Step();
    EXPECT_TRUE(Input::KeyPressed(Key::Escape) && Input::KeyHeld(Key::Escape));
    Step();
    EXPECT_FALSE(Input::KeyPressed(Key::Escape) || Input::KeyHeld(Key::Escape));
}

TEST_F(InputTest, LosingFocusLetsGoOfEverythingAndIsRaisedOnce) {
    std::vector<bool> changes;
    Input::OnFocusChanged().Add(this, [&](bool focused) { changes.push_back(focused); });
    InputFeed::Press({});
    InputFeed::PressKey(Key::Escape);
    Step(2);
    for (const bool focused : {false, false, true}) InputFeed::SetFocus(focused);
    // Focus is back by the time of this step, yet the loss in between still releases the pointer
    // and the key.
    Step();
    EXPECT_EQ(PointerEdges(), "R");
    EXPECT_FALSE(Input::KeyHeld(Key::Escape));
    Step();
    EXPECT_THAT(changes, testing::ElementsAre(false, true));
}

TEST_F(InputTest, APressIntoTheWindowGivesItFocusThatNobodyReported) {
    WindowInput window;
    window.Feed({Kind::FocusLost});
    Step();
    window.Feed({Kind::PointerDown, {5, 6}});
    Step();
    EXPECT_TRUE(Input::HasFocus() && RawInput::HasFocus());
    EXPECT_EQ(PointerEdges(), "PH");
}

TEST_F(InputTest, TheFirstFingerDragsAndASecondPinches) {
    WindowInput window;
    window.Feed({Kind::PointerDown, {100, 0}, 7, 0.5f});
    window.Feed({Kind::PointerMove, {110, 0}, 7, 0.5f});
    Step(2);
    EXPECT_EQ(Input::DragDelta(), Vector2(10, 0));
    EXPECT_EQ(Input::Pressure(), 2);

    window.Feed({Kind::PointerDown, {300, 0}, 8});
    window.Feed({Kind::PointerMove, {130, 0}, 7});
    window.Feed({Kind::PointerMove, {270, 0}, 8});
    Step();
    EXPECT_EQ(Input::TouchCount(), 2);
    // The gap between the fingers went from 300 - 110 = 190 to 270 - 130 = 140, so closing fingers
    // give a positive 50.
    EXPECT_EQ(Input::PinchDelta(), 50);
    EXPECT_EQ(Input::DragDelta(), Vector2());

    window.Feed({Kind::PointerUp, {130, 0}, 7});
    window.Feed({Kind::PointerMove, {500, 0}, 8});
    Step(2);
    EXPECT_EQ(PointerEdges(), "");
    EXPECT_EQ(Input::TouchCount(), 1);
    // The finger that is left does not take over: the pointer stays where the first one was
    // lifted, not at 500.
    EXPECT_EQ(Input::PointerPosition(), Vector2(130, 0));
}

TEST_F(InputTest, TheMouseIsAFingerWithoutPressureAndItsWheelPinches) {
    WindowInput window;
    window.Feed({.kind = Kind::Wheel, .wheel = -1});
    window.Feed({Kind::PointerDown, {5, 6}});
    Step();
    // Turning the wheel by -1 has the sign of closing fingers, and it lasts for one step.
    EXPECT_GT(Input::PinchDelta(), 0);
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::Pressure(), std::nullopt);
    Step();
    EXPECT_EQ(Input::PinchDelta(), 0);
}

}  // namespace
