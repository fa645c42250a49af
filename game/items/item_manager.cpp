/*
 * Loads the item and group assets, builds the indexes by id and by group, and keeps the lists of
 * what the player has unlocked and owns. The loaders come first and Initialise last, because the
 * indexes are built from the loaded lists. Owning an item runs through UnLockItem and then down
 * its bundle. Listeners hear of changes through events, and saving is itself only an event that
 * asks for it.
 */
#include "game/items/item_manager.h"

#include "engine/reflection/reflect.h"

using Kestrune::Item;
using Kestrune::ItemGroup;
using Kestrune::ItemReference;

REFLECT(ItemManager, MonoSingleton<ItemManager>) {}

void ItemManager::AwakeSingleton() {
    LoadItems();
    LoadItemGroups();
    Initialise();
}

namespace {

template <class T>
std::vector<Ref<T>> LoadFolder(std::string_view folder) {
    std::vector<Ref<T>> loaded;
    for (T* asset : Resources::LoadAll<T>(folder)) loaded.push_back(asset);
    return loaded;
}

}  // namespace

const std::vector<Ref<Item>>& ItemManager::LoadItems() {
    // A list that is already filled, for instance through SetItems, is kept as it is.
    if (m_items.empty()) m_items = LoadFolder<Item>(c_itemsPath);
    return m_items;
}

const std::vector<Ref<ItemGroup>>& ItemManager::LoadItemGroups() {
    if (m_groups.empty()) m_groups = LoadFolder<ItemGroup>(c_groupsPath);
    return m_groups;
}

// Both lists are emptied first because the loaders return a filled list untouched.
void ItemManager::ReloadAllItems() {
    m_groups.clear();
    m_items.clear();
    LoadItemGroups();
    LoadItems();
}

void ItemManager::RefuseCycles() {
    for (Item* item : m_items) {
        if (Kestrune::BundleHasCycle(*item)) {
            Log::Error("{0}: the item's bundle leads back to itself; those entries are dropped", item->Name());
            // Only the entries that lead back go. If A bundles B and C, and B bundles A, then A
            // loses B and keeps C; B, checked later, keeps A because the loop is already broken.
            std::erase_if(item->BundledItems(), [&](const std::shared_ptr<ItemReference>& reference) {
                const Item* next = reference ? reference->GetItem() : nullptr;
                return next && (next == item || Kestrune::BundleLeadsTo(*next, *item));
            });
        }
        if (Kestrune::VariantHasCycle(*item)) {
            Log::Error("{0}: the item's variant sources lead back to itself; it is no variant", item->Name());
            item->SetVariant({});
        }
    }
}

void ItemManager::Initialise() {
    // The loops here and in RefuseCycles dereference items without a check, so empty references
    // must go first.
    std::erase(m_items, nullptr);
    RefuseCycles();
    m_itemsByGroup.clear();
    m_itemsById.clear();
    for (Item* item : m_items) {
        // emplace keeps the first entry, so of two items with one id the earlier in the catalogue
        // wins, as in Get.
        if (!item->UniqueId().empty()) m_itemsById.emplace(item->UniqueId(), item);
        ItemGroup* group = item->GetItemGroup();
        if (!group) continue;
        auto* entry = FindIf(m_itemsByGroup, [&](const auto& pair) { return pair.first == group; });
        if (!entry) entry = &m_itemsByGroup.emplace_back(group, std::vector<Ref<Item>>());
        if (!item->IsVariant()) {
            // Starting from an empty list keeps a repeated call from adding the same variants
            // twice.
            item->Variations().emplace();
            entry->second.push_back(item);
        }
    }
    // Variants need a second pass: one may stand before its source in the catalogue, and the first
    // pass would then empty the source's list after the variant had joined it.
    for (Item* item : m_items) {
        if (!item->IsVariant()) continue;
        Item& source = *item->Variant().SourceItem;
        // The first pass gives no list to a source that is itself a variant, has no group or is
        // not in m_items.
        if (!source.Variations()) {
            Log::Info("**ITEM ERROR {0} Variations = null", source.Name());
            source.Variations().emplace();
        }
        if (!Contains(m_items, &source)) Log::Info("**ITEM ERROR {0} not in list", source.Name());
        source.Variations()->push_back(item);
    }
}

void ItemManager::UnLockItem(std::string_view id) {
    if (const Ref<Item>* item = FindValue(m_itemsById, std::string(id)); item && *item) UnLockItem(**item);
}

void ItemManager::UnLockItem(Item& item) {
    if (item.Locked()) item.SetLocked(false);
    // Being listed, not the lock flag, decides whether the event is raised, so an item that was
    // never locked still raises it once.
    if (Contains(m_unlockedItems, &item)) return;
    m_unlockedItems.push_back(&item);
    // AddOwnedItem records ownership before it unlocks, so items gained that way are not marked as
    // new.
    if (!CheckIfOwned(item)) SetNewlyUnlocked(item, true);
    OnItemUnlocked(item);
}

void ItemManager::UnlockAllItems() {
    for (Item* item : m_items) {
        if (!item->Locked()) continue;
        item->SetLocked(false);
        // Once listed here, an item no longer raises OnItemUnlocked when UnLockItem is called for
        // it later.
        if (!Contains(m_unlockedItems, item)) m_unlockedItems.push_back(item);
    }
}

void ItemManager::SetNewlyUnlocked(Item& item, bool flag) {
    const bool held = Contains(m_newlyUnlocked, &item);
    // An unchanged mark ends here, so it causes no save request.
    if (flag == held) return;
    if (flag) {
        m_newlyUnlocked.push_back(&item);
    } else {
        RemoveFirst(m_newlyUnlocked, Ref<Item>(&item));
    }
    Save();
}

void ItemManager::SetNewlyUnlocked(std::string_view id, bool flag) {
    if (const Ref<Item>* item = FindValue(m_itemsById, std::string(id)); item && *item) SetNewlyUnlocked(**item, flag);
}

bool ItemManager::AnyNewlyUnlocked(const ItemGroup& group) const {
    return std::ranges::any_of(m_newlyUnlocked,
                               [&](const Item* item) { return item && item->GetItemGroup() == &group; });
}

ItemGroup* ItemManager::GetGroup(std::string_view name) const {
    for (ItemGroup* group : m_groups) {
        if (group && EqualsIgnoreCase(group->Name(), name)) return group;
    }
    return nullptr;
}

std::vector<Ref<Item>> ItemManager::GetItems(const ItemGroup& group) const {
    const auto* entry = FindIf(m_itemsByGroup, [&](const auto& pair) { return pair.first == &group; });
    return entry ? entry->second : std::vector<Ref<Item>>();
}

void ItemManager::AddOwnedItem(Item* item, bool save) {
    if (!item) return;
    std::vector<const Item*> path;
    AddOwnedItem(*item, path);
    if (save) Save();
}

void ItemManager::AddOwnedItem(Item& item, std::vector<const Item*>& path) {
    // An item already owned skips only this block; its bundle is still walked, so entries it
    // gained since are owned too.
    if (!CheckIfOwned(item)) {
        m_ownedItems.push_back(&item);
        OnOwnedItem(item);
    }
    UnLockItem(item);
    // Copied: a handler of the events may change the bundle. A bundle changed at run time may loop; it stops there.
    path.push_back(&item);
    const std::vector<std::shared_ptr<ItemReference>> bundle = item.BundledItems();
    for (const std::shared_ptr<ItemReference>& reference : bundle) {
        if (reference && reference->GetItem() && !Contains(path, reference->GetItem())) {
            AddOwnedItem(*reference->GetItem(), path);
        }
    }
    // The path holds just the items above the current one. If A bundles B and C and both bundle D,
    // D is visited twice but becomes owned once.
    path.pop_back();
}
