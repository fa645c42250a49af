/*
 * Moves the item lists between the item manager and the dataset "items", as three records of item
 * ids. Loading turns ids back into catalogue items and hands them to the manager; saving writes
 * the manager's current lists. Awake has to find the manager and CreateDataset has to open the
 * dataset before a load brings anything in, and LoadDataset has to run before SaveDataset writes.
 * Events from the manager only set the dirty flag. During a sync, conflicting records are merged
 * and kept until the sync succeeds, then loaded together with the records that the sync updated.
 */
#include "game/progress/item_serialization.h"

#include "engine/reflection/reflect.h"
#include "game/combat/ship_manager.h"
#include "game/items/item_manager.h"
#include "game/items/ship_item.h"
#include "game/progress/data_utils.h"

using Kestrune::Item;
using Services::Record;

REFLECT(ItemSerialization, Component) {}
REFLECT(ItemSerialization::ItemSavePacket) { FIELD(items); }

namespace {

WorldLocal<Ref<ItemSerialization>> s_instance;

constexpr std::string_view c_unlocked = "items_unlocked";
constexpr std::string_view c_newlyUnlocked = "newly_unlocked";
constexpr std::string_view c_owned = "items_owned";

ItemSerialization::ItemSavePacket PacketOf(const std::vector<Ref<Item>>& items) {
    ItemSerialization::ItemSavePacket packet;
    for (const Ref<Item>& item : items) {
        if (item) packet.items.push_back(item->UniqueId());
    }
    return packet;
}

}  // namespace

void ItemSerialization::ItemSavePacket::Merge(const ItemSavePacket& other) {
    for (const std::string& id : other.items) {
        if (std::ranges::find(items, id) == items.end()) items.push_back(id);
    }
}

ItemSerialization& ItemSerialization::Instance() {
    if (!*s_instance) (void)ItemManager::Instance();
    return Require(s_instance->Get());
}

void ItemSerialization::Awake() {
    *s_instance = this;
    m_manager = GetComponent<ItemManager>();
    if (!m_manager) return;
    m_manager->OnSaveRequest.Add(this, &ItemSerialization::HandleSaveRequest);
    m_manager->OnOwnedItem.Add(this, &ItemSerialization::HandleItemOwned);
}

void ItemSerialization::OnDestroy() {
    // Clears the slot only when it still holds this component, so that the end of an older one
    // does not unregister its successor.
    if (s_instance->Get() == this) *s_instance = nullptr;
}

void ItemSerialization::CreateDataset(const Services::CognitoSyncManager& syncManager) {
    m_dataSet = syncManager.OpenOrCreateDataset("items");
    m_dataSet->OnSyncSuccess.Add(this, &ItemSerialization::HandleSyncSuccess);
    // The handler holds a Ref and not a bare pointer, and answers true without resolving anything
    // once the component is gone.
    m_dataSet->OnSyncConflict = [self = Ref<ItemSerialization>(this)](Services::Dataset& dataset,
                                                                      const std::vector<Services::SyncConflict>& all) {
        return self ? self->HandleSyncConflict(dataset, all) : true;
    };
    m_dataSet->OnDatasetMerged = [](Services::Dataset&, const std::vector<std::string>&) { return true; };
    m_dataSet->OnDatasetDeleted = [](Services::Dataset&) { return true; };
}

std::string ItemSerialization::UnknownItem(const ItemSavePacket& packet) const {
    for (const std::string& id : packet.items) {
        if (!m_manager->Get<Item>(id)) return Format("it names the item \"{0}\", which the catalogue lacks", id);
    }
    return {};
}

// Without afresh a record is only read; with it, a failed read or an unknown id goes through
// repair. Ids that the catalogue lacks and repeated ids are dropped here, so callers get distinct,
// non-null items in stored order.
std::vector<Item*> ItemSerialization::Load(std::string_view key, bool* afresh) const {
    std::vector<Item*> found;
    if (!m_dataSet || !m_manager) return found;
    std::optional<ItemSavePacket> packet;
    bool lost = false;
    if (afresh) {
        const auto known = [this](const ItemSavePacket& read) { return UnknownItem(read); };
        packet = DataUtils::LoadOrRepair<ItemSavePacket>(*m_dataSet, key, lost, known);
    } else {
        packet = DataUtils::Load<ItemSavePacket>(*m_dataSet, key);
    }
    if (lost) {
        // What the refused record names of the catalogue is worth keeping, with what the fleet shows.
        packet = DataUtils::Load<ItemSavePacket>(*m_dataSet, key);
        m_dataSet->StartAfresh(key, std::nullopt);
        *afresh = true;
    }
    if (!packet) return found;
    for (const std::string& id : packet->items) {
        Item* item = m_manager->Get<Item>(id);
        if (item && std::ranges::find(found, item) == found.end()) found.push_back(item);
    }
    return found;
}

void ItemSerialization::LoadUnlocked(bool* afresh) {
    for (Item* item : Load(c_unlocked, afresh)) m_manager->UnLockItem(*item);
}

void ItemSerialization::LoadNewlyUnlocked(bool* afresh) {
    // Clears the list first, so the record replaces it, whereas the unlocked and owned lists are
    // only added to. The loop walks a copy because SetNewlyUnlocked changes the list.
    for (const Ref<Item>& item : std::vector(m_manager->NewlyUnlocked())) {
        if (item) m_manager->SetNewlyUnlocked(*item, false);
    }
    for (Item* item : Load(c_newlyUnlocked, afresh)) m_manager->SetNewlyUnlocked(*item, true);
}

void ItemSerialization::LoadOwned(bool* afresh) {
    // HandleItemOwned is detached while the list is restored, so that items coming from storage do
    // not mark the dataset dirty. It must be attached again at the end, or items gained later
    // would no longer set the flag.
    m_manager->OnOwnedItem.Remove(this, &ItemSerialization::HandleItemOwned);
    for (Item* item : Load(c_owned, afresh)) m_manager->AddOwnedItem(item, true);
    // The fleet, loaded before, owns the items of its loadouts already; its hulls are owned as well.
    if (afresh && *afresh && ShipManager::Available()) {
        for (const std::shared_ptr<ShipLoadout>& loadout : ShipManager::Instance().OwnedShips()) {
            if (loadout && loadout->ShipItem()) m_manager->AddOwnedItem(loadout->ShipItem(), true);
        }
    }
    m_manager->OnOwnedItem.Add(this, &ItemSerialization::HandleItemOwned);
}

void ItemSerialization::LoadDataset() {
    if (!m_manager) return;
    m_loaded = true;
    // A record that starts afresh takes what the others and the fleet show, and is written at once.
    bool afresh = false;
    LoadUnlocked(&afresh);
    LoadNewlyUnlocked(&afresh);
    // A flag of its own, because LoadOwned adds the hulls of the fleet when its flag is set; a
    // fresh start of an unlock record must not bring that about.
    bool ownedAfresh = false;
    LoadOwned(&ownedAfresh);
    if (afresh || ownedAfresh) m_dirty = true;
}

void ItemSerialization::SaveDataset() {
    if (!m_loaded || !m_dataSet || !m_manager) return;
    DataUtils::Save(*m_dataSet, c_unlocked, PacketOf(m_manager->UnLockedItems()));
    DataUtils::Save(*m_dataSet, c_newlyUnlocked, PacketOf(m_manager->NewlyUnlocked()));
    DataUtils::Save(*m_dataSet, c_owned, PacketOf(m_manager->OwnedItems()));
}

void ItemSerialization::ResetData() {
    if (!m_manager) return;
    m_manager->SetUnLockedItems({});
    m_manager->SetOwnedItems({});
    for (const Ref<Item>& item : std::vector(m_manager->NewlyUnlocked())) {
        if (item) m_manager->SetNewlyUnlocked(*item, false);
    }
    SaveDataset();
}

bool ItemSerialization::HandleSyncConflict(Services::Dataset& dataset,
                                           const std::vector<Services::SyncConflict>& conflicts) {
    // emplace drops records left from an earlier conflict, so only the latest results await
    // HandleSyncSuccess.
    std::vector<Record>& resolved = m_resolvedRecords.emplace();
    const auto decode = [](const Record& record) {
        const std::optional<ItemSavePacket> packet =
            record.Value ? DataUtils::Load<ItemSavePacket>(record.Key, *record.Value) : std::nullopt;
        // A missing or unreadable value decodes as an empty list, so the merge then rests on the
        // other side's ids alone.
        return packet.value_or(ItemSavePacket());
    };
    for (const Services::SyncConflict& conflict : conflicts) {
        ItemSavePacket merged = decode(conflict.LocalRecord);
        // Local ids come first: a, b merged with b, c gives a, b, c.
        merged.Merge(decode(conflict.RemoteRecord));
        // An id that the catalogue lacks would be refused at every start; the record that held it was kept aside.
        if (m_manager) std::erase_if(merged.items, [&](const std::string& id) { return !m_manager->Get<Item>(id); });
        resolved.push_back(conflict.ResolveWithValue(DataUtils::Save(merged)));
    }
    dataset.Resolve(resolved);
    return true;
}

void ItemSerialization::HandleSyncSuccess(Services::Dataset&, const Services::SyncSuccessEventArgs& event) {
    if (m_resolvedRecords) {
        // Moving from the vector leaves the optional engaged, so it is also reset; otherwise the
        // next success would still find a value here.
        const std::vector<Record> resolved = std::move(*m_resolvedRecords);
        m_resolvedRecords.reset();
        LoadData(resolved);
    }
    LoadData(event.UpdatedRecords);
}

void ItemSerialization::LoadData(const std::vector<Record>& records) {
    if (!m_manager) return;
    for (const Record& record : records) {
        if (record.Key == c_unlocked) {
            LoadUnlocked();
        } else if (record.Key == c_newlyUnlocked) {
            LoadNewlyUnlocked();
        } else if (record.Key == c_owned) {
            LoadOwned();
        }
    }
}
