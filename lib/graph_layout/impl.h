/*
 * Stores a caller's graph in ordinary members behind the model's interfaces. A graph shares
 * ownership of its nodes and links, a node of its plugs, and a link of the plugs at its two ends,
 * while a plug points back to its node without owning it. Node and View take their geometry from
 * Bounds and forward the interface calls to it. The lists are handed out by reference, so callers
 * and the Extensions functions change them in place.
 */
#pragma once

#include "lib/graph_layout/model.h"

/// Plain implementations of the model's roles, for a caller that has no classes of its own.
namespace Lattenby::Impl {

/// A plug that starts at its node's top-left corner.
class Plug : public IPlug {
public:
    const std::any& Data() const override { return m_data; }
    void SetData(std::any data) override { m_data = std::move(data); }
    INode* Node() const override { return m_node; }
    void SetNode(INode* node) override { m_node = node; }
    Vector2 LocalLocation() const override { return m_location; }
    void SetLocalLocation(const Vector2& location) override { m_location = location; }

private:
    Vector2 m_location;
    std::any m_data;
    // Not owning: the node shares ownership of its plugs, so a shared pointer back would form a
    // cycle that is never freed. The node must outlive any use of this pointer.
    INode* m_node = nullptr;
};

/// A link that starts without ends.
class Link : public ILink {
public:
    const std::any& Data() const override { return m_data; }
    void SetData(std::any data) override { m_data = std::move(data); }
    std::shared_ptr<IPlug> Tail() const override { return m_tail; }
    void SetTail(std::shared_ptr<IPlug> tail) override { m_tail = std::move(tail); }
    std::shared_ptr<IPlug> Head() const override { return m_head; }
    void SetHead(std::shared_ptr<IPlug> head) override { m_head = std::move(head); }

private:
    std::any m_data;
    // Shared with the node, so a plug taken off its node lives on while a link still ends at it.
    std::shared_ptr<IPlug> m_tail;
    std::shared_ptr<IPlug> m_head;
};

/// A node that also remembers its layer.
class Node : public Bounds, public INode, public IRank {
public:
    const std::any& Data() const override { return m_data; }
    void SetData(std::any data) override { m_data = std::move(data); }
    const std::string& Label() const override { return m_label; }
    void SetLabel(std::string label) override { m_label = std::move(label); }
    int GroupIndex() const override { return m_groupIndex; }
    void SetGroupIndex(int index) override { m_groupIndex = index; }
    // Pushing a plug straight into this list does not set the plug's node; Extensions::AddPlug
    // does both.
    std::vector<std::shared_ptr<IPlug>>& Plugs() override { return m_plugs; }
    // Bounds has functions of the same names that are not virtual, so they do not implement INode
    // by themselves. These overrides join the two bases, and the Bounds:: prefix keeps each from
    // calling itself.
    Vector2 Location() const override { return Bounds::Location(); }
    void SetLocation(const Vector2& corner) override { Bounds::SetLocation(corner); }
    Vector2 Size() const override { return Bounds::Size(); }
    void SetSize(const Vector2& size) override { Bounds::SetSize(size); }
    Rect rect() const override { return Bounds::rect(); }
    void SetRect(const Rect& rect) override { Bounds::SetRect(rect); }
    std::shared_ptr<IPlug> CreatePlug() override;
    int Rank() const override { return m_rank; }
    // Directed writes the layer here when it finds that a source node is also an IRank.
    void SetRank(int rank) override { m_rank = rank; }

private:
    std::vector<std::shared_ptr<IPlug>> m_plugs;
    std::any m_data;
    std::string m_label;
    int m_groupIndex = 0;
    int m_rank = 0;
};

/// A graph whose new links and plugs are the plain ones above.
class Graph : public IGraph {
public:
    std::vector<std::shared_ptr<INode>>& Nodes() override { return m_nodes; }
    // A link from CreateLink is not in this list yet; Extensions::AddLink sets both ends and then
    // appends it.
    std::vector<std::shared_ptr<ILink>>& Links() override { return m_links; }
    std::shared_ptr<ILink> CreateLink() override;
    std::shared_ptr<IPlug> CreatePlug(INode& node) override;

private:
    std::vector<std::shared_ptr<INode>> m_nodes;
    std::vector<std::shared_ptr<ILink>> m_links;
};

/// A view that is only a rectangle.
class View : public Bounds, public IView {
public:
    // Forwarded to Bounds for the same reason as in Node, so both bases see one rectangle.
    Vector2 Location() const override { return Bounds::Location(); }
    void SetLocation(const Vector2& corner) override { Bounds::SetLocation(corner); }
    Vector2 Size() const override { return Bounds::Size(); }
    void SetSize(const Vector2& size) override { Bounds::SetSize(size); }
};

}  // namespace Lattenby::Impl
