/*
 * Checks state graphs and the machines that run them, and reports what it finds to a ContentCheck.
 * `Definition` looks at one graph: its resources, its links and marks, its children, and which of
 * those can run at the same time. `Machine` starts at a root graph and walks the graphs nested in
 * it, to see that component states and nested states will find the components they need. Links are
 * bound on copies, so the graphs themselves stay as written.
 */
#include "framework/core/graphs/graph_check.h"

#include "engine/assets/content_check.h"
#include "engine/assets/scene_loading.h"
#include "framework/core/graphs/graph_links.h"
#include "framework/core/graphs/instant_paths.h"
#include "framework/core/scenes/state_scene_proxy.h"
#include "framework/core/states/state.h"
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
        // Added before going deeper, so a graph that contains itself ends the recursion. The
        // starting graph is not added up front and shows up only if something inside leads back to
        // it, which CheckChild relies on.
        inside.push_back(child->StateDef());
        CollectInside(*child->StateDef(), inside);
    }
}

/// The class of the one component that every node of the definition binds to, if it is such a state.
const Type* SharedComponent(const StateDef& definition) {
    return definition.IsComponent() && definition.PrefabResourcePath().empty() ? definition.StateType() : nullptr;
}

/// Those of the definition itself and of every definition inside it.
std::vector<const Type*> SharedComponentsIn(const StateDef& definition) {
    std::vector<const StateDef*> all{&definition};
    CollectInside(definition, all);
    std::vector<const Type*> types;
    for (const StateDef* each : all) {
        // The starting definition may turn up a second time when graphs loop, and several
        // definitions may share a class, so classes are kept distinct.
        if (const Type* type = SharedComponent(*each); type && !Contains(types, type)) types.push_back(type);
    }
    return types;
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
            // CheckChild reads the child's definition without testing it, so a child whose graph
            // is missing must be skipped here.
            if (child->StateDef()) CheckChild(*child);
        }
        CheckSharedComponents();
        if (const std::vector<const StateRef*> loop = InstantPaths::FindLoop(m_graph); !loop.empty()) {
            std::string names;
            // The first name is repeated at the end: a loop of A and B reads "A -> B -> A".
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
            // An unlinked entry is not taken as intended: it needs an explicit mark under
            // `GraphLinks::In`.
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
        const Type* type = child.StateDef()->StateType();
        // A state's class may name, by attribute, the class of object that it works on. A missing
        // object and one of an unrelated class are the same problem.
        if (const auto* wanted = type ? type->Attribute<StateDataObject>() : nullptr) {
            const Object* given = child.DataObject();
            if (!given || !given->GetType().Is(*wanted->type)) {
                problem("{0} needs a {1} as its object", wanted->type->Name());
            }
        }
        // Reached counts any written link, even one whose exit does not exist. CheckLinks reports
        // that one, so it does not also cause this problem.
        if (!Contains(m_reached, &child)) problem("no way leads to {0}");

        std::vector<const StateDef*> inside;
        CollectInside(*child.StateDef(), inside);
        // A child that is this very graph is found as well: its children are then this graph's
        // own, and the child is among them.
        if (Contains(inside, &m_graph)) problem("this graph contains itself through {0}");
    }

    /// A component serves every node of its class, so two of them that run at once share it: the exit that a click
    /// requests goes to the one that ran last, and the first to leave switches the other's object off.
    void CheckSharedComponents() {
        const Type* own = SharedComponent(m_graph);
        std::vector<std::vector<const Type*>> inChild;
        for (const auto& child : m_graph.StateRefs) {
            // A missing graph still gets an empty list, so that positions here match those in
            // StateRefs.
            inChild.push_back(child->StateDef() ? SharedComponentsIn(*child->StateDef()) : std::vector<const Type*>{});
            if (own && Contains(inChild.back(), own)) {
                m_check.ProblemAt(child->Source, "{0} runs a {1} inside a state of that same {1}, which has one",
                                  child->Name(), own->Name());
            }
        }
        std::vector<std::tuple<std::size_t, std::size_t, const Type*>> reported;
        for (const std::vector<std::size_t>& running : FindRunningTogether()) {
            for (std::size_t a = 0; a < running.size(); ++a) {
                for (std::size_t b = a + 1; b < running.size(); ++b) {
                    // The smaller index comes first, so that a pair met in several sets is
                    // recognised. With {0, 2} and then {0, 2, 3}, a class shared by 0 and 2 is
                    // reported once, and the second set adds only the pairs 0 with 3 and 2 with 3.
                    const auto [first, second] = std::minmax(running[a], running[b]);
                    for (const Type* type : inChild[first]) {
                        const auto pair = std::tuple(first, second, type);
                        if (!Contains(inChild[second], type) || Contains(reported, pair)) continue;
                        reported.push_back(pair);
                        m_check.ProblemAt(m_graph.StateRefs[second]->Source,
                                          "{0} and {1} can run at once, and share the one {2}; the exit that a click "
                                          "requests goes to whichever ran last",
                                          m_graph.StateRefs[first]->Name(), m_graph.StateRefs[second]->Name(),
                                          type->Name());
                    }
                }
            }
        }
    }

    /// Each set of children that can be running at one time, as their indices in order, from every entry on.
    std::vector<std::vector<std::size_t>> FindRunningTogether() const {
        // A set can be any subset of the children, so their number may double with each child. At
        // the limit further sets are dropped, and a pair that meets only in those is not reported.
        constexpr std::size_t Limit = 4096;
        std::vector<std::vector<std::size_t>> found;
        const auto indexOf = [&](const StateRef* node) {
            for (std::size_t i = 0; i < m_graph.StateRefs.size(); ++i) {
                if (&*m_graph.StateRefs[i] == node) return std::optional(i);
            }
            return std::optional<std::size_t>();
        };
        // Gives false if a link of that point leads out, which ends the children.
        const auto start = [&](const StateRef* from, int point, std::vector<std::size_t>& running) {
            // The copy lets BindLink fill in the indices without touching the definition. One
            // point may have several links, and all their targets start together.
            for (StateLink link : from ? from->Links() : m_graph.EntryLinks) {
                m_graph.BindLink(from, link);
                if (link.FromIndex != point || link.DestIndex < 0) continue;
                const std::optional<std::size_t> target = indexOf(m_graph.GetStateReference(link.StateID));
                // A link that leads out has no target reference, matches no child and so ends up
                // here. `running` may be half filled by then, so the callers throw it away.
                if (!target) return false;
                if (!Contains(running, *target)) running.push_back(*target);
            }
            // Sets are compared as vectors, so they need one order: {2, 0} and {0, 2} must be
            // equal.
            std::ranges::sort(running);
            return true;
        };
        const auto add = [&](std::vector<std::size_t> running) {
            if (found.size() < Limit && !Contains(found, running)) found.push_back(std::move(running));
        };
        for (int point = 0; point < static_cast<int>(m_graph.StatePoints().size()); ++point) {
            if (std::vector<std::size_t> running;
                m_graph.StatePoints()[point].IsEntry() && start(nullptr, point, running)) {
                add(std::move(running));
            }
        }
        // The list grows while it is read, and the loop ends when no step gives a new set. Say an
        // entry starts 0 and 1, and the one exit of each leads to 2. From {0, 1} come {1, 2} and
        // {0, 2}; when the other one leaves too, both give {2}.
        for (std::size_t next = 0; next < found.size(); ++next) {
            // A copy, because `add` may grow `found` and move its elements.
            const std::vector<std::size_t> running = found[next];
            for (const std::size_t child : running) {
                const StateRef& node = *m_graph.StateRefs[child];
                // A child whose graph is missing is reported where it is named, and starts nothing here.
                if (!node.StateDef()) continue;
                for (int point = 0; point < static_cast<int>(node.StateDef()->StatePoints().size()); ++point) {
                    if (node.StateDef()->StatePoints()[point].IsEntry()) continue;
                    std::vector<std::size_t> after = running;
                    // The child goes before its links start their targets, so one that leads back
                    // to itself is put back. An exit without links just removes it.
                    std::erase(after, child);
                    if (start(&node, point, after)) add(std::move(after));
                }
            }
        }
        return found;
    }

    /// Those of a child, or with none the entry links.
    void CheckLinks(const StateRef* child, const std::vector<StateLink>& links) {
        // The points that have led out so far, so the order of the links counts. With done -> A,
        // then done leading out, then done -> B, only the last is reported.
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
                // A way from one debug-only child to another passes, since both are missing
                // together.
                m_check.ProblemAt(link.Source, "outside debug mode {0} is missing and this leads out", target->Name());
            }
            // Entry links add -1, which matches nothing in the test above, since negative source
            // indices were already turned away. That is why `child` is not null where its name is
            // used there.
            if (!target) ledOut.push_back(child ? link.FromIndex : -1);
        }
    }

    void CheckMarks() {
        for (const auto& [state, point, where] : m_written.MarkedUnlinked()) {
            const StateRef* child = m_graph.GetStateReference(state);
            // A mark whose state is no child is taken as one on an entry of this graph.
            if ((child ? child->PointIndex(point, Exit) : m_graph.PointIndex(point, Entry)) < 0) {
                NoSuchSource(child, point, where);
            } else if (LeavesFrom(child ? child->Links() : m_graph.EntryLinks, point)) {
                m_check.ProblemAt(where, "{0}.{1} is linked as well", state, point);
            }
        }
    }

    void NoSuchSource(const StateRef* child, std::string_view point, SourceLocation where) {
        // A link starts at an exit of a child or at an entry of the graph itself. For its target
        // the two kinds swap, as NoSuchTarget shows.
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
            // The state's name must match exactly; the point's may differ in case.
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
        // Read by index because `follow` appends while this runs. Two children that link only to
        // each other are never added, as the walk starts at the entries.
        for (std::size_t i = 0; i < reached.size(); ++i) follow(reached[i]->Links());
        return reached;
    }

    const StateDef& m_graph;
    const GraphLinks& m_written;
    ContentCheck& m_check;
    // Filled from `m_graph` during construction, so it must be declared after it.
    const std::vector<const StateRef*> m_reached = FindReached();
};

/// Finds the component that each component state of a machine's graph will bind to.
class BindingCheck {
public:
    BindingCheck(const StateMachine& machine, ContentCheck& check) : m_machine(machine), m_check(check) {}

    void Visit(const StateDef& definition, bool belowProxy) {
        // A definition is visited at most once for each value of the flag, since the answer of
        // CheckBinding depends on it. This also ends the walk when graphs contain one another.
        if (Contains(m_visited, std::pair(&definition, belowProxy))) return;
        m_visited.emplace_back(&definition, belowProxy);

        const Type* type = definition.StateType();
        // A proxy definition already counts as below a proxy itself. A state whose class is a
        // StateSceneProxy is first checked with the flag it was given, and only what is inside it
        // gets the flag from it.
        belowProxy |= definition.IsProxy();
        if (definition.IsComponent() && definition.PrefabResourcePath().empty()) CheckBinding(definition, belowProxy);
        belowProxy |= type && type->Is(TypeOf<StateSceneProxy>());
        m_enclosing.push_back(&definition);
        for (const auto& child : definition.StateRefs) {
            if (!child->StateDef()) continue;
            CheckOwner(*child);
            Visit(*child->StateDef(), belowProxy);
        }
        m_enclosing.pop_back();
    }

private:
    /// A nested state looks for its owner among the nodes around it, then among the machine's state components of
    /// exactly that class, then among all active objects: there it may find none, or, in a copy of an object that
    /// carries both, the first copy's.
    void CheckOwner(const StateRef& node) {
        const Type* stateType = node.StateDef()->StateType();
        const StateOwner* owner = stateType ? stateType->Attribute<StateOwner>() : nullptr;
        // One that works for any component at all has no owner to miss.
        if (!owner || owner->type == &TypeOf<Component>() || node.StateDef()->IsComponent()) return;
        const Type& wanted = *owner->type;
        // A node around it may pass the looser `Is` test, while the machine's own components must
        // be of exactly the wanted class.
        const bool enclosed = std::ranges::any_of(m_enclosing, [&](const StateDef* around) {
            return around->IsComponent() && around->StateType() && around->StateType()->Is(wanted);
        });
        const auto isExactly = [&](const Component* component) { return &component->GetType() == &wanted; };
        if (enclosed || FindIf(m_ownStates, isExactly)) return;

        const std::vector<Component*> all = m_check.All<Component>();
        const auto isOwner = [&](const Component* component) { return component->GetType().Is(wanted); };
        const auto besideMachine = [&](const Component* component) {
            return &RootOf(component->GetTransform()) == &RootOf(m_machine.GetTransform());
        };
        // No owner anywhere is a problem, and so is one under the same root as the machine, since
        // copying that root copies both. An owner found only under another root is accepted.
        if (std::ranges::none_of(all, isOwner)) {
            m_check.ProblemAt(node.Source,
                              "{0} finds no {1} around it, below this machine or anywhere, so it has no owner",
                              node.Name(), wanted.Name());
        } else if (std::ranges::any_of(all, [&](const Component* c) { return isOwner(c) && besideMachine(c); })) {
            m_check.ProblemAt(node.Source,
                              "{0} finds its {1} only among all active objects, so each copy of this object would take "
                              "the first copy's; put the {1} below the machine, or {0} inside a {1} state",
                              node.Name(), wanted.Name());
        }
    }

    static const Transform& RootOf(const Transform& transform) {
        const Transform* root = &transform;
        while (root->Parent()) root = root->Parent();
        return *root;
    }

    void CheckBinding(const StateDef& definition, bool belowProxy) {
        const Type& type = *definition.StateType();
        const auto isExactly = [&](const Component* component) { return &component->GetType() == &type; };
        // The machine's own component comes first; `belowProxy` matters only when there is none.
        if (const auto* own = FindIf(m_ownStates, isExactly)) {
            if (definition.DisableGameObject() && m_machine.GetTransform().IsChildOf((*own)->GetTransform())) {
                m_check.Problem("{0} would switch off its own machine; give it \"m_disableGameObject: false\"",
                                type.Name());
            }
        } else if (!belowProxy || std::ranges::none_of(m_check.All<Component>(), isExactly)) {
            // Below a proxy, a component of exactly this class found anywhere will do; elsewhere
            // only the machine's own counts.
            m_check.Problem("no {0} is below this machine{1}, so a blank one would be made", type.Name(),
                            belowProxy ? " or in any scene" : "");
        }
    }

    const StateMachine& m_machine;
    ContentCheck& m_check;
    const StateMachine::Components m_ownStates = StateMachine::StatesBelow(m_machine);
    std::vector<std::pair<const StateDef*, bool>> m_visited;
    std::vector<const StateDef*> m_enclosing;
};

}  // namespace

void GraphCheck::Definition(const StateDef& graph, const GraphLinks& written, ContentCheck& check) {
    DefinitionCheck(graph, written, check).Run();
}

void GraphCheck::Machine(const StateMachine& machine, const StateDef* root, int entryIndex, ContentCheck& check) {
    // Without a root nothing else can be looked at. A wrong entry index is only reported, and the
    // remaining checks still run.
    if (!root) return check.Problem("a state machine needs an m_rootState");
    if (!HasIndex(root->StatePoints(), entryIndex) || !root->StatePoints()[entryIndex].IsEntry()) {
        check.Problem("point {0} of {1} is not an entry", entryIndex, root->Name());
    }
    // Only the root's direct children are looked at. A link without a target child leaves its
    // graph; a nested graph has a parent to go on in, but the root has none.
    for (const auto& child : root->StateRefs) {
        for (const StateLink& link : child->Links()) {
            if (!root->GetStateReference(link.StateID)) check.ProblemAt(link.Source, "a root graph cannot be left");
        }
    }
    BindingCheck(machine, check).Visit(*root, false);
}
