/*
 * Runs the layered graph layout on small graphs and checks the layers, order, spacing and groups
 * by the positions it leaves on the nodes. A graph is written as a string of links such as "ab
 * bc", each naming its tail and then its head. Many tests call Directed::Tidy on a SampleGraph and
 * read the nodes afterwards. Others build an Internal::Graph over the sample and call Run or
 * ProcessGroups, which lets them set groups and inspect the working lists.
 */
#include "lib/graph_layout/layouts/directed.h"

#include <gmock/gmock.h>

#include "lib/graph_layout/layouts/insertion_sort.h"
#include "tests/lib/sample_graphs.h"

namespace Lattenby::Layouts {
namespace {

using enum LayoutSettings::LayoutFormat;
using testing::ElementsAre;

void TidyDownward(SampleGraph& graph) { Directed::Tidy(graph, {}, TopToBottom, 40); }

// The layout leaves each node's layer number in its Rank, so this is meaningful after a run.
std::vector<int> LayersOf(SampleGraph& graph) {
    std::vector<int> layers;
    for (std::size_t i = 0; i < graph.Nodes().size(); ++i) layers.push_back(graph.At(i).Rank());
    return layers;
}

// Sorts the given letters by where their nodes ended up, so the order in which a caller lists them
// does not matter.
std::string LeftToRightOrder(SampleGraph& graph, std::string names) {
    std::ranges::sort(names, {}, [&](char name) { return graph[name].X(); });
    return names;
}

TEST(LayoutSettings, KeepsItsFormatsOnDifferentAxesAndSharesPaddingWithClones) {
    EXPECT_EQ(LayoutSettings(BottomToTop).BreadthFormat(), LeftToRight);
    LayoutSettings settings;
    settings.SetBreadthFormat(BottomToTop);
    settings.SetDepthFormat(RightToLeft);
    EXPECT_EQ(settings.BreadthFormat(), BottomToTop);
    // Left to right lies on the same axis as the depth format, right to left, so the depth has to
    // move to the other axis and becomes top to bottom.
    settings.SetBreadthFormat(LeftToRight);
    EXPECT_EQ(settings.DepthFormat(), TopToBottom);

    // Writing through the clone reaches the original, whose horizontal padding becomes 7 + 40 =
    // 47.
    settings.Clone()->Padding().Left = 7;
    EXPECT_EQ(settings.Padding().Horizontal(), 47);
    SampleGraph graph(1);
    EXPECT_THROW(Directed::Tidy(graph, {}, nullptr), std::invalid_argument);
}

TEST(Directed, EndsWithAnErrorOnAnEmptyEntryInTheCallersLists) {
    const std::pair<const char*, void (*)(SampleGraph&)> cases[] = {
        {"node", [](SampleGraph& graph) { graph.Nodes().push_back(nullptr); }},
        {"link", [](SampleGraph& graph) { graph.Links().push_back(nullptr); }},
        {"plug", [](SampleGraph& graph) { graph['b'].Plugs().push_back(nullptr); }},
    };
    for (const auto& [entry, spoil] : cases) {
        SCOPED_TRACE(entry);
        SampleGraph graph(2, "ab");
        spoil(graph);
        EXPECT_THROW(TidyDownward(graph), std::invalid_argument);
    }
}

TEST(Directed, CountsLayersFromZero) {
    // A self link adds no layer, and a cycle is cut so that layers still count up. A layer follows
    // the longest path, so c is at 2 in "ab bc ac" despite its direct link from a. In the last
    // case c and h have no incoming link, yet they sit at 2 and 1, just before their nearest
    // targets, and not in layer 0.
    const std::pair<const char*, std::vector<int>> cases[] = {
        {"", {}},
        {"aa", {0}},
        {"ab bc ac", {0, 1, 2}},
        {"ab bc ca", {0, 1, 2}},
        {"ab ba ba", {0, 1}},
        {"bg cg db ea fa fd hb he hg", {3, 2, 2, 1, 2, 0, 3, 1}},
    };
    for (const auto& [links, layers] : cases) {
        SampleGraph graph(static_cast<int>(layers.size()), links);
        TidyDownward(graph);
        EXPECT_EQ(LayersOf(graph), layers) << links;
    }
}

TEST(Directed, StacksAndAlignsLayersFromTheViewsCornerPlusBothMargins) {
    // The first layer holds a, 80 thick, and b, 50 thick; the second holds c, 50 thick.
    const struct {
        bool backwards;
        Alignment alignment;
        float a, b, c;
    } cases[] = {{false, Alignment::Near, 0, 0, 140},    {false, Alignment::Center, 0, 15, 140},
                 {false, Alignment::Far, 0, 30, 140},    {true, Alignment::Near, 110, 140, 0},
                 {true, Alignment::Center, 110, 125, 0}, {true, Alignment::Far, 110, 110, 0}};
    // Forwards, c starts at 80 + 60 = 140, and b has 80 - 50 = 30 to spare in its layer: 0, 15 or
    // 30 by alignment. Backwards, c comes first and the other layer starts at 50 + 60 = 110. Near
    // and Far then swap ends, so Near puts b at 140.
    for (const auto& c : cases) {
        for (int axis : {0, 1}) {
            SampleGraph graph(3, "ac bc");
            // One number sets both width and height, so the expected values hold on either axis.
            for (char name : {'a', 'b', 'c'}) graph[name].SetSize(Vector2(name == 'a' ? 80 : 50));
            const auto format =
                axis == 0 ? (c.backwards ? RightToLeft : LeftToRight) : (c.backwards ? BottomToTop : TopToBottom);
            auto settings = std::make_shared<LayoutSettings>(format);
            settings->SetDepthSpacing(60);
            settings->SetAlignment(c.alignment);
            settings->SetPadding({1, 2, 3, 4});
            Directed::Tidy(graph, {100, 50, 1, 1}, settings);
            // The corner is 100 + 1 + 3 = 104 across and 50 + 2 + 4 = 56 down, as the padding of
            // both sides is added at the start.
            const auto depth = [&](char name) { return (graph[name].Location() - Vector2(104, 56))[axis]; };
            EXPECT_THAT((std::array{depth('a'), depth('b'), depth('c')}), ElementsAre(c.a, c.b, c.c)) << axis;
        }
    }
}

TEST(Directed, SpacesNeighboursByAWholeGapInEitherDirection) {
    for (const auto& [format, distance] : {std::pair{LeftToRight, 120}, {RightToLeft, -120}}) {
        SampleGraph graph(3, "ab ac");
        graph['c'].SetWidth(60);
        auto settings = std::make_shared<LayoutSettings>();
        settings->SetBreadthFormat(format);
        // The fraction is dropped. Between centres that leaves half of b's width of 100, a gap of
        // 40 and half of c's 60, which is 120.
        settings->SetBreadthSpacing(40.9f);
        Directed::Tidy(graph, {}, settings);
        EXPECT_EQ(graph['c'].Center().x - graph['b'].Center().x, distance);
    }
}

TEST(Directed, LinesUpTheEndsOfALink) {
    SampleGraph graph(2, "ab");
    // The link runs straight when a.X + 60 equals b.X + 80, so a must end up 20 further right than
    // b.
    graph.Links()[0]->Tail()->SetLocalLocation({60, 50});
    graph.Links()[0]->Head()->SetLocalLocation({80, 0});
    TidyDownward(graph);
    EXPECT_EQ(graph['a'].X() - graph['b'].X(), 20);
}

TEST(Directed, LeavesRoomBesideALayerForALinkThatPassesIt) {
    SampleGraph graph(3, "ab bc ac");
    TidyDownward(graph);
    // The dummy is 100 high, but adds nothing to the layer's thickness.
    EXPECT_EQ(graph['c'].Y() - graph['a'].Y(), 180);
    EXPECT_EQ(graph['a'].X(), graph['c'].X());

    SampleGraph flanked(4, "ab ad ac bd cd");
    // The extra links leave a on its left for b and on its right for c, which holds those two on
    // either side of the link from a to d. A distance of 280 less b's width of 100 leaves 180
    // between them: 100 for the dummy and a gap of 40 on each side.
    flanked.Join(0, 1, PlugPosition::BotLeft);
    flanked.Join(0, 2, PlugPosition::BotRight);
    TidyDownward(flanked);
    EXPECT_GE(flanked['c'].X() - flanked['b'].X(), 280);
}

TEST(Directed, OrdersLayersToAvoidCrossings) {
    SampleGraph uncrossed(4, "ad ac bc");
    TidyDownward(uncrossed);
    EXPECT_EQ(LeftToRightOrder(uncrossed, "cd"), "dc");

    // The same links as above in another order, which must not change the result.
    SampleGraph lowerMoves(4, "ac ad bc");
    TidyDownward(lowerMoves);
    EXPECT_EQ(LeftToRightOrder(lowerMoves, "cd"), "dc");

    SampleGraph upperMoves(5, "ad be cd");
    TidyDownward(upperMoves);
    EXPECT_EQ(LeftToRightOrder(upperMoves, "abc"), "acb");

    // Both links start at a, so only the plugs can decide: the link to b leaves on the right and
    // the one to c on the left, which puts c first.
    SampleGraph byPlugs(3);
    byPlugs.Join(0, 1, PlugPosition::BotRight);
    byPlugs.Join(0, 2, PlugPosition::BotLeft);
    TidyDownward(byPlugs);
    EXPECT_EQ(LeftToRightOrder(byPlugs, "bc"), "cb");
}

TEST(Directed, NothingIsSortedPastAnElementWithoutAKey) {
    std::vector list{5, 4, -1, 3, 1, 2};
    // Returns 0 for any pair with a negative number, so -1 acts as a wall. The values 5, 4 and 3,
    // 1, 2 are sorted on their own sides, and 1 does not move ahead of 4.
    InsertionSort(list, [](int a, int b) { return a < 0 || b < 0 ? 0 : a - b; });
    EXPECT_THAT(list, ElementsAre(4, 5, -1, 1, 2, 3));
}

TEST(Directed, ARunLeavesTheGraphItsOwnNodesAndLinks) {
    SampleGraph source(3, "aa ab bc ca");
    Internal::Graph graph(source);
    const auto nodes = graph.Nodes;
    const auto links = graph.Links;
    Directed({}).Run(graph, std::make_shared<LayoutSettings>());
    EXPECT_EQ(graph.Nodes, nodes);
    // The self link is set aside during the run and put back at the end, so it comes last here and
    // in its node's incoming links.
    EXPECT_THAT(graph.Links, ElementsAre(links[1], links[2], links[3], links[0]));
    EXPECT_THAT(nodes[0]->InLinks, ElementsAre(links[3], links[0]));
    // The link from c to a closes the cycle and is turned round for the layering. It must have its
    // own direction again afterwards.
    EXPECT_FALSE(links[3]->Reversed);
}

TEST(Directed, ARankGroupSharesOneLayer) {
    // Covers a group that the links reach at one member, one with links between its members, and
    // one whose member c is in a cycle with d.
    for (const char* links : {"ab cd", "ab bc cb cd", "ab dc cd bd"}) {
        SampleGraph source(4, links);
        Internal::Graph graph(source);
        graph.Nodes[1]->RankGroup = graph.Nodes[2]->RankGroup = 3;
        Directed({}).Run(graph, std::make_shared<LayoutSettings>());
        EXPECT_EQ(source['b'].Rank(), source['a'].Rank() + 1) << links;
        EXPECT_EQ(source['c'].Rank(), source['b'].Rank()) << links;
        // Whatever the run adds to the graph for a group or a long link must be gone again when it
        // ends.
        EXPECT_EQ(graph.Nodes.size(), 4u);
        EXPECT_EQ(graph.Links.size(), source.Links().size());
    }
}

TEST(Directed, PlacesARankGroupThatNoSourceLeadsTo) {
    SampleGraph source(2, "ab ba");
    Internal::Graph graph(source);
    // Both nodes share one group and link to each other, so there is no node without incoming
    // links to start from. The default layers run left to right, so nodes of one layer are
    // stacked, 50 + 40 = 90 apart.
    graph.Nodes[0]->RankGroup = graph.Nodes[1]->RankGroup = 0;
    Directed({}).Run(graph, std::make_shared<LayoutSettings>());
    EXPECT_EQ(graph.Nodes[1]->Y() - graph.Nodes[0]->Y(), 90);
}

TEST(Directed, CopesWithAnyGraph) {
    // A fixed seed makes the graphs the same on each run, so a failing trial can be repeated by
    // its number.
    Engine::RandomGenerator random(2);
    for (int trial = 0; trial < 200; ++trial) {
        SCOPED_TRACE(trial);
        const bool connected = trial % 2 == 0;
        const int nodes = random.Range(1, 16);
        SampleGraph graph =
            SampleGraph::Random(random, nodes, random.Range(0, nodes) + (connected ? nodes : 0), connected);
        const auto ends = [&] {
            std::vector<std::pair<IPlug*, IPlug*>> list;
            for (const auto& link : graph.Links()) list.emplace_back(link->Tail().get(), link->Head().get());
            return list;
        };
        const auto before = ends();
        // The format changes every second trial while connectedness alternates, so each of the
        // four formats meets both kinds of graph.
        Directed::Tidy(graph, {}, static_cast<LayoutSettings::LayoutFormat>(trial / 2 % 4), 40);
        // Links turned round to break cycles must have their own ends back, in the same order as
        // before.
        ASSERT_EQ(ends(), before);
        for (int i = 0; i < nodes; ++i) {
            ASSERT_TRUE(std::isfinite(graph.At(i).X()) && std::isfinite(graph.At(i).Y()));
            for (int j = 0; j < i; ++j) ASSERT_FALSE(graph.At(i).rect().Overlaps(graph.At(j).rect()));
        }
    }
}

/// Lays out a and b as an inner group, and then that group with c.
class NestedGroups : public testing::Test, public Directed {
protected:
    NestedGroups() : Directed({}) {
        // The tests call ProcessGroups without going through Run, so the fixture sets the graph
        // and the settings itself.
        MainGraph = &graph;
        MainSettings = Settings();
        inner.ParentGroup = &root;
        root.ChildGroups = {&inner};
        // The inner group is itself a member of the root, where it takes part as a node beside c.
        for (auto [node, group] : {std::pair{a, &inner}, {b, &inner}, {c, &root}, {&inner, &root}}) {
            group->Add(*node);
            node->Group = group;
        }
    }

    // The order of these members matters: the graph is built from the source, and the node
    // pointers are read from the graph.
    SampleGraph source{3, "ab bc"};
    Internal::Graph graph{source};
    Internal::Node *a = graph.Nodes[0], *b = graph.Nodes[1], *c = graph.Nodes[2];
    Internal::Group root, inner;
};

TEST_F(NestedGroups, AnInnerGroupUsesItsOwnSettingsAndStandsForItsMembers) {
    inner.LayoutMethod = LayoutMethod::Directed;
    inner.LayoutSettings = std::make_shared<LayoutSettings>(TopToBottom);
    ProcessGroups(root);
    EXPECT_EQ(b->Location() - a->Location(), Vector2(0, 90));
    EXPECT_EQ(inner.Location(), a->Location() - Vector2(40, 40));
    EXPECT_TRUE(inner.AllDirty);
    // The outer layout sees the inner group as one node in layer 0, so c follows in layer 1.
    // Counted past a and b it would be in layer 2.
    EXPECT_EQ(source['c'].Rank(), 1);
    EXPECT_THAT(inner.Plugs, testing::IsEmpty());
}

TEST_F(NestedGroups, AMethodWithoutALayoutLeavesTheMembersAlone) {
    a->SetLocation({7, 9});
    for (LayoutMethod method : {LayoutMethod::Tiled, LayoutMethod::Custom}) {
        inner.LayoutMethod = method;
        ProcessGroups(root);
        EXPECT_EQ(a->Location(), Vector2(7, 9));
        EXPECT_FALSE(inner.AllDirty);
    }
    // The method is still Custom from the loop, yet a layout object set on the group is used. Its
    // default direction is left to right, so b lies 100 + 40 = 140 to the right of a.
    inner.Layout = std::make_shared<Directed>(Rect{});
    ProcessGroups(root);
    EXPECT_EQ(b->Location() - a->Location(), Vector2(140, 0));
}

}  // namespace
}  // namespace Lattenby::Layouts
