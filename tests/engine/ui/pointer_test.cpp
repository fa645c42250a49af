/*
 * Drives buttons, lists, toggles and a slider with a simulated pointer and checks who receives it.
 * The fixture spawns a canvas, hangs a counter on its button and turns each press and release into
 * a yes or no through Clicks. Positions are screen pixels with y upwards, and most targets sit
 * about the middle, so one constant hits them. Clicks empties the counter, so every question
 * starts afresh.
 */
#include "engine/render/camera.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"
#include "tests/support/ui_test.h"

namespace {

constexpr Vector2 Middle{640, 360};

class PointerTest : public UiTest {
protected:
    void CountClicks(Button& button) {
        button.OnClick.Add(this, [this] { ++m_clicks; });
    }
    bool Clicks(const Vector2& from, const Vector2& to) {
        Drag(from, to);
        // Exactly one click counts as yes, so a click told twice fails like a click that never
        // came. The exchange resets the count in either case.
        return std::exchange(m_clicks, 0) == 1;
    }
    bool Clicks(const Vector2& at = Middle) { return Clicks(at, at); }

    Button& SpawnButton() {
        // The group also carries a text that lies over the same place, to show that a text neither
        // takes the pointer nor counts as UI beneath it.
        SpawnCanvas(R"(
          - name: group
            components: [CanvasGroup, Text: {text: A text takes no pointer}]
            children:
              - {name: button, components: [RectTransform: {size: 100}, Image, Button]}
        )");
        CountClicks(At<Button>("group/button"));
        return At<Button>("group/button");
    }

    /// A view of 200 onto a button of 1000.
    ScrollRect& SpawnList() {
        SpawnCanvas(R"(
          - name: view
            components: [RectTransform: {size: 200}, RectMask, ScrollRect: {content: ./content, vertical: true}]
            children:
              - {name: content, components: [RectTransform: {anchor: top_edge, size: [0, 1000]}, Image, Button]}
        )");
        CountClicks(At<Button>("view/content"));
        return At<ScrollRect>("view");
    }

    int m_clicks = 0;
};

TEST_F(PointerTest, AButtonClicksOnlyWhenPressedAndReleasedOnItAndNothingLocksIt) {
    Button& button = SpawnButton();
    Time::SetScale(0);
    EXPECT_TRUE(Clicks());
    // The button reaches 50 from the middle to each side, so a release 40 away is still on it, and
    // the paused clock does not matter.
    EXPECT_TRUE(Clicks(Middle, Middle + 40.0f));
    EXPECT_FALSE(Clicks(Middle, {0, 0}));
    EXPECT_FALSE(Clicks({0, 0}, Middle));

    button.SetInteractable(false);
    EXPECT_FALSE(Clicks());
    button.SetInteractable(true);

    At<CanvasGroup>("group").SetInteractable(false);
    EXPECT_FALSE(Clicks());
    // A group that is not interactable still stops the pointer; one that does not block raycasts,
    // below, lets it through. The first setting is restored in between, so that each is tested
    // alone.
    EXPECT_TRUE(UiEvents::IsPointerOverUi());
    At<CanvasGroup>("group").SetInteractable(true);
    At<CanvasGroup>("group").SetBlocksRaycasts(false);
    EXPECT_FALSE(Clicks());
    EXPECT_FALSE(UiEvents::IsPointerOverUi());
}

TEST_F(PointerTest, TheFrontmostCanvasTakesThePointer) {
    GameObject& cover = Spawn("components: [Canvas: {order: 1}, Image]");
    SpawnButton();
    EXPECT_FALSE(Clicks());
    // The raycast lists the covered button as well as the cover, though the click goes to the
    // frontmost alone. The group's text would make a third.
    EXPECT_EQ(UiEvents::Raycast(Middle).size(), 2u);
    cover.SetActive(false);
    EXPECT_TRUE(Clicks());
}

TEST_F(PointerTest, APressOnNothingClearsTheSelection) {
    Button& button = SpawnButton();
    Click(Middle);
    EXPECT_EQ(UiEvents::Selected(), &button);
    Click({10, 10});
    EXPECT_EQ(UiEvents::Selected(), nullptr);
    EXPECT_FALSE(UiEvents::IsPointerOverUi());
}

TEST_F(PointerTest, AButtonMayDestroyItsCanvasAndTheClickStillCountsAsOverTheUi) {
    Button& button = SpawnButton();
    // This runs while the click is still being handled, after the counter that was added first.
    // The button must not be used from here on.
    button.OnClick.Add(this, [&] { DestroyNow(&button.GetTransform().Root().GetGameObject()); });
    EXPECT_TRUE(Clicks());
    // Asked in the frame of the release, with the canvas already gone, the answer must still be
    // yes, so that game code does not take the same click for one on the world.
    EXPECT_TRUE(Input::PointerReleased() && UiEvents::IsPointerOverUi());
    EXPECT_FALSE(Clicks());
}

TEST_F(PointerTest, AWorldCanvasIsMetThroughTheCamera) {
    Spawn("{tag: MainCamera, components: [Camera: {}]}");
    CountClicks(Spawn<Button>(R"(
        position: [3, 0, 10]
        scale: 0.01
        components: [RectTransform: {size: 100}, Canvas: {in_world: true}, Image, Button]
    )"));
    // At scale 0.01 the button is one unit wide, from x 2.5 to 3.5. The middle of the screen
    // misses it, and the point at 3.4 is just inside its edge.
    EXPECT_FALSE(Clicks());
    EXPECT_TRUE(Clicks(Camera::Main()->WorldToScreenPoint({3.4f, 0, 10})));
}

TEST_F(PointerTest, ADraggedListFollowsGlidesOnAndDoesNotClick) {
    ScrollRect& list = SpawnList();
    Time::SetScale(0);
    EXPECT_FLOAT_EQ(list.VerticalPosition(), 1);
    // A press that strays by 5 pixels is still a click and not yet a drag.
    EXPECT_TRUE(Clicks(Middle, Middle + Vector2(0, 5)));
    // 150 below the middle the button goes on, but the view's mask ends at 100.
    EXPECT_FALSE(Clicks(Middle - Vector2(0, 150))) << "that part of the content is clipped";

    EXPECT_FALSE(Clicks(Middle, Middle + Vector2(0, 80)));
    // 800 of the 1000 are hidden, so a drag of 80 is a tenth of the way down from 1. The paused
    // clock does not hold it up.
    EXPECT_NEAR(list.VerticalPosition(), 0.9f, 0.01f);
    EXPECT_GT(list.Velocity().y, 200);
    StepSeconds(4);
    EXPECT_EQ(list.Velocity(), Vector2());
    // The glide after the release carries the list well beyond where the drag left it, and then
    // comes to a full stop.
    EXPECT_LT(list.VerticalPosition(), 0.75f);
}

TEST_F(PointerTest, AListSpringsBackFromItsEndTakesTheWheelAndStandsStillWhenDisabled) {
    ScrollRect& list = SpawnList();
    Drag(Middle, Middle - Vector2(0, 300));
    // Without resistance, 300 past the top would read 1 + 300/800 = 1.375. The end gives way, but
    // less than the pointer moves.
    EXPECT_THAT(list.VerticalPosition(), testing::AllOf(testing::Gt(1.05f), testing::Lt(1.25f)));
    StepSeconds(2);
    EXPECT_NEAR(list.VerticalPosition(), 1, 0.001f);

    InputFeed::Move(Middle);
    InputFeed::Pinch(4000);
    Step();
    // The wheel lands on the end within one step and does not overshoot as a drag does.
    EXPECT_NEAR(list.VerticalPosition(), 0, 0.001f);

    list.SetEnabled(false);
    list.SetVerticalPosition(0.5f);
    Drag(Middle, Middle + Vector2(0, 80));
    // Half of the hidden 800 lies above the view's top at 460, so the content spans -140 to 860.
    // Code can still place a disabled list, but the drag moves nothing.
    EXPECT_THAT(At("view/content").ScreenRect(), IsRect(540, -140, 200, 1000));
}

TEST_F(PointerTest, ContentShorterThanItsViewRestsWhereItWasPut) {
    ScrollRect& list = SpawnList();
    At("view/content").SetHeight(100);
    StepSeconds(1);
    EXPECT_THAT(At("view/content").ScreenRect(), IsRect(540, 360, 200, 100));
    list.SetVerticalPosition(0.5f);
    StepSeconds(1);
    // The content has 100 of room in the view, and half of it lowers the content by 50. A second
    // of steps passes to show that nothing pulls it back to the top.
    EXPECT_THAT(At("view/content").ScreenRect(), IsRect(540, 310, 200, 100));
    EXPECT_EQ(list.VerticalPosition(), 0.5f);
}

TEST_F(PointerTest, OneToggleOfAGroupIsOn) {
    SpawnCanvas(R"(
      - name: group
        components: [ToggleGroup]
        children:
          - {name: a, template: UI/Widgets/Toggle, with: {is_on: true, anchor: top}}
          - {name: b, template: UI/Widgets/Toggle}
    )");
    std::vector<bool> changes;
    At<Toggle>("group/b").OnChanged.Add(this, [&](bool on) { changes.push_back(on); });
    Click(Middle);
    Click(Middle);
    // The first click turns b on and a off. The second would leave the group with none on, so b
    // stays on and tells of no change.
    EXPECT_THAT(changes, testing::ElementsAre(true));
    EXPECT_FALSE(At("group/a/on").GetGameObject().ActiveSelf());
    EXPECT_TRUE(At("group/b/on").GetGameObject().ActiveSelf());
}

TEST_F(PointerTest, ASliderJumpsToAPressAndFollowsADragPastItsEnd) {
    SpawnCanvas("\n - {name: slider, template: UI/Widgets/Slider, with: {size: [232, 44]}}");
    Click({590, 360});
    // The knob's travel is 200 of the slider's 232, from 540 to 740, so 590 is a quarter of the
    // way.
    EXPECT_FLOAT_EQ(At<Slider>("slider").Value(), 0.25f);
    EXPECT_NEAR(At("slider/track/knob").ScreenRect().Center().x, 590, 0.01f);
    Drag({590, 360}, {1200, 100});
    // The drag ends far to the right and below the slider, which keeps hold of it and stops at its
    // greatest value.
    EXPECT_EQ(At<Slider>("slider").Value(), 1);
}

}  // namespace
