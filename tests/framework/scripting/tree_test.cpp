/*
 * Checks behaviour trees by having scripted leaf nodes write each call they receive into a shared
 * trace, which is then compared with an expected string. A short notation is expanded into content
 * and spawned as a tree; running it appends the root's result after each tick and empties the
 * trace. The tests cover composites and decorators, the root's start and stop events, resetting,
 * looping, and finally real actions timed against the world's clock.
 */
#include "engine/reflection/reflect.h"
#include "framework/scripting/trees/behaviour_tree.h"
#include "framework/scripting/trees/decorators.h"
#include "tests/support/world_test.h"

using namespace Kestrune::BT;

namespace {

// Shared by the cues and the test's listeners, so the order of entries shows how node calls and
// events interleave.
WorldLocal<std::vector<std::string>> trace;

/// Gives the results of its script, one letter a tick, and repeats the last. Traces +start, tick, -stop, (init, )close.
class Cue final : public ActionNode {
    REFLECTED(Cue);
    void Initialise() override { trace->push_back('(' + name()); }
    void CloseDown() override { trace->push_back(')' + name()); }
    void StartNode() override { trace->push_back('+' + name()); }
    void StopNode() override { trace->push_back('-' + name()); }
    void TickNode() override {
        trace->push_back(name());
        // A letter's position in "NSFRI" is the numeric value of the result, so the text must keep
        // the order of the NodeResult values. With the script RS, the ticks give R, S, S and so
        // on, as the index stops at the last letter. A script needs at least one letter.
        SetResult(NodeResult(std::string_view("NSFRI").find(m_script[std::min(m_ticks++, m_script.size() - 1)])));
    }

    std::string m_script;
    // Not reset when the node starts, so a repeated cue goes on in its script: FFS under a
    // repeater fails twice, then succeeds on the third start.
    std::size_t m_ticks = 0;
};
REFLECT(Cue, ActionNode) { FIELD_AS(m_script, "is"); }

class TreeTest : public WorldTest {
protected:
    /// In `nodes`, "a=RS" is a cue named a with that script.
    BehaviourTree& Plant(std::string nodes, std::string_view runner = "{}") {
        // Rewrites one cue per pass. In "a=RS " the '=' is at 1 and the script ends before 4, so
        // four characters from 0 are replaced. The inserted text holds no '=', so the search can
        // begin at the front again and the loop ends. Names are a single character.
        for (std::size_t at = nodes.find('='); at != nodes.npos; at = nodes.find('=')) {
            const std::size_t end = nodes.find_first_not_of("NSFRI", at + 1);
            nodes.replace(at - 1, end - at + 1,
                          Format("{{Cue: {{is: {0}}}, name: {1}}}", nodes.substr(at + 1, end - at - 1), nodes[at - 1]));
        }
        return Spawn<BehaviourTree>(
            Format("{{BehaviourTree: {0}, children: [{{RootNode: , children: [{1}]}}]}}", runner, nodes));
    }

    /// What each tick did, with the initial of the root's result after it.
    static std::string Run(BehaviourTree& tree, int ticks) {
        for (int i = 0; i < ticks; ++i) {
            tree.Tick();
            trace->push_back(Format("[{0}]", EnumName(tree.Root()->Result()).front()));
        }
        return Take();
    }
    // Leaves the trace empty, so what one run did cannot leak into the next expectation.
    static std::string Take() { return Join(std::exchange(*trace, {}), " "); }
};

TEST_F(TreeTest, CompositesStartTickAndStopTheirChildrenInOrder) {
    struct Case {
        std::string nodes;
        int ticks;
        std::string expected;
    };
    // Ignored and not-started results let a sequence go on within the same tick, and after a
    // failure the root's next tick moves on to the following child. A concurrency starts all
    // children before ticking the first. With AllSuccess they must succeed in the same tick: a=SRS
    // and b=RS give S/R, R/S and then S/S, so only the third tick ends it.
    const Case cases[] = {
        {"", 1, "[S]"},
        {"a=I, b=N, c=RS", 3, "+a a -a +b b -b +c c [R] c -c [S] [S]"},
        {"a=F, b=S", 2, "+a a -a [F] +b b -b [S]"},
        {"{SelectorNode: , children: [a=F, b=I, c=RS, d=S]}", 2, "+a a -a +b b -b +c c [R] c -c [S]"},
        {"SelectorNode", 1, "[F]"},
        {"{ConcurrencyNode: , children: [a=R, b=RS, c=R]}", 2, "+a +b +c a b c [R] a b -a -b -c [S]"},
        {"{ConcurrencyNode: , children: [a=RF, b=R]}", 2, "+a +b a b [R] a -a -b [F]"},
        {"{ConcurrencyNode: {m_successExit: AllSuccess}, children: [a=SRS, b=RS]}", 3,
         "+a +b a b [R] a b [R] a b -a -b [S]"},
        {"{ConcurrencyNode: {m_successExit: OneFail, m_failureExit: AllFail}, children: [a=SF, b=F]}", 2,
         "+a +b a b [R] a b -a -b [F]"},
        // Stopping does not reach through a composite.
        {"{ConcurrencyNode: , children: [{SequenceNode: , children: [a=R]}, b=RS]}", 2, "+b +a a b [R] a b -b [S]"},
        {"{InverterNode: , children: [a=RS]}", 2, "+a a [R] a -a [F]"},
        {"{InverterNode: , children: [a=IF]}", 2, "+a a -a [R] a -a [S]"},
        {"{RepeatorNode: , children: [a=FFS]}", 3, "+a a -a [R] +a a -a [R] +a a -a [S]"},
        {"{RepeatorNode: {m_maxRepeats: 2, m_repeatUntil: Ignore}, children: [a=I]}", 2, "+a a -a [R] +a a -a [S]"},
        {"RepeatorNode", 2, "[R] [R]"},
    };
    for (const Case& each : cases) EXPECT_EQ(Run(Plant(each.nodes + ' '), each.ticks), each.expected) << each.nodes;
}

TEST_F(TreeTest, TheRootHearsASequencesChildAfterTheCallAndAConcurrencysBefore) {
    BehaviourTree& tree =
        Plant("{ConcurrencyNode: , name: all, children: [a=R, {InverterNode: , name: not, children: [b=F]}]}, c=S ");
    RootNode& root = *tree.Root();
    // The depth is not plain nesting: the siblings a and not give 2 and 3, and c gives 2 beside
    // all's 1.
    root.OnStartNode.Add(
        this, [&](ILeafNode& node) { trace->push_back(Format("{0}@{1}", node.name(), root.GetDepth(node))); });
    root.OnStopNode.Add(
        this, [](ILeafNode& node, NodeResult result) { trace->push_back(Format("{0}:{1}", node.name(), result)); });
    // For c, a child of the root, "+c" comes before "c@2" and "-c" before its result. For a,
    // inside the concurrency, the event comes first both times. The inverter's child b raises no
    // event at all.
    EXPECT_EQ(Run(tree, 1),
              "all@1 a@2 +a not@3 a +b b -b a:Running -a not:Success all:Success +c c@2 c -c c:Success [S]");
    // A node that is not part of the tree has no depth.
    EXPECT_EQ(root.GetDepth(*TreeNode::Create<SelectorNode>()), -1);
}

TEST_F(TreeTest, ResetAndCloseDownReachEveryNodeStopNoneAndRewindTheTree) {
    BehaviourTree& tree = Plant("a=S, {SelectorNode: , children: [b=R, c=S]}, d=S ");
    tree.ResetTree();
    // The first four entries come from the reset, which also reaches c and d, nodes this tick
    // never gets to.
    EXPECT_EQ(Run(tree, 1), "(a (b (c (d +a a -a +b b [R]");
    EXPECT_TRUE(tree.HasUpdated());
    tree.CloseDown();
    // b was still running, yet no "-b" appears: closing down does not stop nodes. The next tick
    // begins at a again.
    EXPECT_EQ(Run(tree, 1), ")a )b )c )d +a a -a +b b [R]");

    DestroyNow(&tree.GetGameObject());
    // Destroying the tree with b in mid-run neither stops nor closes its nodes.
    EXPECT_EQ(Take(), "");
}

TEST_F(TreeTest, ALoopingTreeThatUpdatesItselfStartsOverOnTheNextFrame) {
    const BehaviourTree& tree = Plant("a=S ", "{m_autoUpdate: true, m_loop: true}");
    Step(2);
    // One pass per frame: the tree finishes in the first step and starts again only in the second.
    EXPECT_EQ(Take(), "+a a -a +a a -a");
    // After the loop rewinds, the child no longer shows the success of its last pass.
    EXPECT_EQ(tree.Root()->Children().front()->Result(), NodeResult::NotStarted);
}

TEST_F(TreeTest, ActionsSwitchWaitAndFollowStates) {
    AddContent("States", "{asset: InteractionState, entries: {open: , closed: }}");
    const GameObject& level = Spawn(R"(
        components: [BehaviourTree: {m_autoUpdate: true}]
        children:
          - {name: lamp, active: false}
          - InteractionController:
              m_stateConfigurations:
                - {m_state: States/open, m_transitions: [{m_gotoState: States/closed, m_timoutDuration: 1}]}
                - {m_state: States/closed}
            name: gate
          - RootNode:
            children:
              - WaitAction: {m_waitDuration: 1}
              - SetStateAction: {m_provider: $gate, m_desiredState: States/open, m_waitTime: 0.5}
              - GameObjectAction: {m_gameObject: $lamp, m_state: Enabled}
              - WaitForStateAction: {m_provider: $gate, m_desiredState: States/closed}
              - PauseGame
              - ComponentAction: {m_states: [{behaviour: $gate, state: Disabled}]}
              - CameraShiftAction: {m_shift: [14, 0]}
    )");
    // The lamp starts inactive and is found only once enabled, after the wait of 1 and the state
    // action's 0.5.
    EXPECT_TRUE(StepUntil([] { return FindObjectNamed("lamp"); }));
    EXPECT_NEAR(Time::Now(), 1.5f, 0.05f);
    EXPECT_TRUE(StepUntil([] { return !FindObjectNamed("gate")->ComponentAt(0).Enabled(); }));
    // The gate is opened at 1 and its transition takes 1 more, so it closes at 2: the 0.5 is
    // waited after the state is set, not before. PauseGame does not keep the following nodes from
    // running.
    EXPECT_NEAR(Time::Now(), 2, 0.05f);
    // Without a camera to shift, the shift passes.
    EXPECT_EQ(level.GetComponent<BehaviourTree>()->Root()->Result(), NodeResult::Success);
    // The title of a WaitAction leaves out the "Action" ending.
    EXPECT_EQ(Kestrune::BT::ExtensionMethods::Title(*level.GetComponent<BehaviourTree>()->Root()->Children().front()),
              "Wait");
}

}  // namespace
