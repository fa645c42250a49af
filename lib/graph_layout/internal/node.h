#pragma once

#include <any>
#include <list>
#include <vector>

#include "lib/graph_layout/model.h"
#include "lib/graph_layout/plug_position.h"

/// The layouts' own copy of a graph, with the working fields of every phase.
namespace Lattenby::Internal {

struct Group;
struct Link;
struct Node;

/// What nodes and plugs share: a rectangle, and an address that lists point to.
struct Container : Bounds {
    Container() = default;
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;
};

/// A point on a node where links attach.
struct Plug : Container {
    explicit Plug(PlugPosition position = PlugPosition::Floating) : Position(position) {}
    explicit Plug(const IPlug& source) : Source(&source) {}

    /// Brings both locations up to date with `Position` and the size of the node, which it must have.
    void CalculateLocations();

    Internal::Node* Node = nullptr;
    const IPlug* const Source = nullptr;
    PlugPosition Position = PlugPosition::Floating;
    Layouts::Alignment HAlign = Layouts::Alignment::Center;
    Layouts::Alignment VAlign = Layouts::Alignment::Center;
    bool Static = true;  ///< Stays on its node when its last link is removed.
    std::any Data;
    Vector2 LocalLocation;  ///< From the node's top-left corner.
    Vector2 NodeLocation;   ///< From the node's centre.
};

/// A box to be placed.
struct Node : Container {
    Node();
    explicit Node(INode& source);
    virtual ~Node() = default;

    /// Adds a new plug that lives as long as this node.
    Plug& NewPlug(PlugPosition position = PlugPosition::Floating);
    void Add(Plug& plug);
    /// The plug still names this node.
    void Remove(Plug& plug);

    /// The layer, until the breadth is solved; from then on the breadth coordinate of the centre.
    int Rank = 0;

    // Cycle breaking and the spanning tree
    bool Marked = false;
    bool OnStack = false;
    int Lim = 0;          ///< Number in a post-order walk of the tree.
    int Low = 0;          ///< The least `Lim` in this node's subtree.
    int Priority = 0;     ///< In-links whose tails have no initial rank yet.
    Link* Par = nullptr;  ///< The tree link towards the root.
    std::vector<Link*> OutTreeLinks;
    std::vector<Link*> InTreeLinks;

    // Filled by `Graph::BuildNodeRelationships`, one entry per link
    std::vector<Link*> OutLinks;
    std::vector<Link*> InLinks;
    std::vector<Node*> NodeParents;
    std::vector<Node*> NodeChildren;

    // Layers
    int RankGroup = -1;  ///< Nodes with the same number, 0 or more, share a layer.
    int Position = 0;    ///< Index in its layer.
    float Median = 0;    ///< Of its neighbours' positions in the layer before.
    bool Dummy = false;  ///< Made to split a long link.

    INode* Source = nullptr;
    std::vector<Plug*> Plugs;
    Internal::Group* Group = nullptr;
    Node* VirtualNode = nullptr;  ///< Its counterpart while the breadth is solved.
    bool Deletable = true;
    std::any Tag;

private:
    std::list<Plug> m_ownPlugs;
};

/// A node of an auxiliary graph, with one plug at its centre.
struct VirtualNode : Node {
    Internal::Plug& Plug = NewPlug(PlugPosition::MidCenter);
};

/// An arrow between two plugs, and a demand on the ranks of their nodes.
struct Link {
    Node& TailNode() const { return *Tail->Node; }
    Node& HeadNode() const { return *Head->Node; }
    bool TreeLink() const { return TreeIndex != -1; }
    /// 0 while an end has no node.
    int Length() const { return Tail->Node && Head->Node ? HeadNode().Rank - TailNode().Rank : 0; }
    int Slack() const { return Length() - MinLength; }

    /// Joins or leaves the link lists of its two nodes.
    void Attach();
    void Detach();

    Plug* Tail = nullptr;
    Plug* Head = nullptr;
    int MinLength = 1;
    int Weight = 1;      ///< What each unit of length costs.
    int CutValue = 0;    ///< What stretching this tree link by one unit would add to the total cost.
    int TreeIndex = -1;  ///< In the solver's list of tree links.
    bool Reversed = false;
    bool Deletable = true;
};

}  // namespace Lattenby::Internal
