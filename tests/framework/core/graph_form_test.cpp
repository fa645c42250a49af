/*
 * Tests how graphs are read from their text, and what the content check reports about them. Small
 * state classes declare the entries, exits and data that the cases need. The first tests load a
 * graph and compare its expanded links through DescribeLinks. The others add graphs, templates and
 * scenes as content, run ContentCheck over them and compare the full list of reports. The table
 * tests start the world over before each case, because the cases use the same content paths.
 */
#include "engine/assets/content_check.h"
#include "framework/core/states/state_def.h"
#include "tests/framework/core/graph_fixture.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using GraphFormTest = WorldTest;

// Its entry and exits have names of their own, unlike a Spy, which has "enter" and "exit". That
// lets the cases tell named points from the default ones, and gives "*" several exits to stand
// for.
class Question final : public State<Component> {
    STATE(Question) {
        ENTRIES("ask", "yes");
        EXITS("yes", "no", "back");
    }
};

// Stands for states that do not wait. A loop of nothing but these is reported, and so is one that
// is given children.
class Hasty : public State<Component> {
    STATE(Hasty) { LEAVES_AT_ONCE(); }
};

class HastyWithData final : public Hasty {
    // The declared key is a demand: a node of this class without "duration" in its data is
    // reported by the check.
    STATE(HastyWithData, Hasty) { DATA_KEYS("duration"); }
};

/// A state that must be given a graph as its object.
class Offer final : public State<Component> {
    STATE(Offer) { DATA_OBJECT(StateDef); }
};

/// A state that works for a `SpyBehaviour`.
class Watch final : public State<SpyBehaviour> {
    STATE(Watch) {}
};

// Writes the graph's own entry links first and then those of each state, in the order of StateRefs
// and not in the order the links were written. A link out of the graph has no state at its end, so
// it reads "a.exit>.exit".
std::string DescribeLinks(const StateDef& graph) {
    std::vector<std::string> lines;
    const auto add = [&](std::string_view from, const std::vector<StateLink>& links) {
        for (const StateLink& l : links) lines.push_back(Format("{0}.{1}>{2}.{3}", from, l.From, l.StateID, l.Dest));
    };
    add("in", graph.EntryLinks);
    for (const auto& child : graph.StateRefs) add(child->Name(), child->Links());
    return Join(lines, " ");
}

TEST_F(GraphFormTest, ShortLinksExpand) {
    // A bare name means the first entry or the usual exit, so "in -> a" becomes in.first>a.enter.
    // A name that starts with a dot belongs to the state before it: ".no" after "q.yes" is q.no. A
    // star covers just the points that have no link of their own, even one written later: "in ->
    // a, in.* -> b" leaves in.second for b, and "q.back -> none" keeps back out of "q.* -> out.*".
    const std::pair<const char*, const char*> cases[] = {
        {"[in -> a -> q.yes]", "in.first>a.enter a.exit>q.yes"},
        {"[in.* -> q + a -> out]", "in.first>q.ask in.second>q.ask in.first>a.enter in.second>a.enter a.exit>.exit"},
        {"['q.yes, .no, a -> b']", "a.exit>b.enter q.yes>b.enter q.no>b.enter"},
        {"[q.* -> out.*, q.back -> none]", "q.yes>.yes q.no>.no"},
        {"[q.yes -> q.*, in -> a, in.* -> b]", "in.first>a.enter in.second>b.enter q.yes>q.yes"},
    };
    for (const auto& [links, expected] : cases) {
        Restart();
        // The doubled braces are Format's way to write a single one. States that a case leaves
        // without links, such as b in the first, do not stop the graph from loading.
        const auto& graph = Load<StateDef>("Graphs/Test", Format("asset: StateDef\nin: [first, second]\n"
                                                                 "states: {{a: Spy, b: Spy, q: Question}}\nlinks: {0}",
                                                                 links));
        EXPECT_EQ(DescribeLinks(graph), expected);
    }
}

TEST_F(GraphFormTest, NodesCarryDataAndGraphsCanBuildOnEachOther) {
    AddContent("Thing", "components: [SpyBehaviour]");
    AddContent("Graphs/Base", R"(
        asset: StateDef
        parameters: {seconds: 1}
        states:
          a: {state: Spy, data: {Duration: <<seconds>>}, object: Thing}
        links: [in -> a -> out]
    )");
    // The value under "with" replaces the base's default of 1 wherever <<seconds>> stands, so the
    // data reads 2.5.
    const auto& graph = Load<StateDef>("Graphs/Test", "asset: StateDef\ntemplate: Graphs/Base\nwith: {seconds: 2.5}");
    const StateRef& node = Require(graph.GetStateReference("a"));
    // The graph says "Duration", so this also shows that the case of a key does not matter.
    EXPECT_EQ(node.GetValue("duration"), "2.5");
    EXPECT_EQ(node.GetValue("other"), std::nullopt);
    // The object is the component of the loaded template itself and not a copy, hence the
    // comparison with what Resources gives.
    EXPECT_EQ(node.DataObject<SpyBehaviour>(), Resources::Load<SpyBehaviour>("Thing"));
    EXPECT_EQ(DescribeLinks(graph), "in.enter>a.enter a.exit>.exit");
}

TEST_F(GraphFormTest, ASoundGraphPassesTheCheck) {
    AddContent("Scenes/Cove", "objects: [{components: [SceneProxy, SpyBehaviour]}]");
    AddContent("Machine", "components: [StateMachine: {m_rootState: Graphs/Test}]");
    // Comes close to several traps without falling into one. The loop through go has states that
    // wait, panel and again share a SpyBehaviour but run one after the other, and "ask.* -> none"
    // accounts for the two exits that have no link. It also means that the machine's root state is
    // not left.
    AddContent("Graphs/Test", R"(
        asset: StateDef
        states:
          go: {state: HastyWithData, data: {duration: 1}}
          ask: Question
          cove: {m_sceneName: Cove, states: {panel: SpyBehaviour, again: SpyBehaviour}, links: [in -> panel -> again -> out]}
        links:
          - in -> go -> ask
          - ask.yes -> cove -> go
          - ask.* -> none
    )");
    EXPECT_THAT(ContentCheck::Run(), ElementsAre());
}

TEST_F(GraphFormTest, TheCheckFindsEachTrap) {
    const std::pair<const char*, const char*> cases[] = {
        {"class: Nobody", ":2: there is no state class \"Nobody\""},
        {"states: {a: Nobody}\nlinks: [in -> a -> out]", ":2: there is no state class \"Nobody\""},
        {"class: Question\nout: [no, yes, back]", ":3: \"out\" must begin with what the class declares: yes, no, back"},
        {"m_sceneName: Nowhere", "there is no scene \"Nowhere\""},
        {"m_prefabResourcePath: Nothing", "\"Nothing\" is not a template that carries this state"},
        {"states: {a: Spy}\nlinks: [in -> a -> out, a -> b]", ":3: this graph has no state \"b\""},
        {"states: {a: Spy}\nlinks: [in -> a -> out -> a]", "nothing can follow \"out\""},
        {"states: {a: Spy}\nlinks: [in -> a -> out, a]", "expected a link"},
        {"states: {a: Spy}\nlinks: [in -> a.side -> out]", ":3: a has no entry \"side\" (it has enter)"},
        {"states: {a: Spy}\nlinks: [in -> a -> out, a.yes -> a]", "a has no exit \"yes\" (it has exit)"},
        {"states: {a: Spy}\nlinks: [in -> a -> out.won]", "this graph has no exit \"won\""},
        {"states: {a: Spy}\nlinks: [in -> a -> out, a.yes -> none]", "a has no exit \"yes\""},
        {"states: {a: Spy}\nlinks: [in -> a -> out + none]", "a.exit is linked as well"},
        {"states: {a: Spy}\nlinks: [in -> a]", ":2: a.exit leads nowhere"},
        {"states: {p: {states: {a: Spy}, links: [in -> a]}}\nlinks: [in -> p -> out]", ":2: a.exit leads nowhere"},
        {"in: [one, two]\nstates: {a: Spy}\nlinks: [in -> a -> out]", "the entry \"two\" starts nothing"},
        {"states: {a: Spy, b: Spy}\nlinks: [in -> a -> out, b -> out]", "no way leads to b"},
        {"links: [in -> out]", "an entry cannot lead straight out"},
        {"states: {a: Spy}\nlinks: [in -> a -> out + a]", "a.exit has already led out"},
        {"states: {a: Spy, b: {state: Spy, debugOnly: true}}\nlinks: [in -> a -> b -> out]", "outside debug mode"},
        {"in: [no]\nstates: {q: Question}\nlinks: [in -> q, q.* -> out]", "q.no is named like an entry"},
        {"states: {a: HastyWithData}\nlinks: [in -> a -> out]", "a needs \"duration\" in its data"},
        {"states: {a: Offer}\nlinks: [in -> a -> out]", ":2: a needs a StateDef as its object"},
        {"states: {a: {state: Offer, object: Thing}}\nlinks: [in -> a -> out]", "a needs a StateDef as its object"},
        {"class: Hasty\nstates: {a: Spy}\nlinks: [in -> a -> out]", "leaves at once cannot have children"},
        {"states: {a: Hasty, p: {states: {b: Hasty}, links: [in -> b -> out]}}\nlinks: [in -> a -> p -> a]",
         "no state in the loop p -> a -> p waits"},
        {"states: {a: Graphs/Test}\nlinks: [in -> a -> out]", "this graph contains itself through a"},
        {"states: {a: SpyBehaviour, b: SpyBehaviour}\nlinks: [in -> a + b, a -> out, b -> out]",
         ":2: a and b can run at once, and share the one SpyBehaviour"},
        {"states: {a: Spy, b: SpyBehaviour, c: SpyBehaviour}\nlinks: [in -> a + b, a -> c -> out, b -> out]",
         "b and c can run at once"},
        {"states: {a: SpyBehaviour, p: {states: {b: SpyBehaviour}, links: [in -> b -> out]}}\n"
         "links: [in -> a + p, a -> out, p -> out]",
         "a and p can run at once, and share the one SpyBehaviour"},
        {"class: SpyBehaviour\nstates: {p: {states: {a: SpyBehaviour}, links: [in -> a -> out]}}\nlinks: [in -> p -> "
         "out]",
         "p runs a SpyBehaviour inside a state of that same SpyBehaviour"},
    };
    for (const auto& [graph, expected] : cases) {
        Restart();
        // Gives the Offer case an object that exists but holds no StateDef, so that the report is
        // about its type.
        AddContent("Thing", "components: [SpyBehaviour]");
        AddContent("Graphs/Test", Format("asset: StateDef\n{0}", graph));
        // ElementsAre with one matcher demands exactly one report, so a new case must be free of
        // any second trap.
        EXPECT_THAT(ContentCheck::Run(), ElementsAre(HasSubstr(expected))) << graph;
    }
}

TEST_F(GraphFormTest, TheCheckFindsWhatAMachineCannotRun) {
    // Each case holds the graph's lines, the components of the machine's object and the expected
    // report. In the last one the behaviour sits on the parent of the machine, so it is neither
    // around the state nor below the machine.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"", "StateMachine", "needs an m_rootState"},
        {"", "StateMachine: {m_rootState: Graphs/Test, m_entryIndex: 1}", "point 1 of Test is not an entry"},
        {"states: {a: Spy}\nlinks: [in -> a -> out]", "StateMachine: {m_rootState: Graphs/Test}", "cannot be left"},
        {"class: SpyBehaviour", "StateMachine: {m_rootState: Graphs/Test}", "no SpyBehaviour is below this machine"},
        {"class: SpyBehaviour", "SpyBehaviour, StateMachine: {m_rootState: Graphs/Test}", "switch off its own machine"},
        {"states: {w: Watch}\nlinks: [in -> w, w -> none]", "StateMachine: {m_rootState: Graphs/Test}",
         ":2: w finds no SpyBehaviour around it, below this machine or anywhere"},
        {"states: {w: Watch}\nlinks: [in -> w, w -> none]",
         "SpyBehaviour]\nchildren: [{components: [StateMachine: {m_rootState: Graphs/Test}]}",
         ":2: w finds its SpyBehaviour only among all active objects, so each copy"},
    };
    for (const auto& [graph, components, expected] : cases) {
        Restart();
        AddContent("Graphs/Test", Format("asset: StateDef\n{0}", graph));
        // The bracket added here closes the component list, except in the last case: that text
        // closes the list itself and opens "children", which the bracket then ends.
        AddContent("Machine", Format("components: [{0}]", components));
        EXPECT_THAT(ContentCheck::Run(), ElementsAre(HasSubstr(expected))) << graph;
    }
}

TEST_F(GraphFormTest, ANestedStateFindsItsOwnerAroundItBelowTheMachineOrElsewhere) {
    // The link to none accounts for w's exit without leading out, as the root state of a machine
    // must not be left.
    constexpr std::string_view Alone = "states: {w: Watch}\nlinks: [in -> w, w -> none]";
    // In turn, the owner is the behaviour of the state around w, a child of the machine's object,
    // and an object in another template.
    const std::tuple<std::string_view, std::string_view, std::string_view> cases[] = {
        {"states: {p: {class: SpyBehaviour, m_disableGameObject: false, states: {w: Watch}, links: [in -> w, w -> "
         "none]}}"
         "\nlinks: [in -> p, p -> none]",
         "components: [StateMachine: {m_rootState: Graphs/Test}]\nchildren: [{components: [SpyBehaviour]}]", ""},
        {Alone, "components: [StateMachine: {m_rootState: Graphs/Test}]\nchildren: [{components: [SpyBehaviour]}]", ""},
        {Alone, "components: [StateMachine: {m_rootState: Graphs/Test}]", "components: [SpyBehaviour]"},
    };
    for (const auto& [graph, machine, elsewhere] : cases) {
        Restart();
        AddContent("Graphs/Test", Format("asset: StateDef\n{0}", graph));
        AddContent("Machine", machine);
        if (!elsewhere.empty()) AddContent("Elsewhere", elsewhere);
        EXPECT_THAT(ContentCheck::Run(), ElementsAre()) << graph;
    }
}

}  // namespace
