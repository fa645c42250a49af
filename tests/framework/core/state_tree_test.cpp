/*
 * Runs state graphs written as short YAML texts and compares the exact order in which spy states
 * are loaded, entered, executed, exited and unloaded. Settings under data make a spy act during a
 * call, for instance ask for its exit inside Execute, which is how changes in the middle of a walk
 * are provoked. Many tests read Calls() once only to throw away the entries made by Run, then step
 * a frame or request an exit and compare what follows. The later tests cover which component a
 * state binds to, pausing, templates, and definitions and nodes used without a running machine.
 */
#include "framework/core/states/active_states.h"
#include "framework/core/states/state_def.h"
#include "tests/framework/core/graph_fixture.h"
#include "tests/support/allocations.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using StateTreeTest = GraphTest;

/// An owner with a nested state that works on it.
class Windlass final : public StateBehaviour {
public:
    class state_Turn;
    // Goes up by one for each Execute of the nested state, so it tells which owner a node chose
    // and for how many frames it ran.
    int Turns = 0;

private:
    REFLECTED(Windlass);
};
REFLECT(Windlass, StateBehaviour) {}

class Windlass::state_Turn final : public State<Windlass> {
    STATE(state_Turn) { EXITS(); }
    void Execute() override { ++Owner()->Turns; }
};

// Stands in the scene where a SpyBehaviour is wanted, to show that a subclass is not taken for it.
class DerivedSpyBehaviour final : public SpyBehaviour {
    REFLECTED(DerivedSpyBehaviour);
};
REFLECT(DerivedSpyBehaviour, SpyBehaviour) {}

TEST_F(StateTreeTest, ParentsEnterFirstAndExecuteAndExitLast) {
    Run(R"(
        states:
          p: {class: Spy, states: {a: Spy, b: Spy}, links: [in -> b + a]}
          next: Spy
        links: [in -> p -> next]
    )");
    // Children enter in the order of the link, b + a, and not in the order in which they are
    // declared.
    EXPECT_EQ(Calls(), "p.Load p.Enter b.Load b.Enter a.Load a.Enter");
    Step();
    EXPECT_EQ(Calls(), "b.Execute a.Execute p.Execute");
    // Exit names are matched without regard to case, and ExitName gives back the spelling of the
    // definition.
    NodeAt("p").RequestExit("EXIT");
    EXPECT_EQ(Calls(), "b.Exit b.UnLoad a.Exit a.UnLoad p.Exit p.UnLoad next.Load next.Enter");
    EXPECT_EQ(NodeAt("p").ExitName(), "exit");
    // The parent took a out with it. It left through no exit of its own, and -1 says so.
    EXPECT_EQ(NodeAt("p/a").ExitIndex(), -1);
}

TEST_F(StateTreeTest, ASuccessorExecutesNextFrameAndAnActiveOneIsNotEnteredAgain) {
    Run(R"(
        states: {a: {state: Spy, data: {Execute: exit}}, b: Spy, c: Spy}
        links: [in -> a + b, a -> b + c, b -> b]
    )");
    Calls();
    Step();
    // c is entered during the walk but does not execute until the next frame. b was active
    // already, so the link from a leaves it alone.
    EXPECT_EQ(Calls(), "a.Execute a.Exit a.UnLoad c.Load c.Enter b.Execute");
    NodeAt("b").RequestExit(0);
    Step();
    // Entering again puts b behind c among the active children, so c now executes first.
    EXPECT_EQ(Calls(), "b.Exit b.UnLoad b.Load b.Enter c.Execute b.Execute");
}

TEST_F(StateTreeTest, LeadingOutInMidWalkGoesOnOverTheRefilledSnapshot) {
    Run(R"(
        states:
          p:
            class: Spy
            states: {a: {state: Spy, data: {Execute: exit}}, b: Spy, c: Spy, never: Spy}
            links: [in -> a + b + c, a -> out + never]
        links: [in -> p]
    )");
    Calls();
    Step();
    // The exit of a leads out of p while p is walking its children, so b, c and p leave there and
    // then, and never is not started. The walk is not cut short, which is why c and p still get an
    // Execute in this frame; the next frame is silent.
    EXPECT_EQ(Calls(), "a.Execute a.Exit a.UnLoad b.Exit b.UnLoad c.Exit c.UnLoad p.Exit p.UnLoad c.Execute p.Execute");
    Step();
    EXPECT_EQ(Calls(), "");
}

TEST_F(StateTreeTest, ANodeThatHasLeftStartsNothingMoreInsideItself) {
    // Three ways to leave while entering: own exits in its own Enter, byEntry through the first
    // target of its entry link, byLink through the first target of an inner link. In each case the
    // target named never must stay out.
    Run(R"(
        states:
          own: {class: Spy, data: {Enter: exit}, states: {never: Spy}, links: [in -> never]}
          byEntry:
            states: {a: {state: Spy, data: {Enter: exit}}, never: Spy}
            links: [in -> a + never, a -> out]
          byLink:
            states: {first: Spy, b: {state: Spy, data: {Enter: exit}}, never: Spy}
            links: [in -> first -> b + never, b -> out]
        links: [in -> own -> byEntry -> byLink]
    )");
    EXPECT_EQ(Calls(), "own.Load own.Enter own.Exit own.UnLoad a.Load a.Enter a.Exit a.UnLoad first.Load first.Enter");
    NodeAt("byLink/first").RequestExit("exit");
    // first has left already, so the name is tried as an entry of byLink. That node has left too,
    // and first must not start again.
    NodeAt("byLink/first").RequestExit("enter");
    EXPECT_EQ(Calls(), "first.Exit first.UnLoad b.Load b.Enter b.Exit b.UnLoad");
}

TEST_F(StateTreeTest, ALateExitRequestIsTakenAsAnEntryOfTheParent) {
    Run(R"(
        in: [enter, again]
        states: {a: {class: Spy, out: [again]}, b: Spy}
        links: [in -> a, in.again -> b]
    )");
    // No link leads on from this exit, so a leaves while its parent stays active, and the two late
    // requests below reach the parent.
    NodeAt("a").RequestExit("again");
    Calls();
    NodeAt("a").RequestExit("other");
    NodeAt("a").RequestExit("again");
    // The parent has no entry called other, so that request does nothing; again is its second
    // entry and leads to b.
    EXPECT_EQ(Calls(), "b.Load b.Enter");
}

TEST_F(StateTreeTest, AnUnknownExitStopsTheStateAndALinkThatDoesNotBindIsDropped) {
    Run(R"(
        states: {a: {class: Spy, out: [exit, lost]}, b: Spy, c: Spy}
        links: [in -> a + b, a -> c, a.lost -> c.nowhere]
    )");
    Calls();
    auto& a = Require(Cast<Spy>(NodeAt("a").state()));
    EXPECT_TRUE(a.HasExit("exit"));
    // c has no entry called nowhere, so the link was dropped and lost leads to no state. SafeExit
    // then refuses and leaves a active, as the exit logged below confirms.
    EXPECT_FALSE(a.SafeExit("lost"));
    a.RequestExit("typo");
    // b has no exit with index 1, so there is no name to report and the message has a gap where it
    // would stand.
    NodeAt("b").RequestExit(1);
    // An unknown exit still takes the state out but follows no link, so c is not entered.
    EXPECT_EQ(Calls(), "a.Exit a.UnLoad b.Exit b.UnLoad");
    EXPECT_THAT(TakeErrors(), ElementsAre("Unknown exit point typo of state a", "Unknown exit point  of state b"));
}

TEST_F(StateTreeTest, AStateOfNoKnownClassIsReportedAndStandsAsAnEmptyNodeThroughWhichTheLinksRun) {
    Run(R"(
        states: {a: Spy, lost: state_Nowhere, c: Spy}
        links: [in -> a -> lost -> c]
    )");
    Calls();
    // Leaving a enters lost, which has no state behind it and so logs nothing, yet its exit goes
    // on to c.
    NodeAt("a").RequestExit("exit");
    EXPECT_EQ(Calls(), "a.Exit a.UnLoad");
    NodeAt("lost").RequestExit("exit");
    EXPECT_EQ(Calls(), "c.Load c.Enter");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("there is no state class \"state_Nowhere\"")));
}

TEST_F(StateTreeTest, ResetExitsTwiceAndStopLeavesTheRootExecuting) {
    StateMachine& machine = Run(R"(
        class: Spy
        states: {a: Spy}
        links: [in -> a]
    )");
    machine.RootRef()->SetName("root");
    Calls();
    machine.Reset();
    // On a reset a gets a second Exit but no second UnLoad, and then the whole tree enters afresh
    // from the root.
    EXPECT_EQ(Calls(), "a.Exit a.UnLoad a.Exit root.Exit root.UnLoad root.Load root.Enter a.Load a.Enter");
    machine.Stop();
    Calls();
    Step();
    // Stop took a out but not the root, which goes on executing by itself.
    EXPECT_EQ(Calls(), "root.Execute");
}

TEST_F(StateTreeTest, PreloadingWaitsForEveryDescendantAndUnloadsInReverse) {
    Run(R"(
        states:
          p:
            class: Spy
            m_loadChildStates: true
            states: {a: Spy, b: {state: Spy, data: {slow: true}}}
            links: [in -> a]
        links: [in -> p]
    )");
    Step(3);
    // b is slow and reports ready only when told to, so p stays loaded but not entered however
    // many frames pass.
    EXPECT_EQ(Calls(), "p.Load a.Load b.Load");
    Cast<Spy>(NodeAt("p/b").state())->Ready = true;
    ASSERT_TRUE(StepUntil([&] { return !NodeAt("p").AwaitingLoad(); }));
    // a was preloaded and still gets another Load when it is entered.
    EXPECT_EQ(Calls(), "p.Enter a.Load a.Enter");
    NodeAt("p").RequestExit("exit");
    // a first leaves as an active child. After p's Exit the preloaded children are unloaded last
    // to first, b and then a, with p at the end.
    EXPECT_EQ(Calls(), "a.Exit a.UnLoad p.Exit b.UnLoad a.UnLoad p.UnLoad");
}

TEST_F(StateTreeTest, AStateLeftWhileLoadingExitsWithoutEnteringAndPreloadsNothingLater) {
    Run(R"(
        states:
          p: {class: Spy, data: {slow: true}, m_loadChildStates: true, states: {a: Spy}, links: [in -> a]}
        links: [in -> p]
    )");
    NodeAt("p").RequestExit("exit");
    // The load finishes after p has left. It must bring neither a late Enter nor the preloading of
    // a.
    Cast<Spy>(NodeAt("p").state())->Ready = true;
    Step(3);
    EXPECT_EQ(Calls(), "p.Load p.Exit p.UnLoad");
}

TEST_F(StateTreeTest, MessagesGoToChildrenFirstAndThenOnceByName) {
    Run(R"(
        states:
          p:
            class: SpyBehaviour
            states: {a: Spy, b: {state: Spy, data: {takes: Hello}}, c: SpyBehaviour}
            links: [in -> a + b]
        links: [in -> p]
    )",
        "children: [{components: [SpyBehaviour]}]");
    Calls();
    NodeAt("p").ProcessMessage("Hello");
    // a lets the message pass and b takes it, so nothing is logged for p after them. c is not
    // active and gets nothing.
    EXPECT_EQ(Calls(), "a.OnMessage b.OnMessage");

    StateMachine& machine = Run(R"(
        class: SpyBehaviour
    )",
                                "children: [{components: [SpyBehaviour]}]");
    auto& receiver = Require(machine.GetComponentInChildren<SpyBehaviour>());
    receiver.ProcessMessage("Ping");
    receiver.ProcessMessage("Ping");
    // Two messages give two calls: the method is found by its name and runs once for each message.
    EXPECT_EQ(receiver.Pings, 2);
}

TEST_F(StateTreeTest, AComponentBindsByExactClassAndIsOnOnlyWhileActive) {
    StateMachine& machine = Run(R"(
        states: {first: Spy, a: SpyBehaviour, b: SpyBehaviour, w: Windlass}
        links: [in -> first -> w -> a]
    )",
                                "children: [{name: derived, components: [DerivedSpyBehaviour]}, "
                                "{name: own, components: [Windlass]}]");
    const GameObject& own = machine.GetTransform().Find("own")->GetGameObject();
    // The object was switched off as soon as the node was bound to it, long before w is entered.
    EXPECT_FALSE(own.ActiveSelf());
    NodeAt("first").RequestExit("exit");
    EXPECT_TRUE(own.ActiveSelf());
    EXPECT_THAT(ActiveStates::Lines(machine.RootRef()), ElementsAre("root0Ref", "    w x 1"));
    EXPECT_TRUE(ActiveStates::Includes(TypeOf<Windlass>()));
    // The exit is asked for on the component, which passes it on to the node it is bound to.
    own.GetComponent<Windlass>()->RequestExit("exit");
    EXPECT_FALSE(own.ActiveSelf());
    EXPECT_FALSE(ActiveStates::Includes(TypeOf<Windlass>()));

    // The DerivedSpyBehaviour was passed over, so an object named after the class was made below
    // the machine, and b shares it with a.
    EXPECT_EQ(Cast<Component>(NodeAt("a").state())->Path(), machine.Path() + "/SpyBehaviour");
    EXPECT_EQ(NodeAt("a").state(), NodeAt("b").state());
}

TEST_F(StateTreeTest, TwoCopiesOfOneTemplateDriveTheirOwnOwners) {
    // Owner and machine sit on one object here, so the state is told not to switch that object.
    AddContent("Graphs/Windlass", R"(
        asset: StateDef
        class: Windlass
        m_disableGameObject: false
        states: {turn: Windlass+state_Turn}
        links: [in -> turn]
    )");
    const auto& original =
        Load<Windlass>("Winch", "components: [Windlass, StateMachine: {m_rootState: Graphs/Windlass}]");
    const Windlass& first = Instantiate(original);
    Step(2);
    const Windlass& second = Instantiate(original);
    Step(3);
    // The first copy ran for 2 + 3 frames and the second only for the last 3, so neither drives
    // the other's owner.
    EXPECT_EQ(first.Turns, 5);
    EXPECT_EQ(second.Turns, 3);
    // Once running, a walk through the active states must not allocate memory.
    EXPECT_EQ(CountAllocations([&] { first.GetComponent<StateMachine>()->RootRef()->Execute(); }), 0u);
}

TEST_F(StateTreeTest, AnOwnerBelowTheMachineWinsOverOneElsewhere) {
    constexpr std::string_view graph = R"(
        states: {turn: Windlass+state_Turn}
        links: [in -> turn]
    )";
    const Windlass& elsewhere = Spawn<Windlass>("components: [Windlass]");
    const StateMachine& machine = Run(graph, "children: [{active: false, components: [Windlass]}]");
    Step();
    // The owner is found although its object starts out inactive, and it wins over the active one
    // outside the machine.
    EXPECT_EQ(machine.GetComponentInChildren<Windlass>(Inactive::Include)->Turns, 1);
    EXPECT_EQ(elsewhere.Turns, 0);
    // Without children the machine has no owner of its own and falls back to the one elsewhere.
    Run(graph);
    Step();
    EXPECT_EQ(elsewhere.Turns, 1);
}

TEST_F(StateTreeTest, OnlyPausedGroupsStandStill) {
    using enum StateMachineGroup;
    Run(R"(
        states: {a: Spy}
        links: [in -> a]
    )");
    // Drops what was logged before, runs one frame, and tells whether the machine executed in it.
    const auto runs = [&] {
        Calls();
        Step();
        return !Calls().empty();
    };
    StateMachine::PauseAllExcept(Game);
    EXPECT_TRUE(runs());
    StateMachine::PauseAllExcept(UI);
    EXPECT_FALSE(runs());
    // The group named here is left as it was, so the machine, which belongs to Game, stays paused
    // until another group is the exception.
    StateMachine::UnPauseAllExcept(Game);
    EXPECT_FALSE(runs());
    StateMachine::UnPauseAllExcept(Enemy);
    EXPECT_TRUE(runs());
}

TEST_F(StateTreeTest, DebugOnlyNodesAndADefinitionInsideItselfAreSkipped) {
    // Run registers this graph as Graphs/root0, so the node called self refers to the graph that
    // holds it.
    const StateMachine& machine = Run(R"(
        states: {self: Graphs/root0, debug: {state: Spy, debugOnly: true}, a: Spy}
        links: [in -> self + debug + a]
    )");
    EXPECT_EQ(Calls(), "a.Load a.Enter");
    EXPECT_EQ(CountOf(machine.RootRef()->Children()), 1);
    EXPECT_THAT(TakeErrors(), ElementsAre("State definition root0 contains itself: Graphs/root0.yaml names it"));
}

TEST_F(StateTreeTest, AStateCanComeFromATemplate) {
    AddContent("Prefabs/Panel", "components: [Windlass, DerivedSpyBehaviour]");
    const StateMachine& machine = Run(R"(
        states:
          a: {class: SpyBehaviour, m_prefabResourcePath: Prefabs/Panel, m_scenePath: panels}
          b: {m_prefabResourcePath: Prefabs/Missing}
        links: [in -> a + b]
    )",
                                      "children: [{name: panels}]");
    EXPECT_EQ(Calls(), "a.Load a.Enter");
    // The template's copy is placed below the object that m_scenePath names. A template that
    // cannot be found costs only a warning.
    EXPECT_EQ(machine.GetTransform().Find("panels")->ChildCount(), 1);
    EXPECT_THAT(TakeWarnings(), ElementsAre("Could not find prefab Prefabs/Missing."));
}

TEST_F(StateTreeTest, DefinitionsTidyPathsFindClassesAndNeedNoSettings) {
    StateDef definition;
    // What stands up to and including the Resources folder is cut off, and so is the extension. A
    // path that ends at the folder leaves an empty string.
    for (const auto& [path, stored] : {std::pair("Art/Resources/UI/Panel.prefab", "UI/Panel"),
                                       std::pair("UI/Panel.prefab", "UI/Panel"), std::pair("Art/Resources", "")}) {
        definition.SetPrefabResourcePath(path);
        EXPECT_EQ(definition.PrefabResourcePath(), stored);
    }
    EXPECT_EQ(definition.Tint(), Color(0.2f, 0.2f, 0.2f));
    // Case does not matter, and what follows a comma is ignored. StateMachine is a known type but
    // no state, so it gives null.
    EXPECT_EQ(StateDef::FindStateClass("windlass+STATE_TURN"), &TypeOf<Windlass::state_Turn>());
    EXPECT_EQ(StateDef::FindStateClass("Windlass+state_Turn, Elsewhere"), &TypeOf<Windlass::state_Turn>());
    EXPECT_EQ(StateDef::FindStateClass("StateMachine"), nullptr);
}

TEST_F(StateTreeTest, ANodeDescribesItselfForADrawing) {
    StateRef node(&StateDef::OfClass(TypeOf<Windlass::state_Turn>()));
    // The owner's name and the state_ prefix are taken off and Ref is added; the owner then
    // follows in brackets.
    EXPECT_EQ(node.DisplayName(), "TurnRef [Windlass]");
    EXPECT_EQ(node.ShortName(), "Windlass\nTurnRef");

    // The box spans 90 to 110 across and 30 to 40 down, so (105, 35) is in it and (50, 35) is not,
    // and the node grows to reach its far corner at (110, 40).
    node.GetStatePointRef(0)->SetBounds({90, 30, 20, 10});
    EXPECT_EQ(node.PointIndex(Vector2(105, 35)), 0);
    EXPECT_TRUE(node.HitTest({105, 35}));
    EXPECT_FALSE(node.HitTest({50, 35}));
    EXPECT_EQ(node.GetSize(), Vector2(110, 40));
    // The node has one exit point, so index 1 gives null and an error instead of a read past the
    // end.
    EXPECT_EQ(node.GetStatePointRef(1), nullptr);
    EXPECT_THAT(TakeErrors(), ElementsAre("Point index1 out of range Windlass+state_TurnRef"));
}

}  // namespace
