/*
 * Checks the caller's graph of nodes, plugs and links, and the internal graph that is built from
 * it. The first two tests edit Impl objects through the free functions of Extensions. The others
 * copy a SampleGraph into an Internal::Graph, or fill one by hand, and compare its lists by
 * pointer, so they prove which objects are held and not just how many.
 */
#include <gmock/gmock.h>

#include "lib/graph_layout/internal/graph.h"
#include "lib/graph_layout/internal/group.h"
#include "tests/lib/sample_graphs.h"

namespace Lattenby {
namespace {

using namespace Extensions;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(GraphModel, PlugsArePlacedOnTheirNodeAndFaceAwayFromIt) {
    Impl::Node node;
    node.SetSize({100, 50});
    node.SetCenter({0, 0});
    using enum PlugPosition;
    const struct {
        PlugPosition position;
        Vector2 onPage, normal;
    } cases[] = {{TopLeft, {-50, -25}, {-1, 0}}, {TopCenter, {0, -25}, {0, -1}}, {MidRight, {50, 0}, {1, 0}},
                 {MidCenter, {0, 0}, {0, 0}},    {BotLeft, {-50, 25}, {-1, 0}},  {None, {-50, -25}, {-1, 0}},
                 {Floating, {10, 10}, {0, 1}}};
    const auto plug = node.CreatePlug();
    for (const auto& c : cases) {
        // Puts the plug back at (60, 35) within the node, because Floating keeps the location it
        // finds. The node's top left corner is at (-50, -25), which makes that (10, 10) on the
        // page.
        AddPlug(node, plug, Vector2(60, 35));
        AddPlug(node, plug, c.position);
        EXPECT_EQ(DocumentLocation(*plug), c.onPage);
        EXPECT_EQ(Normal(*plug), c.normal);
    }
    // Adding the same plug fourteen times has left it on the node once.
    EXPECT_THAT(node.Plugs(), ElementsAre(plug));
}

TEST(GraphModel, LinkingNodesMakesFreshPlugsAndLinkingPlugsNeedsNodes) {
    SampleGraph graph(2, "ab ab");
    Add(graph, graph.Nodes()[0]);
    EXPECT_EQ(graph.Nodes().size(), 2u);
    EXPECT_EQ(graph['a'].Plugs().size(), 2u);
    // The second plug is on no node, so the link is refused and the count below stays at 2.
    EXPECT_FALSE(AddLink(graph, graph['a'].Plugs()[0], std::make_shared<Impl::Plug>()));
    EXPECT_FALSE(AddLink(graph, nullptr, graph['a'].Plugs()[0]));
    EXPECT_EQ(graph.Links().size(), 2u);
}

TEST(InternalGraph, CopiesByListPositionAndRejectsStrayEnds) {
    SampleGraph source(2);
    // This unused plug takes index 0, so the link's tail is plug 1 of its node.
    source['a'].CreatePlug();
    source.Join(0, 1, PlugPosition::BotRight);
    const Internal::Graph copy(source);
    EXPECT_EQ(copy.Links.at(0)->Tail, copy.Nodes[0]->Plugs.at(1));
    EXPECT_EQ(copy.Links[0]->Head, copy.Nodes[1]->Plugs.at(0));
    // Half of 100 by 50, as the copy measures from the middle of the node.
    EXPECT_EQ(copy.Links[0]->Tail->NodeLocation, Vector2(50, 25));

    // The link still ends at this plug, but its node no longer lists it, so it has no position to
    // copy by.
    Remove(source['b'], source.Links()[0]->Head());
    EXPECT_THROW(Internal::Graph{source}, std::out_of_range);
    Impl::Node outsider;
    source.Links()[0]->SetHead(outsider.CreatePlug());
    EXPECT_THROW(Internal::Graph{source}, std::out_of_range);
}

TEST(InternalGraph, FindsAndDeletesAttachedLinks) {
    SampleGraph source(3, "ab bb bc");
    Internal::Graph graph(source);
    const auto links = graph.Links;
    const auto nodes = graph.Nodes;
    EXPECT_EQ(graph.GetLinksAttachedTo(*nodes[1]), links);
    EXPECT_THAT(graph.GetLinksAttachedTo(*nodes[1], PlugConnectionType::Input), ElementsAre(links[0], links[1]));
    EXPECT_THAT(graph.GetLinksAttachedTo({nodes[0], nodes[2]}, PlugConnectionType::Output), ElementsAre(links[0]));

    nodes[0]->Deletable = false;
    // Node a stays, being not deletable, yet its link ab goes as well as bc. Only the loop bb is
    // left, which makes b its own parent.
    graph.DeleteNodes({nodes[0], nodes[2]});
    EXPECT_THAT(graph.Nodes, ElementsAre(nodes[0], nodes[1]));
    EXPECT_THAT(graph.Links, ElementsAre(links[1]));
    EXPECT_THAT(nodes[1]->NodeParents, ElementsAre(nodes[1]));

    Internal::Plug loose;
    graph.NewLink(*links[1]->Tail, loose);
    links[1]->Deletable = false;
    graph.DeleteLinks(*links[1]->Head);
    EXPECT_THAT(graph.Links, ElementsAre(links[1]));
}

TEST(InternalGraph, APlugThatIsNotStaticGoesWithItsLastLink) {
    Internal::Graph graph;
    Internal::Node& node = graph.NewNode();
    Internal::Plug& lasting = node.NewPlug();
    Internal::Plug& passing = node.NewPlug();
    passing.Static = false;
    graph.NewLink(lasting, passing);
    // The first link still holds the passing plug, so both plugs stay for now.
    graph.Remove(graph.NewLink(passing, lasting));
    EXPECT_THAT(node.Plugs, ElementsAre(&lasting, &passing));
    // The node is read after this, so removal must not destroy it.
    graph.Remove(node);
    EXPECT_THAT(node.Plugs, ElementsAre(&lasting));
    EXPECT_THAT(graph.Nodes, IsEmpty());
}

TEST(InternalGraph, GroupsTakeNodesFromEachOtherAndKnowTheirAncestors) {
    Internal::Group root, child, grandchild;
    child.ParentGroup = &root;
    grandchild.ParentGroup = &child;
    EXPECT_TRUE(grandchild.IsAncestor(&root));
    EXPECT_TRUE(root.IsAncestor(nullptr));
    EXPECT_FALSE(child.IsAncestor(&child));

    Internal::Node node;
    root.Add(node);
    // With this set, adding the node to child has to take it out of root.
    node.Group = &root;
    child.Add(node);
    child.Add(child);
    EXPECT_THAT(root.Nodes, IsEmpty());
    EXPECT_THAT(child.Nodes, ElementsAre(&node));
}

}  // namespace
}  // namespace Lattenby
