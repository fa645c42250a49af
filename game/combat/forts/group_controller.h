#pragma once

#include "game/combat/forts/group_item.h"

/// Gives the members of a set turns one at a time: it activates one for a while, deactivates it, pauses, and picks
/// another at random among those available.
class GroupController final : public Component {
public:
    /// Takes every member on its object and its active children (an authoring aid).
    void FindGroupItems();

    IGroupItem* ActiveItem() const { return m_activeItem; }

private:
    REFLECTED(GroupController);
    void Start() override;
    void OnEnable() override { m_timer = 0; }
    void Update() override;
    IGroupItem* ChooseItem() const;
    void HandleComplete(IGroupItem& item);

    std::vector<Ref<Component>> m_groupItems;
    float m_delay = 0;            ///< Seconds of pause after a turn.
    float m_activeDuration = 4;   ///< The longest turn, in seconds.
    bool m_allowRepeats = false;  ///< Whether the member that completed last may go again at once.
    float m_timer = 0;
    std::vector<Ref<IGroupItem>> m_items;
    Ref<IGroupItem> m_activeItem;
    Ref<IGroupItem> m_lastItem;  ///< The member that last finished its turn by itself.
    mutable std::vector<IGroupItem*> m_tempList;
};
