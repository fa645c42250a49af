/*
 * Checks the small displays that watch other parts of the game: a frame rate text, scroll arrows
 * beside a list, and a listing of a state machine's active states. Each test changes what is
 * watched, steps so that the display can follow, and reads what it shows. Hidden arrows and lines
 * are inactive objects, which the lookups here pass over, so an empty answer means that nothing is
 * on show.
 */
#include "framework/core/states/active_states.h"
#include "framework/core/tools/fps_script.h"
#include "framework/core/tools/scroll_arrows.h"
#include "framework/core/tools/state_machine_watch.h"
#include "tests/framework/core/graph_fixture.h"

namespace {

using testing::ElementsAre;
using DisplaysTest = GraphTest;

TEST_F(DisplaysTest, TheFrameRateShowsAfterHalfASecondAndIgnoresAPause) {
    const auto& text = Spawn<Text>("components: [RectTransform, Text, FPSScript: {m_textMesh: .}]");
    // Twelve frames of 0.04 make 0.48 seconds, just short of the half second.
    Step(12, 0.04f);
    EXPECT_EQ(text.GetText(), "");
    Time::SetScale(0);
    Step(2);
    Time::SetScale(1);
    Step(1, 0.04f);
    // 13 frames in 0.52 seconds are 25 a second. The two paused frames count neither as frames nor
    // as time.
    EXPECT_EQ(text.GetText(), "Fps 25.0");
}

TEST_F(DisplaysTest, ArrowsPointToWhereAViewCanStillGo) {
    auto& view = Spawn<ScrollRect>(R"(
        components:
          - RectTransform: {size: 200}
          - ScrollRect: {content: ./content, horizontal: true}
          - ScrollArrows: {m_leftArrow: ./left, m_rightArrow: ./right, m_upArrow: ./up}
        children: [{name: content, components: [RectTransform: {size: [1000, 200]}]}, name: left, name: right, name: up]
    )");
    // Moves the view, lets the arrows follow for a frame, and joins the names of those that are
    // on.
    const auto shownAt = [&](float position) {
        view.SetHorizontalPosition(position);
        Step();
        std::string shown;
        for (const char* name : {"left", "right", "up"}) shown += FindObjectNamed(name) ? name : "";
        return shown;
    };
    // At 0.05 the view is near enough to its left end for that arrow to be off. The up arrow stays
    // off throughout, as this view scrolls sideways only.
    EXPECT_EQ(shownAt(0.05f), "right");
    EXPECT_EQ(shownAt(0.5f), "leftright");
    EXPECT_EQ(shownAt(0.95f), "left");
    view.SetEnabled(false);
    // A disabled view cannot be scrolled, so it has no way to point to even from the middle.
    EXPECT_EQ(shownAt(0.5f), "");
}

TEST_F(DisplaysTest, ArrowsStayHiddenWhileTheContentFitsItsView) {
    auto& view = Spawn<ScrollRect>(R"(
        components:
          - RectTransform: {size: 200}
          - ScrollRect: {content: ./content, horizontal: true}
          - ScrollArrows: {m_leftArrow: ./left, m_rightArrow: ./right}
        children: [{name: content, components: [RectTransform: {size: [150, 200]}]}, name: left, name: right]
    )");
    const auto shownAt = [&](float position) {
        view.SetHorizontalPosition(position);
        Step();
        return std::string(FindObjectNamed("left") ? "left" : "") + (FindObjectNamed("right") ? "right" : "");
    };
    // The content is 50 narrower than the view, so no position may bring up an arrow, whatever the
    // view is asked for.
    for (const float position : {0.f, 0.5f, 1.f}) EXPECT_EQ(shownAt(position), "") << position;
    // Grown past the view, the same list has somewhere to go.
    view.Content()->SetSize({400, 200});
    EXPECT_EQ(shownAt(0.f), "right");
}

TEST_F(DisplaysTest, AnArrowScrollsByMostOfAViewAndStopsAtTheEnd) {
    auto& view = Spawn<ScrollRect>(R"(
        components:
          - RectTransform: {size: 200}
          - ScrollRect: {content: ./content, horizontal: true}
          - ScrollArrows: {}
        children: [{name: content, components: [RectTransform: {size: [1000, 200]}]}]
    )");
    // The component has no arrows assigned here; scrolling must work without them.
    auto& arrows = Require(view.GetComponent<ScrollArrows>());
    Step();
    view.SetHorizontalPosition(0);
    // 800 hidden: a step of 160, four fifths of the 200 in view.
    arrows.ScrollOn();
    EXPECT_NEAR(view.HorizontalPosition(), 0.2f, 1e-4);
    // Nine more steps of 0.2 would lead to 2, so the position has to be held at 1.
    for (int i = 0; i < 9; ++i) arrows.ScrollOn();
    EXPECT_FLOAT_EQ(view.HorizontalPosition(), 1) << "no further than the right end";
    arrows.ScrollBack();
    EXPECT_NEAR(view.HorizontalPosition(), 0.8f, 1e-4);

    // A view that fits its content stays where it lies.
    view.Content()->SetSize({150, 200});
    Step();
    const float fitting = view.HorizontalPosition();
    arrows.ScrollOn();
    // The position is compared with what it was before and not with a fixed number, since all that
    // counts is that the call leaves it alone.
    EXPECT_FLOAT_EQ(view.HorizontalPosition(), fitting);
}

TEST_F(DisplaysTest, TheWatchAndTheListingFollowTheActiveStates) {
    // State b is marked slow, so it is still loading when the listing is read, while a is already
    // running.
    const StateMachine& machine =
        Run(R"(
        states: {a: Spy, b: {state: Spy, data: {slow: true}}}
        links: [in -> a + b]
    )",
            "children: [{name: watch, components: [StateMachineWatch: {m_machine: .., "
            "m_text: ./line}], children: [{name: line, components: [RectTransform, Text]}]}]");
    const auto lines = [&] {
        Step();
        std::vector<std::string> shown;
        for (const Text* text : machine.GetComponentsInChildren<Text>()) shown.push_back(text->GetText());
        return shown;
    };
    // The watch's object is off to begin with, so its text is not found.
    EXPECT_THAT(lines(), ElementsAre());
    machine.GetTransform().Find("watch")->GetGameObject().SetActive(true);
    // One text line appears for each state, made from the single line in the content and indented
    // by depth.
    EXPECT_THAT(lines(), ElementsAre("root0Ref", "    a", "    b"));
    // The listing puts the machine's path first, which moves its other lines no deeper than the
    // watch has b and a, and adds each state's type and whether it is loading.
    EXPECT_THAT(ActiveStates::Listing(),
                ElementsAre(machine.Path(), "  root0Ref", "    a [Spy]", "    b [Spy] (loading)"));

    NodeAt("a").RequestExit("exit");
    EXPECT_THAT(lines(), ElementsAre("root0Ref", "    b"));
    // State b is a Spy too and still listed, but a state that is loading does not count as active.
    EXPECT_FALSE(ActiveStates::Includes(TypeOf<Spy>()));
}

}  // namespace
