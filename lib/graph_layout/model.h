#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "lib/graph_layout/bounds.h"
#include "lib/graph_layout/layouts/layout_settings.h"

// The roles through which a caller hands its graph to a layout. `Data`, `Label` and `GroupIndex` are the caller's
// own: no layout reads them.

/// A node that wants to be told its layer, counted from 0.
class IRank {
public:
    virtual ~IRank() = default;

    virtual int Rank() const = 0;
    virtual void SetRank(int rank) = 0;
};

namespace Lattenby {

class INode;

/// A point on a node where links attach.
class IPlug {
public:
    virtual ~IPlug() = default;

    virtual const std::any& Data() const = 0;
    virtual void SetData(std::any data) = 0;
    /// The node owns the plug, not the other way round.
    virtual INode* Node() const = 0;
    virtual void SetNode(INode* node) = 0;
    /// From the node's top-left corner.
    virtual Vector2 LocalLocation() const = 0;
    virtual void SetLocalLocation(const Vector2& location) = 0;
};

/// An arrow between two plugs. A layout puts the tail before the head.
class ILink {
public:
    virtual ~ILink() = default;

    virtual const std::any& Data() const = 0;
    virtual void SetData(std::any data) = 0;
    virtual std::shared_ptr<IPlug> Tail() const = 0;
    virtual void SetTail(std::shared_ptr<IPlug> tail) = 0;
    virtual std::shared_ptr<IPlug> Head() const = 0;
    virtual void SetHead(std::shared_ptr<IPlug> head) = 0;
};

/// A box with plugs.
class INode {
public:
    virtual ~INode() = default;

    virtual const std::any& Data() const = 0;
    virtual void SetData(std::any data) = 0;
    virtual const std::string& Label() const = 0;
    virtual void SetLabel(std::string label) = 0;
    virtual int GroupIndex() const = 0;
    virtual void SetGroupIndex(int index) = 0;
    virtual std::vector<std::shared_ptr<IPlug>>& Plugs() = 0;
    /// The top-left corner.
    virtual Vector2 Location() const = 0;
    virtual void SetLocation(const Vector2& corner) = 0;
    virtual Vector2 Size() const = 0;
    virtual void SetSize(const Vector2& size) = 0;
    virtual Rect rect() const = 0;
    virtual void SetRect(const Rect& rect) = 0;
    /// The new plug is already among `Plugs`.
    virtual std::shared_ptr<IPlug> CreatePlug() = 0;
};

/// Nodes and the links between them. To be laid out, each end of each link must be among the plugs of a listed node.
class IGraph {
public:
    virtual ~IGraph() = default;

    virtual std::vector<std::shared_ptr<INode>>& Nodes() = 0;
    virtual std::vector<std::shared_ptr<ILink>>& Links() = 0;
    /// Neither adds what it makes to a list.
    virtual std::shared_ptr<ILink> CreateLink() = 0;
    virtual std::shared_ptr<IPlug> CreatePlug(INode& node) = 0;
};

/// The part of the page that is on show.
class IView {
public:
    virtual ~IView() = default;

    virtual Vector2 Location() const = 0;
    virtual void SetLocation(const Vector2& corner) = 0;
    virtual Vector2 Size() const = 0;
    virtual void SetSize(const Vector2& size) = 0;
};

/// A caller's node that holds other nodes. The layouts treat it as any other node.
class IGroup : public INode {
public:
    virtual std::shared_ptr<Layouts::LayoutSettings> LayoutSettings() const = 0;
    virtual void SetLayoutSettings(std::shared_ptr<Layouts::LayoutSettings> settings) = 0;
    virtual Layouts::LayoutMethod LayoutMethod() const = 0;
    virtual void SetLayoutMethod(Layouts::LayoutMethod method) = 0;
    virtual std::vector<std::shared_ptr<INode>>& Nodes() = 0;
    virtual IGroup* ParentGroup() const = 0;
    virtual void SetParentGroup(IGroup* parent) = 0;
    virtual std::vector<std::shared_ptr<IGroup>>& ChildGroups() = 0;
    virtual void Add(std::shared_ptr<INode> node) = 0;
};

}  // namespace Lattenby
