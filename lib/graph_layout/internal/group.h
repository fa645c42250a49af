#pragma once

#include "lib/graph_layout/internal/node.h"

namespace Lattenby::Layouts {
class Layout;
}

namespace Lattenby::Internal {

/// A node that holds other nodes and says how they are laid out. Its members do not follow it when it moves.
struct Group : Node {
    /// Takes the node from its present group. Setting the node's `Group` is left to the caller.
    void Add(Node& node);
    /// Whether `group` encloses this one. None encloses every group.
    bool IsAncestor(const Group* group) const;
    /// Nothing moves or sizes a group, so a group's members stay where their own layout put them.
    void Reposition(float /*X*/, float /*Y*/) {}
    void Resize(float /*width*/, float /*height*/) {}

    Vector2 OldLocation;                                      ///< Kept while its parent is laid out.
    std::shared_ptr<Layouts::LayoutSettings> LayoutSettings;  ///< None means the main settings.
    Layouts::LayoutMethod LayoutMethod = Layouts::LayoutMethod::Inherit;
    std::vector<Node*> Nodes;
    Group* ParentGroup = nullptr;
    std::vector<Group*> ChildGroups;
    bool AllDirty = false;                    ///< The members have been laid out.
    std::shared_ptr<Layouts::Layout> Layout;  ///< For the method `Custom`.
};

}  // namespace Lattenby::Internal
