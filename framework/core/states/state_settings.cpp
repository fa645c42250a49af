/*
 * Lists the state group and settings fields for reflection, and looks up a group by its id.
 */
#include "framework/core/states/state_settings.h"

#include "engine/reflection/reflect.h"

REFLECT(StateGroup) {
    FIELD(Name);
    FIELD(Id);
    FIELD(Tint);
    FIELD(Expanded);
}

REFLECT(StateSettings, Asset) {
    FIELD(m_groups);
    FIELD(EntryColor);
    FIELD(ExitColor);
}

// The reference points into the vector, so a later call that adds a group can invalidate it.
StateGroup& StateSettings::GetGroup(int id) {
    if (auto* found = FindIf(m_groups, [id](const StateGroup& group) { return group.Id == id; })) return *found;
    return m_groups.emplace_back(StateGroup{"Global", id});
}
