/*
 * Builds working nodes with their plugs, and keeps plug positions and the nodes' link lists up to
 * date.
 */
#include "lib/graph_layout/internal/node.h"

#include <stdexcept>

#include "engine/base/containers.h"

namespace Lattenby::Internal {

void Plug::CalculateLocations() {
    // Without a point for this position the plug stays where it is. On a 100 by 100 node, local
    // (100, 50) gives (50, 0) from the centre.
    LocalLocation = PointOnBox(Position, Node->Size()).value_or(LocalLocation);
    NodeLocation = LocalLocation - Node->Size() * 0.5f;
}

Node::Node() { SetSize({100, 100}); }

Node::Node(INode& source) : Source(&source) {
    SetLocation(source.Location());
    SetSize(source.Size());
    // Order matters: Graph pairs source plugs with their copies by index.
    for (const auto& sourcePlug : source.Plugs()) {
        if (!sourcePlug) throw std::invalid_argument("A node's plug list holds an empty entry.");
        Plug& plug = NewPlug();
        plug.LocalLocation = sourcePlug->LocalLocation();
        plug.CalculateLocations();
    }
}

Plug& Node::NewPlug(PlugPosition position) {
    // A list keeps each plug's address fixed, which Plugs and the links rely on.
    Plug& plug = m_ownPlugs.emplace_back(position);
    Add(plug);
    return plug;
}

void Node::Add(Plug& plug) {
    if (Engine::Contains(Plugs, &plug)) return;
    plug.Node = this;
    Plugs.push_back(&plug);
}

void Node::Remove(Plug& plug) {
    if (plug.Node == this) Engine::RemoveFirst(Plugs, &plug);
}

void Link::Attach() {
    TailNode().OutLinks.push_back(this);
    HeadNode().InLinks.push_back(this);
}

void Link::Detach() {
    Engine::RemoveFirst(TailNode().OutLinks, this);
    Engine::RemoveFirst(HeadNode().InLinks, this);
}

}  // namespace Lattenby::Internal
