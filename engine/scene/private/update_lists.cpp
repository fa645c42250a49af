/*
 * Keeps a vector of components per phase and update order, and calls the phase's hook on them. A
 * component remembers its place in these vectors, so leaving needs no search: its entry is nulled,
 * and Run later closes the gaps and hands out new places. Retire marks a phase as idle, and a
 * later Add passes that phase over.
 */
#include "engine/scene/private/update_lists.h"

#include <map>

#include "engine/base/world_local.h"
#include "engine/scene/guarded.h"

namespace Engine {
namespace {

/// Leaving makes a hole, so that a run can go on by index; the holes are closed before the next run.
struct List {
    std::vector<Component*> components;
    bool hasHoles = false;
};

/// By phase, then by update order.
WorldLocal<std::map<std::size_t, std::map<int, List>>> lists;

List& ListOf(const Component& component, std::size_t phase) {
    return (*lists)[phase][component.GetType().UpdateOrder()];
}

}  // namespace

void UpdateLists::Add(Component& component) {
    for (std::size_t phase = 0; phase < Component::PhaseCount; ++phase) {
        if (component.m_idleIn[phase]) continue;
        auto& components = ListOf(component, phase).components;
        // The place counts holes too. Adding a component that is still listed would overwrite its
        // first place, and Remove could then not reach that entry.
        component.m_listSlots[phase] = static_cast<int>(components.size());
        components.push_back(&component);
    }
}

void UpdateLists::Remove(Component& component) {
    for (std::size_t phase = 0; phase < Component::PhaseCount; ++phase) Remove(component, phase);
}

void UpdateLists::Remove(Component& component, std::size_t phase) {
    const int slot = std::exchange(component.m_listSlots[phase], Component::Unlisted);
    if (slot == Component::Unlisted) return;
    List& list = ListOf(component, phase);
    list.components[slot] = nullptr;
    list.hasHoles = true;
}

void UpdateLists::Retire(Component& component, Phase phase) {
    component.m_idleIn[ToUnderlying(phase)] = true;
    Remove(component, ToUnderlying(phase));
}

void UpdateLists::Run(Phase phase) {
    static constexpr std::array Hooks{&Component::FixedUpdate, &Component::Update, &Component::LateUpdate};
    const std::size_t index = ToUnderlying(phase);
    const auto hook = Hooks[index];

    for (auto& [order, list] : (*lists)[index]) {
        auto& components = list.components;
        if (std::exchange(list.hasHoles, false)) {
            std::erase(components, nullptr);
            // Closing a hole shifts what follows it: in [A, null, C], C goes from 2 to 1. With its
            // old place, a later Remove would null the wrong entry.
            for (std::size_t i = 0; i < components.size(); ++i) components[i]->m_listSlots[index] = static_cast<int>(i);
        }
        // A hook may grow the vector or null an entry further on, so the count is fixed and the
        // entry is read by index on each turn.
        for (std::size_t i = 0, count = components.size(); i < count; ++i) {
            if (Component* component = components[i]) Guarded(component, [&] { (component->*hook)(); });
        }
    }
}

}  // namespace Engine
