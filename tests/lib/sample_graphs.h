#pragma once

#include <string_view>

#include "engine/base/random.h"
#include "engine/base/text.h"
#include "lib/graph_layout/extensions.h"
#include "lib/graph_layout/impl.h"

namespace Lattenby {

/// A caller's graph whose nodes are called a, b, c and so on.
class SampleGraph : public Impl::Graph {
public:
    /// `links` is as in "ab bc", each pair running from the middle of one node to the middle of another.
    explicit SampleGraph(int nodes, std::string_view links = "") {
        for (int i = 0; i < nodes; ++i) {
            Nodes().push_back(std::make_shared<Impl::Node>());
            At(i).SetSize({100, 50});
        }
        for (const std::string& pair : Engine::Split(links, " ", Engine::EmptyPieces::Drop)) {
            Join(pair[0] - 'a', pair[1] - 'a');
        }
    }

    /// Nodes of mixed sizes, and links between any sides of any two, or of one. A connected one starts from a tree.
    static SampleGraph Random(Engine::RandomGenerator& random, int nodes, int links, bool connected) {
        SampleGraph graph(nodes);
        for (const auto& node : graph.Nodes()) {
            const float width = random.Range(20.0f, 160.0f);
            node->SetSize({width, random.Range(20.0f, 160.0f)});
        }
        for (int i = 1; i <= links; ++i) {
            const bool ofTree = connected && i < nodes;
            int tail = ofTree ? i : random.Range(0, nodes);
            int head = random.Range(0, ofTree ? i : nodes);
            if (random.Range(0, 2) == 0) std::swap(tail, head);
            const auto from = static_cast<PlugPosition>(random.Range(0, 9));
            graph.Join(tail, head, from, static_cast<PlugPosition>(random.Range(0, 9)));
        }
        return graph;
    }

    Impl::Node& At(int index) { return static_cast<Impl::Node&>(*Nodes().at(index)); }
    Impl::Node& operator[](char name) { return At(name - 'a'); }

    void Join(int tail, int head, PlugPosition from = PlugPosition::MidCenter,
              PlugPosition to = PlugPosition::MidCenter) {
        const auto link = Extensions::AddLink(*this, At(tail), At(head));
        Extensions::CalculateLocations(*link->Tail(), from);
        Extensions::CalculateLocations(*link->Head(), to);
    }
};

}  // namespace Lattenby
