#pragma once

#include "engine/core.h"

/// A set of state definitions that a drawing of a graph tints alike.
struct StateGroup {
    std::string Name;
    int Id = -1;
    Color Tint{0.2f, 0.2f, 0.2f};
    bool Expanded = false;

    REFLECTED_RECORD(StateGroup);
};

/// The colours in which graphs are drawn.
class StateSettings final : public Asset {
public:
    Color EntryColor{0.2f, 0.2f, 0.6f};
    Color ExitColor{0.6f, 0.2f, 0.2f};

    /// None when there is no such asset.
    static StateSettings* Instance() { return Resources::Load<StateSettings>("StateSettings"); }

    std::vector<StateGroup>& Groups() { return m_groups; }
    /// Adds the group if there is none with that id.
    StateGroup& GetGroup(int id);

private:
    REFLECTED(StateSettings);

    std::vector<StateGroup> m_groups;
};
