#pragma once

#include <optional>

#include "framework/core/cached_behaviour.h"
#include "framework/scripting/trees/node.h"

namespace Kestrune::BT {

/// The base of the nodes with children, which are the first node on each of its object's children. It finds them, and
/// its root, once: later changes to the hierarchy are not seen. Stopping it does not stop them.
class TreeNode : public NodeComponent<CachedBehaviour, ITreeNode> {
public:
    /// A new object that is named after the class and carries such a node; none for a class that is not one.
    static ILeafNode* Create(const Type& nodeType);
    template <class T>
    static T* Create() {
        return Cast<T>(Create(TypeOf<T>()));
    }

    /// Itself, when it has no parent.
    ITreeNode* Root() final;
    bool Expand() const override { return m_expand; }
    void SetExpand(bool expand) override { m_expand = expand; }
    int ChildCount() override { return CountOf(Children()); }
    const std::vector<Ref<ILeafNode>>& Children() override;
    void AddChild(ILeafNode* child) override;
    void AddChild(int index, ILeafNode* child) override;
    void RemoveChild(ILeafNode* child) override;
    virtual Color Tint() const { return Color::Grey; }

    void Initialise() override { m_childStarted = false; }
    void StartNode() override;

protected:
    /// These raise the root's events, if it is a `RootNode`.
    void AnnounceStart(ILeafNode& child);
    void AnnounceStop(ILeafNode& child);

    bool m_childStarted = false;

private:
    REFLECTED(TreeNode);

    bool m_expand = false;
    std::optional<std::vector<Ref<ILeafNode>>> m_children;
    Ref<ITreeNode> m_root;
};

}  // namespace Kestrune::BT
