// What a node is, and how a tree of them is built. state_ref_running.cpp has what it then does.

#include "framework/core/states/state_ref.h"

#include "framework/core/scenes/state_scene_proxy.h"
#include "framework/core/states/state_def.h"
#include "framework/core/states/state_machine.h"

StateRef::StateRef(::StateDef* definition) : m_authored(std::make_shared<Authored>()) { SetStateDef(definition); }

// Parent, context, state, children and the entry flags are left out and start at their defaults,
// so even a copy of a running node is idle. The authored part is the same object in both, so a
// link added through one appears in the other.
StateRef::StateRef(const StateRef& original)
    : GraphNode(original),
      Tracked(original),
      showTransitions(original.showTransitions),
      Source(original.Source),
      m_stateDefinition(original.m_stateDefinition),
      m_authored(original.m_authored),
      m_dataObject(original.m_dataObject) {}

StateRef::~StateRef() = default;

StateDef* StateRef::StateDef() const { return m_stateDefinition; }

void StateRef::SetStateDef(::StateDef* definition) {
    m_stateDefinition = definition;
    if (definition) SetName(definition->Name() + "Ref");
}

// The result refers into the shared vector, so a later AddLink on this node or a copy of it can
// invalidate it.
StateLink& StateRef::AddLink(std::string from, const StateRef* destination, std::string dest) {
    Links().push_back({std::move(from), destination ? destination->UniqueID() : "", std::move(dest)});
    return Links().back();
}

const std::vector<StateLink>& StateRef::EntryLinks() const { return m_stateDefinition->EntryLinks; }

std::optional<std::string> StateRef::GetValue(std::string_view key) const {
    const auto* entry = FindIf(Data(), [&](const StateRefData& data) { return EqualsIgnoreCase(data.Key, key); });
    return entry ? std::optional(entry->Value) : std::nullopt;
}

std::unique_ptr<StateRef> StateRef::Clone() const { return std::make_unique<StateRef>(*this); }

int StateRef::PointIndex(std::string_view name, StatePointType type) const {
    return m_stateDefinition ? m_stateDefinition->PointIndex(name, type) : 0;
}

std::optional<std::string> StateRef::PointName(int number, StatePointType type) const {
    // With the points entry A, exit B and exit C, number 1 of type Exit gives C, although C has
    // index 2 for PointAt.
    const std::vector<std::string> names = type == StatePointType::Entry ? GetEntryNames() : GetExitNames();
    return HasIndex(names, number) ? std::optional(names[number]) : std::nullopt;
}

std::vector<std::string> StateRef::GetEntryNames() const {
    return m_stateDefinition ? m_stateDefinition->PointNames(StatePointType::Entry) : std::vector<std::string>();
}

std::vector<std::string> StateRef::GetExitNames() const {
    return m_stateDefinition ? m_stateDefinition->PointNames(StatePointType::Exit) : std::vector<std::string>();
}

const StatePoint* StateRef::PointAt(int index) const {
    // An index of -1, which stands for leaving by no point, ends here as null.
    if (!m_stateDefinition || !HasIndex(m_stateDefinition->StatePoints(), index)) return nullptr;
    return &m_stateDefinition->StatePoints()[index];
}

std::string StateRef::EntryName() const { return PointAt(m_entryIndex) ? PointAt(m_entryIndex)->Name() : ""; }

std::string StateRef::ExitName() const { return PointAt(m_exitIndex) ? PointAt(m_exitIndex)->Name() : ""; }

std::unique_ptr<StateRef> StateRef::Unroll(StateMachine& machine, StateRef* parent) const {
    if (!m_stateDefinition || (debugOnly && !machine.DebugMode())) return nullptr;
    // Without this walk up the parents, a graph that contains itself would unroll without end.
    // Only the line of ancestors is compared, so the same definition may be used twice side by
    // side.
    for (const StateRef* outer = parent; outer; outer = outer->m_parent) {
        if (outer->StateDef() != StateDef()) continue;
        // The graph that names it is the parent's; one made at run time has no file to name.
        const std::string& file = parent->StateDef() ? parent->StateDef()->ResourcePath() : std::string();
        if (file.empty()) {
            Log::Error("State definition {0} contains itself", m_stateDefinition->Name());
        } else {
            Log::Error("State definition {0} contains itself: {1}.yaml names it", m_stateDefinition->Name(), file);
        }
        return nullptr;
    }
    std::unique_ptr<StateRef> copy = Clone();
    copy->m_context = &machine;
    // Set before the children unroll, since each of them follows this chain to find a repeated
    // definition.
    copy->m_parent = parent;
    for (const auto& authored : m_stateDefinition->StateRefs) {
        if (!authored) continue;
        // A child that unrolls to null is left out together with everything below it, and its
        // siblings go on.
        if (auto child = authored->Unroll(machine, copy.get())) copy->m_children.push_back(std::move(child));
    }
    return copy;
}

void StateRef::Initialise() {
    for (auto* list : {&m_activeStates, &m_tempStates}) {
        list->clear();
        // StartState lists a child at most once, so neither list has to grow beyond this size
        // while the tree runs.
        list->reserve(m_children.size());
    }
    // A node that already has a state keeps it, so a second call only empties the lists.
    if (!m_state) Require(m_context).BindStateReference(*this);
    if (Cast<StateSceneProxy>(m_state) || m_stateDefinition->IsProxy()) return;
    for (const auto& child : m_children) child->Initialise();
}

// Searches the direct children only. FollowLinks takes null to mean that the link leads out of
// this node.
StateRef* StateRef::GetStateReference(std::string_view id) const {
    const auto* found = FindIf(m_children, [&](const auto& child) { return child->UniqueID() == id; });
    return found ? found->get() : nullptr;
}

void StateRef::SetState(IState* state) {
    m_state = state;
    if (const auto* component = Cast<Component>(state)) {
        m_gameObject = &component->GetGameObject();
        // It stays off until ActivateState switches it on at entry.
        if (m_stateDefinition->DisableGameObject()) m_gameObject->SetActive(false);
    } else if (!m_stateDefinition->IsProxy()) {
        // A state that is no component has no object to switch. A proxy node keeps the object it
        // had.
        m_gameObject = nullptr;
    }
}

void StateRef::SetState(std::shared_ptr<IState> state) {
    // Stored first, so that the raw pointer passed on refers to an object this node keeps alive.
    m_ownedState = std::move(state);
    SetState(m_ownedState.get());
}
