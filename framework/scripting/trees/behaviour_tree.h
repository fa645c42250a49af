#pragma once

#include "framework/core/resetable.h"
#include "framework/scripting/quests/quest_element.h"
#include "framework/scripting/trees/composites.h"

namespace Kestrune::BT {

/// Runs a tree. Its owner calls `ResetTree`, then `Tick` every frame while the root is `Running`, then `CloseDown`.
class BehaviourTree final : public Component, public IElementDataProvider, public IResetable {
public:
    /// The tree on the active object with that tag, if there is one.
    static BehaviourTree* FindFlow(std::string_view flowTag);

    RootNode* Root() const { return m_behaviourTree; }
    void SetRoot(RootNode* root) { m_behaviourTree = root; }
    /// Whether its owner should report the nodes that start and stop.
    bool LogAnalytics() const { return m_logAnalyticEvents; }

    void ResetTree();
    void Tick();
    /// Stops no node: an action that is still running hears only its `CloseDown`.
    void CloseDown();
    void Reset() override { ResetTree(); }

private:
    REFLECTED(BehaviourTree);
    void OnLoaded() override;
    void Check(ContentCheck& check) const override;
    void Start() override { m_started = false; }
    void Update() override;
    void OnDestroy() override;

    void CallOnEveryNode(void (ILeafNode::*operation)());

    bool m_started = false;
    Ref<RootNode> m_behaviourTree;  ///< Content may leave it out, for the first root on or below this object.
    bool m_autoUpdate = false;
    bool m_loop = false;
    bool m_logAnalyticEvents = false;
};

}  // namespace Kestrune::BT
