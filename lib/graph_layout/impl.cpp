/*
 * Makes the plain plugs and links that a graph or node hands out.
 */
#include "lib/graph_layout/impl.h"

#include "lib/graph_layout/extensions.h"

namespace Lattenby::Impl {

std::shared_ptr<IPlug> Node::CreatePlug() {
    auto plug = std::make_shared<Plug>();
    Extensions::AddPlug(*this, plug);
    return plug;
}

std::shared_ptr<ILink> Graph::CreateLink() { return std::make_shared<Link>(); }

// The plug names its node but is not in the node's list until Extensions::Add puts it there.
std::shared_ptr<IPlug> Graph::CreatePlug(INode& node) {
    auto plug = std::make_shared<Plug>();
    plug->SetNode(&node);
    return plug;
}

}  // namespace Lattenby::Impl
