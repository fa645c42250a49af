#include "framework/scripting/actions/journey_dialog_action.h"
#include "framework/scripting/trees/behaviour_tree.h"
#include "tests/support/world_test.h"

using namespace Kestrune::BT;

namespace {

class JourneyDialogTest : public WorldTest {
protected:
    JourneyDialogTest() {
        AddContent("Ids", "{asset: Identifier, entries: {ok: , harbour: , shop: }}");
        Spawn(R"(
            children:
              - {name: button0, components: [ButtonHandler: {ButtonIdentifier: Ids/ok}]}
              - {name: harbour, components: [ButtonHandler: {ButtonIdentifier: Ids/harbour}]}
              - {name: shop, components: [ButtonHandler: {ButtonIdentifier: Ids/shop}]}
        )");
        // Whatever the node passes on reaches this one, which has no priority.
        ButtonHandler::OnButtonClick->Add(this, [this](std::string_view name, ButtonHandler&) {
            m_passedOn += Format("{0} ", name);
            return true;
        });
        // An outer filter that lets every button work, so that a page popped once too often shows.
        ButtonHandler::PushButtonFilters({});
    }

    /// A tree whose root runs `nodes`, among them a dialog node of `pages` pages that each let ok and harbour work.
    BehaviourTree& Plant(int pages, std::string_view nodes = "JourneyDialogAction", std::string_view runner = "") {
        std::string data;
        for (int i = 0; i < pages; ++i) data += "{m_buttonIdentifiers: [Ids/ok, Ids/harbour]}, ";
        std::string children(nodes);
        children.replace(children.find("JourneyDialogAction"), 19,
                         Format("JourneyDialogAction: {{m_journeyData: [{0}]}}", data));
        return Spawn<BehaviourTree>(
            Format("{{BehaviourTree: {0}, children: [{{RootNode: , children: [{1}]}}]}}", runner, children));
    }

    /// Presses the button of that name, and gives what the dialog node let through to the handlers below it.
    std::string Press(std::string_view name) {
        Require(FindObjectNamed(name)).GetComponent<ButtonHandler>()->StateBehaviourButton(name);
        return std::exchange(m_passedOn, {});
    }

    static std::string Filter() {
        const auto& filter = ButtonHandler::ButtonFilter();
        if (!filter) return "none";
        std::string names;
        for (const Identifier* id : *filter) names += id->Name() + ' ';
        return names;
    }

private:
    std::string m_passedOn;
};

TEST_F(JourneyDialogTest, WorkingButtonsTurnThePagesAndOnlyTheDialogsOwnButtonIsKept) {
    BehaviourTree& tree = Plant(3);
    tree.Tick();
    EXPECT_EQ(tree.Root()->Result(), NodeResult::Running);
    EXPECT_EQ(Filter(), "ok harbour ");
    EXPECT_EQ(Press("shop"), "");
    EXPECT_EQ(Press("harbour"), "harbour ");
    EXPECT_EQ(Press("button0"), "");
    EXPECT_EQ(Press("button0"), "");
    tree.Tick();
    EXPECT_EQ(tree.Root()->Result(), NodeResult::Success);

    // A press after the last page neither hides a page nor reaches the node any more.
    EXPECT_EQ(Filter(), "");
    EXPECT_EQ(Press("button0"), "button0 ");
    EXPECT_EQ(Filter(), "");
}

TEST_F(JourneyDialogTest, APressOnTheLastPageEndsTheNodeAndLaterPressesChangeNothing) {
    BehaviourTree& tree = Plant(1);
    tree.Tick();
    EXPECT_EQ(Press("harbour"), "harbour ");
    EXPECT_EQ(Filter(), "");
    // Until the tree stops it, the node still hears clicks, which no longer turn anything.
    EXPECT_EQ(Press("harbour"), "harbour ");
    EXPECT_EQ(Press("button0"), "");
    EXPECT_EQ(Filter(), "");
    tree.Tick();
    EXPECT_EQ(tree.Root()->Result(), NodeResult::Success);
}

TEST_F(JourneyDialogTest, ANodeStoppedInMidPageTakesItsPageDownOnce) {
    // The wait ends the concurrency in each tick, which stops the dialog node with its first page up; the loop starts
    // it again.
    BehaviourTree& tree = Plant(
        2, "{ConcurrencyNode: , children: [JourneyDialogAction, WaitAction: {m_waitDuration: 0}]}", "{m_loop: true}");
    for (int tick = 0; tick < 2; ++tick) {
        tree.Tick();
        EXPECT_EQ(Filter(), "") << tick;
    }
    EXPECT_EQ(Press("button0"), "button0 ");
    EXPECT_EQ(Press("harbour"), "harbour ");
}

TEST_F(JourneyDialogTest, ANodeWithoutPagesSucceedsAtOnce) {
    BehaviourTree& tree = Plant(0);
    tree.Tick();
    EXPECT_EQ(tree.Root()->Result(), NodeResult::Success);
    EXPECT_EQ(Filter(), "");
    EXPECT_EQ(Press("button0"), "button0 ");
}

}  // namespace
