/*
 * Checks the ranks that NetworkSimplex gives to nodes, in three ways: against exact ranks, against
 * a known least cost, and against a search through every possible ranking of small random graphs.
 * Each test builds an Internal::Graph from a SampleGraph, changes it where needed and passes it to
 * Solved, which leaves the ranks in the nodes for Cost to read.
 */
#include "lib/graph_layout/layouts/network_simplex.h"

#include <climits>

#include <gmock/gmock.h>

#include "tests/lib/sample_graphs.h"

namespace Lattenby::Layouts {
namespace {

using Internal::Graph;

std::vector<int> Solved(Graph& graph) {
    // Done here and not by the tests, since some of them drop links or swap their ends after the
    // graph is built.
    graph.BuildNodeRelationships();
    EXPECT_TRUE(NetworkSimplex().Solve(graph));
    std::vector<int> ranks;
    for (const auto* node : graph.Nodes) ranks.push_back(node->Rank);
    return ranks;
}

/// The greatest `int` when a link is too short.
int Cost(const Graph& graph) {
    int cost = 0;
    for (const auto* link : graph.Links) {
        if (link->Slack() < 0) return INT_MAX;
        cost += link->Weight * link->Length();
    }
    return cost;
}

/// Tries every rank from 0 to `highest` on every node from `index` on.
int LeastCost(Graph& graph, int highest, std::size_t index = 0) {
    if (index == graph.Nodes.size()) return Cost(graph);
    int least = INT_MAX;
    // The loop counts in the node's own rank, so a search ends with every rank at `highest` + 1
    // and the solver's ranks are lost.
    for (int& rank = graph.Nodes[index]->Rank = 0; rank <= highest; ++rank) {
        least = std::min(least, LeastCost(graph, highest, index + 1));
    }
    return least;
}

TEST(NetworkSimplex, GivesExactRanks) {
    // Only differences between ranks count, so they may be negative: "ab bc dc" at -1, 0, 1, 0
    // gives each link length 1.
    const struct {
        const char *what, *links;
        std::vector<int> ranks;
    } cases[] = {
        {"a chain", "ab bc", {0, 1, 2}},
        {"the tree moves to reach a node", "ab bc dc", {-1, 0, 1, 0}},
        {"two pieces", "ab bc dc", {-1, 0, 1, 0, 0}},
        {"an exchange", "ac ae bc bd cf de ef", {0, -1, 1, 0, 1, 2}},
        {"balancing", "ac af bc bd de ef", {0, -1, 1, 0, 1, 2}},
        {"all below zero", "bg cg db ea fa fd hb he hg", {-1, -2, -2, -3, -2, -4, -1, -3}},
    };
    for (const auto& c : cases) {
        // The number of ranks sets the number of nodes, which is how "two pieces" gets a fifth
        // node without links.
        SampleGraph source(static_cast<int>(c.ranks.size()), c.links);
        Graph graph(source);
        EXPECT_EQ(Solved(graph), c.ranks) << c.what;
    }
}

TEST(NetworkSimplex, ExchangesTheOnlyLinkOfTheRoot) {
    SampleGraph source(6, "ac ae ba bf dc de ec fd");
    Graph graph(source);
    Solved(graph);
    // The chain b, f, d, e, c needs ranks 0 to 4, and a is best at 2. In the order listed the
    // links then cost 2 + 1 + 2 + 1 + 2 + 1 + 1 + 1.
    EXPECT_EQ(Cost(graph), 11);
}

TEST(NetworkSimplex, StopsWhenNoLinkCanEnterInPlaceOfOneThatLeaves) {
    // A negative weight gives the only tree link a negative cut value, and no other link crosses its cut.
    SampleGraph source(2, "ab");
    Graph graph(source);
    graph.Links[0]->Weight = -1;
    EXPECT_THAT(Solved(graph), testing::ElementsAre(0, 1));
}

TEST(NetworkSimplex, LeavesRanksAloneWhenNoLinkIsTight) {
    SampleGraph source(2, "ab");
    Graph graph(source);
    // The link is long enough but has slack, and the ranks come back as they were set.
    graph.Nodes[1]->Rank = 5;
    EXPECT_THAT(Solved(graph), testing::ElementsAre(0, 5));
}

TEST(NetworkSimplex, ComplainsOfACycle) {
    SampleGraph source(2, "ab ba");
    Graph graph(source);
    testing::internal::CaptureStdout();
    const std::vector<int> ranks = Solved(graph);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Toruble in Init_Rank().Offending node.Offending node.");
    EXPECT_THAT(ranks, testing::ElementsAre(0, 0));
}

TEST(NetworkSimplex, MatchesBruteForceOnSmallConnectedGraphs) {
    Engine::RandomGenerator random(1);
    for (int trial = 0; trial < 200; ++trial) {
        const int nodes = random.Range(4, 7);
        SampleGraph source = SampleGraph::Random(random, nodes, nodes + random.Range(0, 5), true);
        Graph graph(source);
        // Links that all run from the lower node to the higher cannot form a cycle.
        std::erase_if(graph.Links, [](const auto* link) { return link->Tail->Node == link->Head->Node; });
        for (auto* link : graph.Links) {
            if (link->TailNode().Height() > link->HeadNode().Height()) std::swap(link->Tail, link->Head);
            if (trial % 2 == 1) link->Weight = random.Range(0, 6);
        }
        Solved(graph);
        // Taken before the search below, which overwrites the ranks.
        const int cost = Cost(graph);
        // In a connected graph some cheapest ranking has a tree of links of length 1, so it spans
        // at most `nodes` - 1 ranks.
        ASSERT_EQ(cost, LeastCost(graph, nodes - 1)) << trial;
    }
}

}  // namespace
}  // namespace Lattenby::Layouts
