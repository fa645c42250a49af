/*
 * Drives an immediate-mode button through simulated pointer input and compares drawn pixels.
 * FireButton asks for the button in each Update and notes the frames in which it reports a click,
 * so the tests can check both whether and when it fired.
 */
#include "engine/debug/developer_gui.h"

#include "engine/input/input.h"
#include "engine/reflection/reflect.h"
#include "tests/support/picture_test.h"

namespace {

/// One button, 100 x 30 pixels, 20 pixels in from the top left.
class FireButton final : public Component {
public:
    std::vector<int> clickedIn;  ///< The frames, counted from the first update.

private:
    REFLECTED(FireButton);
    void Update() override {
        // The call both draws the button and answers whether it was clicked, so a frame that skips
        // it shows no button. The frame is noted before the count rises, making the first update
        // 0.
        if (DeveloperGui::Button({20, 20, 100, 30}, "Fire")) clickedIn.push_back(m_frame);
        ++m_frame;
    }

    int m_frame = 0;
};

REFLECT(FireButton, Component) {}

// The pointer runs from the bottom left of the 200 x 100 screen.
const Vector2 OnButton{70, 65};
// The button spans x from 20 to 120 and, counted from the bottom, y from 50 to 80. This point
// misses on both axes, while OnButton lies inside.
const Vector2 OffButton{170, 20};

class DeveloperGuiTest : public PictureTest {
protected:
    FireButton& SpawnButton() {
        FireButton& button = Spawn<FireButton>("components: [FireButton]");
        Step(2);
        return button;
    }
};

TEST_F(DeveloperGuiTest, AButtonIsClickedOnceWhenThePointerIsPressedAndReleasedOnIt) {
    const struct {
        std::string_view name;
        std::vector<Vector2> path;  ///< Pressed at the first, moved through the rest, released at the last.
        bool clicked;
    } cases[] = {
        {"on it", {OnButton}, true},
        {"off it", {OffButton}, false},
        {"pressed off, released on", {OffButton, OnButton}, false},
        {"pressed on, released off", {OnButton, OffButton}, false},
        {"leaves and comes back", {OnButton, OffButton, OnButton}, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        Restart();
        Screen::SetSize(200, 100);
        FireButton& button = SpawnButton();
        InputFeed::Move(test.path.front());
        Step();
        InputFeed::Press(test.path.front());
        Step();
        for (std::size_t at = 1; at < test.path.size(); ++at) {
            InputFeed::Move(test.path[at]);
            Step();
        }
        // Pressing and moving must not count as a click before the release.
        EXPECT_THAT(button.clickedIn, testing::IsEmpty());
        InputFeed::Release();
        Step();
        // Two frames from SpawnButton, one for the move, one for the press and one for each
        // further point. With one point that makes 4, the index of the frame that sees the
        // release.
        const int released = 2 + 2 + static_cast<int>(test.path.size()) - 1;
        // The extra frames would reveal a click that is reported more than once.
        Step(5);
        EXPECT_EQ(button.clickedIn, test.clicked ? std::vector{released} : std::vector<int>{});
    }
}

TEST_F(DeveloperGuiTest, IsDrawnAboveTheOverlayAndLeavesNoTraceWhenNothingCallsIt) {
    Spawn("components: [Canvas: {order: 100}, Image: {color: '#FF0000'}]");
    Step();
    const Bitmap before = Draw();
    const int drawCalls = Statistics().drawCalls;
    ASSERT_THAT(PixelAt(70, 65), LooksLike(Color::Red));

    FireButton& button = SpawnButton();
    Draw();
    EXPECT_THAT(PixelAt(10, 50), LooksLike(Color::Red));
    EXPECT_THAT(PixelAt(150, 50), LooksLike(Color::Red));
    EXPECT_GT(std::abs(PixelAt(22, 78).b - PixelAt(22, 78).r), 0.1f) << "the button's edge shows its own colour";
    EXPECT_GT(Statistics().drawCalls, drawCalls);

    // With the caller gone, picture and draw calls must match those from before, so the GUI may
    // keep nothing from earlier frames.
    Destroy(&button);
    Step(2);
    EXPECT_TRUE(std::ranges::equal(Draw().Pixels(), before.Pixels()));
    EXPECT_EQ(Statistics().drawCalls, drawCalls);
}

}  // namespace
