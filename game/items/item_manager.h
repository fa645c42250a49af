#pragma once

#include "framework/core/mono_singleton.h"
#include "game/items/item.h"

/// Owns the catalogue and the player's item state: what is owned, unlocked, and unlocked but not yet looked at.
class ItemManager final : public MonoSingleton<ItemManager> {
public:
    static constexpr std::string_view c_itemsPath = "Data/ItemData/Items/";
    static constexpr std::string_view c_groupsPath = "Data/ItemData/ItemGroups/";

    /// Once per item, when it first becomes owned.
    Event<Kestrune::Item&> OnOwnedItem;
    /// The owned, unlocked or newly-unlocked lists should be saved.
    Event<ItemManager&> OnSaveRequest;
    /// Once per item, when it first enters the unlocked list.
    Event<Kestrune::Item&> OnItemUnlocked;

    const std::vector<Ref<Kestrune::ItemGroup>>& Groups() const { return m_groups; }
    void SetGroups(std::vector<Ref<Kestrune::ItemGroup>> groups) { m_groups = std::move(groups); }
    const std::vector<Ref<Kestrune::Item>>& Items() const { return m_items; }
    void SetItems(std::vector<Ref<Kestrune::Item>> items) { m_items = std::move(items); }
    const std::vector<Ref<Kestrune::Item>>& UnLockedItems() const { return m_unlockedItems; }
    void SetUnLockedItems(std::vector<Ref<Kestrune::Item>> items) { m_unlockedItems = std::move(items); }
    const std::vector<Ref<Kestrune::Item>>& OwnedItems() const { return m_ownedItems; }
    void SetOwnedItems(std::vector<Ref<Kestrune::Item>> items) { m_ownedItems = std::move(items); }
    const std::vector<Ref<Kestrune::Item>>& NewlyUnlocked() const { return m_newlyUnlocked; }

    /// Loads every item asset below `c_itemsPath` unless the list is already filled.
    const std::vector<Ref<Kestrune::Item>>& LoadItems();
    const std::vector<Ref<Kestrune::ItemGroup>>& LoadItemGroups();
    /// Builds the indexes by id and by group and links variants to their sources. Bundles and variant sources that
    /// lead back to themselves are refused as content errors.
    void Initialise();
    /// Loads both lists again; the indexes stay as they were.
    void ReloadAllItems();

    void UnLockItem(std::string_view id);
    void UnLockItem(Kestrune::Item& item);
    /// For developers: unlocks every locked item and lists it as unlocked; no event, no mark, no save request.
    void UnlockAllItems();
    void SetNewlyUnlocked(Kestrune::Item& item, bool flag);
    void SetNewlyUnlocked(std::string_view id, bool flag);
    bool IsNewlyUnlocked(const Kestrune::Item& item) const { return Contains(m_newlyUnlocked, &item); }
    bool AnyNewlyUnlocked(const Kestrune::ItemGroup& group) const;
    void Save() { OnSaveRequest(*this); }

    /// By asset name, in any case.
    Kestrune::ItemGroup* GetGroup(std::string_view name) const;
    /// A copy of the group's items that are not variants, in catalogue order.
    std::vector<Ref<Kestrune::Item>> GetItems(const Kestrune::ItemGroup& group) const;
    /// Owns the item, unlocks it and owns its bundle; with `save` the request is raised even when nothing changed.
    void AddOwnedItem(Kestrune::Item* item, bool save);
    bool CheckIfOwned(const Kestrune::Item& item) const { return Contains(m_ownedItems, &item); }

    /// The first item in catalogue order with exactly that id, if it is a `T`.
    template <class T>
    T* Get(std::string_view id) const {
        for (Kestrune::Item* item : m_items) {
            if (item && item->UniqueId() == id) return Cast<T>(item);
        }
        return nullptr;
    }
    /// Of the items of exactly kind `T` that are not variants, the share owned in percent.
    template <class T>
    float PercentageOwned() const {
        const auto counts = [](const std::vector<Ref<Kestrune::Item>>& items) {
            return std::ranges::count_if(items, [](const Kestrune::Item* item) {
                return item && &item->GetType() == &TypeOf<T>() && !item->IsVariant();
            });
        };
        const auto all = counts(m_items);
        return all ? static_cast<float>(counts(m_ownedItems)) * 100 / static_cast<float>(all) : 0.0f;
    }

private:
    REFLECTED(ItemManager);
    void AwakeSingleton() override;
    void RefuseCycles();
    void AddOwnedItem(Kestrune::Item& item, std::vector<const Kestrune::Item*>& path);

    std::vector<Ref<Kestrune::ItemGroup>> m_groups;
    std::vector<Ref<Kestrune::Item>> m_items;
    std::vector<Ref<Kestrune::Item>> m_unlockedItems;
    std::vector<Ref<Kestrune::Item>> m_newlyUnlocked;
    std::vector<std::pair<Ref<Kestrune::ItemGroup>, std::vector<Ref<Kestrune::Item>>>> m_itemsByGroup;
    std::map<std::string, Ref<Kestrune::Item>> m_itemsById;
    std::vector<Ref<Kestrune::Item>> m_ownedItems;
};
