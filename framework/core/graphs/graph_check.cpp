#include "framework/core/graphs/graph_check.h"

#include "engine/assets/content_check.h"
#include "engine/assets/scene_loading.h"
#include "framework/core/graphs/graph_links.h"
#include "framework/core/graphs/instant_paths.h"
#include "framework/core/scenes/state_scene_proxy.h"
#include "framework/core/states/state_def.h"
#include "framework/core/states/state_machine.h"

namespace {

using enum StatePointType;

std::string Listed(const std::vector<std::string>& names) { return names.empty() ? "none" : Join(names, ", "); }

bool LeavesFrom(const std::vector<StateLink>& links, std::string_view point) {
    return FindIf(links, [&](const StateLink& link) { return EqualsIgnoreCase(link.From, point); });
}

/// Adds every definition inside `graph`, at any depth, once.
void CollectInside(const StateDef& graph, std::vector<const StateDef*>& inside) {
    for (const auto& child : graph.StateRefs) {
        if (!child->StateDef() || Contains(inside, child->StateDef())) continue;
        inside.push_back(child->StateDef());
        CollectInside(*child->StateDef(), inside);
    }
}

/// The checks of one definition.
class DefinitionCheck {
public:
    DefinitionCheck(const StateDef& graph, const GraphLinks& written, ContentCheck& check)
        : m_graph(graph), m_written(written), m_check(check) {}

    void Run() {
        CheckResources();
        CheckLinks(nullptr, m_graph.EntryLinks);
        CheckMarks();
        if (m_graph.StateRefs.empty()) return;
        CheckAsParent();
        for (const auto& child : m_graph.StateRefs) {
            if (child->StateDef()) CheckChild(*child);
        }
        if (const std::vector<const StateRef*> loop = InstantPaths::FindLoop(m_graph); !loop.empty()) {
            std::string names;
            for (const StateRef* node : loop) names += node->Name() + " -> ";
            m_check.ProblemAt(loop[0]->Source, "no state in the loop {0}{1} waits", names, loop[0]->Name());
        }
    }

private:
    void CheckResources() {
        if (m_graph.IsProxy() && !Scenes::Exists(m_graph.SceneName())) {
            m_check.Problem("there is no scene \"{0}\"", m_graph.SceneName());
        }
        const std::string& path = m_graph.PrefabResourcePath();
        if (path.empty()) return;
        const auto* prefab = Resources::Load<GameObject>(path);
        if (!prefab || !StateDef::FindState(*prefab, m_graph.StateType())) {
            m_check.Problem("\"{0}\" is not a template that carries this state", path);
        }
    }

    void CheckAsParent() {
        if (InstantPaths::LeavesAtOnce(m_graph)) m_check.Problem("a state that leaves at once cannot have children");
        for (const std::string& entry : m_graph.PointNames(Entry)) {
            if (!LeavesFrom(m_graph.EntryLinks, entry) && !IsMarked(GraphLinks::In, entry)) {
                m_check.Problem("the entry \"{0}\" starts nothing; link it, or write \"in.{0} -> none\"", entry);
            }
        }
    }

    void CheckChild(const StateRef& child) {
        CheckLinks(&child, child.Links());
        const std::string& name = child.Name();
        const auto problem = [&](std::string_view format, std::string_view detail = {}) {
            m_check.ProblemAt(child.Source, format, name, detail);
        };

        for (const std::string& exit : child.GetExitNames()) {
            if (!LeavesFrom(child.Links(), exit) && !IsMarked(name, exit)) {
                problem("{0}.{1} leads nowhere; link it, or write \"{0}.{1} -> none\"", exit);
            }
            if (m_graph.PointIndex(exit, Entry) >= 0) {
                problem("{0}.{1} is named like an entry of this graph, which a late request for it would start", exit);
            }
        }
        for (const std::string& key : child.StateDef()->DataKeys()) {
            if (!child.GetValue(key)) problem("{0} needs \"{1}\" in its data", key);
        }
        if (!Contains(m_reached, &child)) problem("no way leads to {0}");

        std::vector<const StateDef*> inside;
        CollectInside(*child.StateDef(), inside);
        if (Contains(inside, &m_graph)) problem("this graph contains itself through {0}");
    }

    /// Those of a child, or with none the entry links.
    void CheckLinks(const StateRef* child, const std::vector<StateLink>& links) {
        std::vector<int> ledOut;
        for (StateLink link : links) {
            const StateRef* target = m_graph.GetStateReference(link.StateID);
            m_graph.BindLink(child, link);
            if (link.FromIndex < 0) {
                NoSuchSource(child, link.From, link.Source);
            } else if (link.DestIndex < 0) {
                NoSuchTarget(target, link);
            } else if (!child && !target) {
                m_check.ProblemAt(link.Source, "an entry cannot lead straight out");
            } else if (Contains(ledOut, link.FromIndex)) {
                m_check.ProblemAt(link.Source, "{0}.{1} has already led out, so this is never followed", child->Name(),
                                  link.From);
            } else if (child && target && target->debugOnly && !child->debugOnly) {
                m_check.ProblemAt(link.Source, "outside debug mode {0} is missing and this leads out", target->Name());
            }
            if (!target) ledOut.push_back(child ? link.FromIndex : -1);
        }
    }

    void CheckMarks() {
        for (const auto& [state, point, where] : m_written.MarkedUnlinked()) {
            const StateRef* child = m_graph.GetStateReference(state);
            if ((child ? child->PointIndex(point, Exit) : m_graph.PointIndex(point, Entry)) < 0) {
                NoSuchSource(child, point, where);
            } else if (LeavesFrom(child ? child->Links() : m_graph.EntryLinks, point)) {
                m_check.ProblemAt(where, "{0}.{1} is linked as well", state, point);
            }
        }
    }

    void NoSuchSource(const StateRef* child, std::string_view point, SourceLocation where) {
        if (child) return NoSuchPoint(child->Name(), *child->StateDef(), Exit, point, where);
        NoSuchPoint("this graph", m_graph, Entry, point, where);
    }

    void NoSuchTarget(const StateRef* target, const StateLink& link) {
        if (target) return NoSuchPoint(target->Name(), *target->StateDef(), Entry, link.Dest, link.Source);
        NoSuchPoint("this graph", m_graph, Exit, link.Dest, link.Source);
    }

    void NoSuchPoint(std::string_view name, const StateDef& definition, StatePointType type, std::string_view point,
                     SourceLocation where) {
        m_check.ProblemAt(where, "{0} has no {1} \"{2}\" (it has {3})", name, type == Entry ? "entry" : "exit", point,
                          Listed(definition.PointNames(type)));
    }

    bool IsMarked(std::string_view state, std::string_view point) const {
        return FindIf(m_written.MarkedUnlinked(), [&](const GraphLinks::Unlinked& mark) {
            return mark.state == state && EqualsIgnoreCase(mark.point, point);
        });
    }

    std::vector<const StateRef*> FindReached() const {
        std::vector<const StateRef*> reached;
        const auto follow = [&](const std::vector<StateLink>& links) {
            for (const StateLink& link : links) {
                const StateRef* target = m_graph.GetStateReference(link.StateID);
                if (target && !Contains(reached, target)) reached.push_back(target);
            }
        };
        follow(m_graph.EntryLinks);
        for (std::size_t i = 0; i < reached.size(); ++i) follow(reached[i]->Links());
        return reached;
    }

    const StateDef& m_graph;
    const GraphLinks& m_written;
    ContentCheck& m_check;
    const std::vector<const StateRef*> m_reached = FindReached();
};

/// Finds the component that each component state of a machine's graph will bind to.
class BindingCheck {
public:
    BindingCheck(const StateMachine& machine, ContentCheck& check) : m_machine(machine), m_check(check) {}

    void Visit(const StateDef& definition, bool belowProxy) {
        if (Contains(m_visited, std::pair(&definition, belowProxy))) return;
        m_visited.emplace_back(&definition, belowProxy);

        const Type* type = definition.StateType();
        belowProxy |= definition.IsProxy();
        if (definition.IsComponent() && definition.PrefabResourcePath().empty()) CheckBinding(definition, belowProxy);
        belowProxy |= type && type->Is(TypeOf<StateSceneProxy>());
        for (const auto& child : definition.StateRefs) {
            if (child->StateDef()) Visit(*child->StateDef(), belowProxy);
        }
    }

private:
    void CheckBinding(const StateDef& definition, bool belowProxy) {
        const Type& type = *definition.StateType();
        const auto isExactly = [&](const Component* component) { return &component->GetType() == &type; };
        if (const auto* own = FindIf(m_ownStates, isExactly)) {
            if (definition.DisableGameObject() && m_machine.GetTransform().IsChildOf((*own)->GetTransform())) {
                m_check.Problem("{0} would switch off its own machine; give it \"m_disableGameObject: false\"",
                                type.Name());
            }
        } else if (!belowProxy || std::ranges::none_of(m_check.All<Component>(), isExactly)) {
            m_check.Problem("no {0} is below this machine{1}, so a blank one would be made", type.Name(),
                            belowProxy ? " or in any scene" : "");
        }
    }

    const StateMachine& m_machine;
    ContentCheck& m_check;
    const StateMachine::Components m_ownStates = StateMachine::StatesBelow(m_machine);
    std::vector<std::pair<const StateDef*, bool>> m_visited;
};

}  // namespace

void GraphCheck::Definition(const StateDef& graph, const GraphLinks& written, ContentCheck& check) {
    DefinitionCheck(graph, written, check).Run();
}

void GraphCheck::Machine(const StateMachine& machine, const StateDef* root, int entryIndex, ContentCheck& check) {
    if (!root) return check.Problem("a state machine needs an m_rootState");
    if (!HasIndex(root->StatePoints(), entryIndex) || !root->StatePoints()[entryIndex].IsEntry()) {
        check.Problem("point {0} of {1} is not an entry", entryIndex, root->Name());
    }
    for (const auto& child : root->StateRefs) {
        for (const StateLink& link : child->Links()) {
            if (!root->GetStateReference(link.StateID)) check.ProblemAt(link.Source, "a root graph cannot be left");
        }
    }
    BindingCheck(machine, check).Visit(*root, false);
}
