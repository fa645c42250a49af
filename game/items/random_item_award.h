#pragma once

#include "game/items/base_item.h"

class Destructable;
class IDestructable;

/// Drops an item that the player has not unlocked yet when its object is destroyed; desirable items come rarely.
class RandomItemAward final : public Component {
public:
    /// Rebuilds the pool shared by every award: locked, purchasable, unlockable shop items, least desirable first.
    static void UpdateUnlockableItems();
    /// Takes an item of the groups out of the pool, favouring its start; none when the pool has none.
    static BaseItem* SelectItem(const std::vector<Ref<Kestrune::ItemGroup>>& groups);
    static const std::optional<std::vector<Ref<BaseItem>>>& Pool() { return *m_items; }

    BaseItem* RewardItem() const { return m_rewardItem; }

private:
    REFLECTED(RandomItemAward);
    void Start() override;
    void HandleDestroyed(IDestructable& destructable, Transform* destroyedBy);

    std::vector<Ref<Kestrune::ItemGroup>> m_itemGroups;
    Ref<Destructable> m_destructable;
    Ref<BaseItem> m_rewardItem;
    static inline WorldLocal<std::optional<std::vector<Ref<BaseItem>>>> m_items;
};
