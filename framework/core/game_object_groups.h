#pragma once

#include "engine/core.h"

/// Named groups of scene objects, of which one is shown at a time. An object with an animator is not switched off:
/// its bool "show" tells it to animate in and out.
class GameObjectGroups final : public Component {
public:
    /// An object may be in several groups.
    struct ObjectGroup {
        std::string Name;
        std::vector<Ref<GameObject>> Objects;

        REFLECTED_RECORD(ObjectGroup);
    };

    const std::vector<ObjectGroup>& Groups() const { return m_groups; }

    int SelectedIndex() const { return m_selected; }
    /// An index outside the list hides everything.
    void SetSelectedIndex(int index);

    /// While no group is shown, asking shows the first. None without groups.
    std::optional<std::string> CurrentGroupName();
    /// Ignores case. A name that no group has hides everything.
    void SetCurrentGroupName(std::string_view name);

    /// Selects by a name, an index, a truth value (group 1 or 0) or the name of an enumeration's member.
    void BindValue(const Value& value);

    void GetAllObjects();

private:
    REFLECTED(GameObjectGroups);
    void Awake() override;

    std::vector<ObjectGroup> m_groups;
    int m_selected = 0;
    std::vector<Ref<GameObject>> m_allObjects;
};
