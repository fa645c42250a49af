/*
 * Moves nodes between groups and answers which group encloses which.
 */
#include "lib/graph_layout/internal/group.h"

#include "engine/base/containers.h"

namespace Lattenby::Internal {

void Group::Add(Node& node) {
    if (node.Group) Engine::RemoveFirst(node.Group->Nodes, &node);
    if (&node != this) Nodes.push_back(&node);
}

bool Group::IsAncestor(const Group* group) const {
    // Climbs the parents; null matches at the outermost group, whose parent is null.
    return ParentGroup == group || (ParentGroup && ParentGroup->IsAncestor(group));
}

}  // namespace Lattenby::Internal
