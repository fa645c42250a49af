/*
 * Follows a list of destructibles and moves one interaction state according to how many of them
 * have died. Start subscribes to the members and copies them into m_remaining; each death strikes
 * one off, raises the count and may advance the state. Reset refills that list and zeroes the
 * count without subscribing again.
 */
#include "game/combat/damage/destructable_group.h"

#include <algorithm>

#include "engine/reflection/reflect.h"
#include "game/combat/destructable.h"

REFLECT(DestructableGroup, InteractionStateProvider) {
    FIELD(m_inactiveState);
    FIELD(m_damagedState);
    FIELD(m_destroyedState);
    FIELD(m_completeState);
    FIELD(m_destructables);
    FIELD(m_minCountForDestroyed);
    PROPERTY(NumDestroyed);
    METHOD(FindChildDestructables);
}

void DestructableGroup::Start() {
    m_defaultState = CurrentState();
    for (int i = 0; i < CountOf(m_destructables); ++i) {
        if (Destructable* member = m_destructables[i]) {
            member->OnDamaged.Add(this, &DestructableGroup::HandleDamaged);
            member->OnDestroyed.Add(this, &DestructableGroup::HandleDestroyed);
        }
    }
    m_remaining = m_destructables;
}

InteractionStateProvider::StateList DestructableGroup::AvailableStates() {
    return SetAvailableStates({m_inactiveState, m_damagedState, m_destroyedState, m_completeState});
}

void DestructableGroup::HandleDamaged(IDestructable&, float, Transform*) {
    // Only the inactive state gives way to a hit, so later hits cannot pull the group back from
    // destroyed or complete.
    if (CurrentState() == m_inactiveState) ChangeState(m_damagedState);
}

void DestructableGroup::HandleDestroyed(IDestructable& member, Transform*) {
    // A destructible can report its destruction more than once. One already struck off is not
    // found, so it is not counted twice.
    const auto found = std::ranges::find_if(
        m_remaining, [&](const Ref<Destructable>& each) { return static_cast<IDestructable*>(each.Get()) == &member; });
    if (found != m_remaining.end()) {
        m_remaining.erase(found);
        ++m_numDestroyed;
        OnNumDestroyedChanged(m_numDestroyed);
    }
    // Both tests run on each death. With three members and a minimum of 2, the second death asks
    // for the destroyed state; the third asks for it again and then for the complete state, which
    // must therefore come last.
    if (m_numDestroyed >= m_minCountForDestroyed) ChangeState(m_destroyedState);
    if (m_remaining.empty()) ChangeState(m_completeState);
}

void DestructableGroup::Reset() {
    SetCurrentState(m_defaultState);
    m_remaining = m_destructables;
    m_numDestroyed = 0;
}

void DestructableGroup::FindChildDestructables() {
    m_destructables.clear();
    for (Destructable* member : GetComponentsInChildren<Destructable>(Inactive::Include)) {
        m_destructables.push_back(member);
    }
}
