/*
 * Keeps the captain's fleet of loadouts in step with a synchronised store, and builds, announces
 * and removes the ships of a battle. CreateDataset opens the store and LoadDataset fills the fleet
 * from it; changes then go back record by record, keyed by each loadout's unique id. A
 * synchronisation with conflicts passes through HandleSyncConflict first, and its result reaches
 * the fleet only when HandleSyncSuccess calls LoadData. The current loadout is the link between
 * the two halves: the store remembers it, and CreatePlayerShip builds the player's ship from it.
 */
#include "game/combat/ship_manager.h"

#include <limits>

#include "engine/reflection/reflect.h"
#include "framework/scripting/quests/quest_manager.h"
#include "game/battle/objectives/objective_quest.h"
#include "game/battle/the_game.h"
#include "game/campaign/island_data.h"
#include "game/campaign/level_quest.h"
#include "game/campaign/location_quest.h"
#include "game/combat/destructable.h"
#include "game/combat/ship.h"
#include "game/combat/throwables/deflector_swipe.h"
#include "game/items/faction.h"
#include "game/items/item_manager.h"
#include "game/items/ship_item.h"
#include "game/items/ship_properties.h"
#include "game/progress/authentication.h"
#include "game/progress/data_utils.h"

using Services::Record;
using Services::SyncConflict;

REFLECT(ShipManager, MonoSingleton<ShipManager>) { FIELD(m_defaultPlayerShipsByTier); }

namespace {

// Matches by prefix only, so whatever follows the prefix passes here; LoadoutSense and the
// catalogue checks judge the record itself.
bool IsLoadoutKey(std::string_view key) { return key.starts_with(ShipManager::c_loadout); }
bool IsNextIdKey(std::string_view key) { return key.starts_with(ShipManager::c_next_id); }

std::optional<int> NumberOf(const Record& record) { return record.Value ? ParseInt(*record.Value) : std::nullopt; }

/// Why a loadout record stored under `key` holds what no save writes, or nothing when it makes sense.
std::string LoadoutSense(std::string_view key, const ShipLoadoutJSON& record) {
    // Save writes under the loadout's own id, so a record that names another key would be read
    // from one place and written to another.
    if (record.UniqueId != key)
        return Format("it is stored under \"{0}\" but names itself \"{1}\"", key, record.UniqueId);
    ItemManager& items = ItemManager::Instance();
    if (!items.Get<ShipItem>(record.ShipId)) return Format("its hull \"{0}\" is not in the catalogue", record.ShipId);
    for (const ItemReferenceJSON& entry : record.OwnedItems) {
        if (!items.Get<Kestrune::Item>(entry.Id)) return Format("its item \"{0}\" is not in the catalogue", entry.Id);
        if (entry.Os < 0 || entry.Es < 0) return Format("its item \"{0}\" has a stage below 0", entry.Id);
    }
    // Equipped entries are positions in the owned list, not item ids. With three owned items 0 to
    // 2 pass, while 3 and -1 are refused.
    for (const int position : record.EquippedItems) {
        if (position < 0 || position >= CountOf(record.OwnedItems))
            return Format("it equips the item at {0}, which it does not hold", position);
    }
    return {};
}

std::vector<std::string> OwnedIds(const std::vector<std::shared_ptr<ShipLoadout>>& ships) {
    std::vector<std::string> ids;
    ids.reserve(ships.size());
    for (const auto& ship : ships) ids.push_back(ship->UniqueId());
    return ids;
}

// Gives nothing for a record without a value, and for one that does not read or fails
// LoadoutSense. It works on the record alone and leaves the store as it is, unlike the
// LoadOrRepair path of LoadDataset.
std::optional<ShipLoadoutJSON> Decode(const Record& record) {
    const auto sense = [&](const ShipLoadoutJSON& loadout) { return LoadoutSense(record.Key, loadout); };
    return record.Value ? DataUtils::Load<ShipLoadoutJSON>(record.Key, *record.Value, sense) : std::nullopt;
}

/// Merges `remote` into `local`, which has the same ship: every item at the larger of its stages, and, when the remote
/// side is not older and holds any item, the remote equipped list, each position carried through its item's id.
void MergeInto(ShipLoadoutJSON& local, const ShipLoadoutJSON& remote, bool remoteNotOlder) {
    // Owned items are only added or raised, never dropped. For example, local A 1/0 and B 2/1
    // merged with remote B 1/3 and C 0/0 (Os/Es) gives A 1/0, B 2/3, C 0/0.
    for (const ItemReferenceJSON& entry : remote.OwnedItems) {
        auto found = std::ranges::find(local.OwnedItems, entry.Id, &ItemReferenceJSON::Id);
        if (found == local.OwnedItems.end()) {
            local.OwnedItems.push_back(entry);
            // Appending may move the vector's storage, so the iterator is taken again before the
            // stages are written through it.
            found = local.OwnedItems.end() - 1;
        }
        found->Os = std::max(found->Os, entry.Os);
        found->Es = std::max(found->Es, entry.Es);
    }
    // A remote side without items has no equipment to offer, so the local choice stays even when
    // the remote side is newer.
    if (remoteNotOlder && !remote.OwnedItems.empty()) {
        local.EquippedItems.clear();
        for (const int position : remote.EquippedItems) {
            if (position < 0 || position >= CountOf(remote.OwnedItems)) continue;
            // The two lists may hold the same item at different places. If remote owns B, C and
            // equips 0 and 1, and the merged list is A, B, C, the positions become 1 and 2. The
            // search finds each id, since the loop above has added every remote item.
            const auto merged =
                std::ranges::find(local.OwnedItems, remote.OwnedItems[position].Id, &ItemReferenceJSON::Id);
            local.EquippedItems.push_back(static_cast<int>(merged - local.OwnedItems.begin()));
        }
    }
    // Entries copied from the remote side still carry their index from there, so all are numbered
    // again by their place in the merged list.
    for (int i = 0; i < CountOf(local.OwnedItems); ++i) local.OwnedItems[i].index = i;
}

}  // namespace

// Walks from the running game to the faction that holds the level's island. Any missing link, such
// as no game or no level, leaves index 0, so the first ship is given; only an empty list gives
// null.
ShipItem* ShipManager::DefaultPlayerShip() const {
    if (m_defaultPlayerShipsByTier.empty()) return nullptr;
    int index = 0;
    const TheGame* game = TheGame::Instance();
    const LevelQuest* level = game ? game->Level() : nullptr;
    const IslandData* island = level ? level->Island.Get() : nullptr;
    const LocationQuest* location = island ? island->Location() : nullptr;
    if (const Faction* faction = location ? location->Faction() : nullptr) {
        // Tier 1 is the first entry; a tier beyond the list takes its last, and `Any` its first.
        const int last = static_cast<int>(m_defaultPlayerShipsByTier.size()) - 1;
        // With three entries, tier 2 gives index 1, and tier 5 gives 4, which is held to 2.
        index = std::clamp(static_cast<int>(faction->Tier) - 1, 0, last);
    }
    return m_defaultPlayerShipsByTier[index].Get();
}

std::string ShipManager::LoadoutKey(int number) { return Format("{0}_{1}", c_loadout, number); }

void ShipManager::AwakeSingleton() {
    m_ownedShips.clear();
    m_newRemoteShips.clear();
}

void ShipManager::Start() {
    // The destroy-ships requirements are looked at again whenever a registered ship is hit.
    if (QuestManager::Available()) QuestManager::Instance().RegisterElementDataProvider<RequirementDestroyShips>(*this);
    m_lastDestroyed = nullptr;
}

// The success and failure handlers are bound to this object and have to come off the dataset,
// which may outlive it. The conflict, merge and deletion callbacks hold a Ref instead and answer
// true by themselves once the manager is gone.
void ShipManager::OnDestroy() {
    if (m_shipsDataSet) {
        m_shipsDataSet->OnSyncSuccess.RemoveAll(this);
        m_shipsDataSet->OnSyncFailure.RemoveAll(this);
    }
    MonoSingleton<ShipManager>::OnDestroy();
}

// The member is set before the event goes out, so a listener that reads the current loadout sees
// the new one. Null is a valid value and means that no ship is chosen.
void ShipManager::SetCurrentLoadout(std::shared_ptr<ShipLoadout> loadout) {
    m_currentLoadout = std::move(loadout);
    OnCurrentLoadoutChanged(m_currentLoadout);
}

void ShipManager::CreateDataset() { CreateDataset(Kestrune::Authentication::SyncManager()); }

// Only opens the store and connects the handlers; the fleet stays as it is until LoadDataset runs.
void ShipManager::CreateDataset(const Services::CognitoSyncManager& syncManager) {
    m_shipsDataSet = syncManager.OpenOrCreateDataset("ships");
    m_shipsDataSet->OnSyncSuccess.Add(this, &ShipManager::HandleSyncSuccess);
    m_shipsDataSet->OnSyncFailure.Add(this, &ShipManager::HandleSyncFailure);
    const Ref<ShipManager> self(this);
    m_shipsDataSet->OnSyncConflict = [self](Services::Dataset& dataset, const std::vector<SyncConflict>& conflicts) {
        return self ? self->HandleSyncConflict(dataset, conflicts) : true;
    };
    m_shipsDataSet->OnDatasetMerged = [self](Services::Dataset& dataset, const std::vector<std::string>& names) {
        return self ? self->HandleDatasetMerged(dataset, names) : true;
    };
    m_shipsDataSet->OnDatasetDeleted = [self](Services::Dataset& dataset) {
        return self ? self->HandleDatasetDeleted(dataset) : true;
    };
    // Removing first keeps a second call from subscribing the handler twice, which would write the
    // equipped record twice for each change.
    OnCurrentLoadoutChanged.Remove(this, &ShipManager::CurrentLoadoutChanged);
    OnCurrentLoadoutChanged.Add(this, &ShipManager::CurrentLoadoutChanged);
}

void ShipManager::CurrentLoadoutChanged(const std::shared_ptr<ShipLoadout>& loadout) {
    // A ship chosen while the one the record names is away replaces that one.
    if (!m_standingIn) m_awayEquipped.clear();
    // Ships are compared by pointer, so a loadout made for a single battle is not recorded, even
    // when it has the same hull as an owned one.
    if (Writable() && !m_standingIn && loadout && Contains(m_ownedShips, loadout))
        m_shipsDataSet->Put(c_equipped_ship, loadout->UniqueId());
}

// Reads a stored counter that must be 0 or more. A missing or empty one counts as 0 without any
// repair. Text such as "abc" or "-3" goes to Repair, which is given the same test for the copies
// it looks at; if that fails, the record starts afresh and 0 is used.
int ShipManager::LoadNumber(std::string_view key) {
    const std::string text = m_shipsDataSet->Get(key).value_or("");
    const auto counts = [](const std::string& copy) { return ParseInt(copy).value_or(-1) >= 0; };
    if (text.empty() || counts(text)) return ParseInt(text).value_or(0);
    const std::string why = ParseInt(text) ? "makes no sense: it is below 0" : "is not a number";
    if (DataUtils::Repair(*m_shipsDataSet, key, why, counts)) {
        return ParseInt(m_shipsDataSet->Get(key).value_or("")).value_or(0);
    }
    m_shipsDataSet->StartAfresh(key, std::nullopt);
    return 0;
}

// Has three outcomes: a key when the value names a ship, an empty string when it names none on
// purpose, and nothing when it makes no sense. A number is read as a position in `keys`: with two
// keys "1" gives the second, "-1" and empty text mean no ship, and "2" or "-2" make no sense.
std::optional<std::string> ShipManager::NamedShip(std::string_view value, const std::vector<std::string>& keys) {
    if (value.empty()) return std::string();
    if (const std::optional<int> index = ParseInt(value)) {
        if (*index == -1) return std::string();
        if (*index >= 0 && *index < CountOf(keys)) return keys[*index];
        return std::nullopt;
    }
    if (Contains(keys, value)) return std::string(value);
    return std::nullopt;
}

// The order matters as well as the content, because NamedShip may read the equipped record as a
// position in this list. Leaving out a record that started afresh would shift the later ones and
// select another ship.
std::vector<std::string> ShipManager::ShipKeys() const {
    std::vector<std::string> keys;
    for (const Record& record : m_shipsDataSet->Records()) {
        // One whose record is away keeps its place, for the cloud's copy to come back to.
        if (IsLoadoutKey(record.Key) && (!record.IsDeleted() || record.StartedAfresh())) keys.push_back(record.Key);
    }
    return keys;
}

// Returns an empty string both when no ship is named and when the record can't be repaired;
// LoadDataset then takes the first ship.
std::string ShipManager::LoadEquipped(const std::vector<std::string>& keys) {
    const std::string text = m_shipsDataSet->Get(c_equipped_ship).value_or("");
    if (const std::optional<std::string> named = NamedShip(text, keys)) return *named;
    const auto sound = [&](const std::string& copy) { return NamedShip(copy, keys).has_value(); };
    if (DataUtils::Repair(*m_shipsDataSet, c_equipped_ship, "makes no sense: it names no ship of the fleet", sound)) {
        return NamedShip(m_shipsDataSet->Get(c_equipped_ship).value_or(""), keys).value_or("");
    }
    // Until the cloud's copy comes, the first ship is taken, as a new captain's is.
    m_shipsDataSet->StartAfresh(c_equipped_ship, std::nullopt);
    return {};
}

// Returns false for an unknown hull before touching the loadout, so a caller that holds a live one
// keeps it unchanged. When Load itself fails, its result is passed on, and callers add a new
// loadout to the fleet only on true.
bool ShipManager::Restore(ShipLoadout& loadout, const ShipLoadoutJSON& record) {
    const ShipItem* hull = ItemManager::Instance().Get<ShipItem>(record.ShipId);
    if (!hull) {
        Log::Warning("The saved ship \"{0}\" is of the unknown hull \"{1}\", and is left out", record.UniqueId,
                     record.ShipId);
        return false;
    }
    // A loadout that changes hull starts from that hull's own stats.
    if (loadout.ShipItem() != hull) loadout.SetLoadoutProperties(nullptr);
    return loadout.Load(record);
}

// Rebuilds the fleet from the store: the counter first, then the ships, and the equipped one last,
// as she must be in the fleet to be found. Every loadout is created anew, so pointers taken from
// the earlier fleet no longer belong to it.
void ShipManager::LoadDataset() {
    if (!m_shipsDataSet) return;
    m_loaded = true;
    m_awayEquipped.clear();
    m_nextLoadoutId = LoadNumber(c_next_id);
    m_ownedShips.clear();
    for (const Record& record : m_shipsDataSet->Records()) {
        if (record.IsDeleted() || !IsLoadoutKey(record.Key)) continue;
        bool afresh = false;
        const auto sense = [&](const ShipLoadoutJSON& loadout) { return LoadoutSense(record.Key, loadout); };
        const std::optional<ShipLoadoutJSON> stored =
            DataUtils::LoadOrRepair<ShipLoadoutJSON>(*m_shipsDataSet, record.Key, afresh, sense);
        // A ship whose record is lost here leaves its number taken, for the cloud's copy to come back to. One that
        // reads but names what the content lacks stays stored as well, so that it is never lost where no copy has
        // better: it is kept aside at each start until content that has it comes.
        if (afresh) {
            std::optional<std::string> value = m_shipsDataSet->Get(record.Key);
            if (value && !DataUtils::Reads<ShipLoadoutJSON>(*value)) value.reset();
            m_shipsDataSet->StartAfresh(record.Key, std::move(value));
        }
        if (!stored) continue;
        auto loadout = std::make_shared<ShipLoadout>();
        if (Restore(*loadout, *stored)) m_ownedShips.push_back(std::move(loadout));
    }
    // The keys are gathered after the loop, so records that just started afresh still count. A
    // stored position refers to this list of records and not to m_ownedShips, which lacks the
    // ships that could not be restored.
    const std::string equipped = LoadEquipped(ShipKeys());
    const auto found = std::ranges::find(m_ownedShips, equipped, &ShipLoadout::UniqueId);
    // Reached with her found, or with no ship named. In the second case the first ship of the
    // fleet is taken, or null if there is none.
    if (found != m_ownedShips.end() || equipped.empty()) {
        SetCurrentLoadout(found != m_ownedShips.end() ? *found : m_ownedShips.empty() ? nullptr : m_ownedShips[0]);
        return;
    }
    // The equipped ship's record is away; another stands in, and the record keeps naming her until she is back.
    m_standingIn = true;
    SetCurrentLoadout(m_ownedShips.empty() ? nullptr : m_ownedShips[0]);
    m_standingIn = false;
    m_awayEquipped = equipped;
}

void ShipManager::SaveDataset() {
    if (!Writable()) return;
    const bool owned = m_currentLoadout && Contains(m_ownedShips, m_currentLoadout);
    m_shipsDataSet->Put(c_equipped_ship, !m_awayEquipped.empty() ? m_awayEquipped
                                         : owned                 ? m_currentLoadout->UniqueId()
                                                                 : std::string("-1"));
    m_shipsDataSet->Put(c_next_id, std::to_string(m_nextLoadoutId));
    for (const std::shared_ptr<ShipLoadout>& loadout : m_ownedShips) Save(*loadout);
}

void ShipManager::Save(const ShipLoadout& loadout) {
    if (Writable()) DataUtils::Save(*m_shipsDataSet, loadout.UniqueId(), loadout.Save());
}

// Takes away the record only. The loadout has to leave m_ownedShips separately, since SaveDataset
// writes a record for every ship still listed there.
void ShipManager::DeleteLoadout(const ShipLoadout& loadout) {
    if (m_shipsDataSet && m_shipsDataSet->Get(loadout.UniqueId())) m_shipsDataSet->Remove(loadout.UniqueId());
}

// Finds the first unused number from the counter upwards and moves the counter past it. If the
// counter is 3 and numbers 3 and 4 are in use, it returns the key for 5 and stores 6. Each call
// uses up a number, so call it only for a ship that will take the key.
std::string ShipManager::TakeFreeKey() {
    // A ship whose record was lost here keeps its number, for the cloud's copy of it to come back to.
    const std::vector<Record> records = m_shipsDataSet ? m_shipsDataSet->Records() : std::vector<Record>();
    const auto inUse = [&](const std::string& key) {
        const auto record = std::ranges::find(records, key, &Record::Key);
        if (record != records.end() && (!record->IsDeleted() || record->StartedAfresh())) return true;
        // The fleet is checked too, as a ship may be in it without a record, for instance while
        // there is no dataset.
        return Contains(OwnedIds(m_ownedShips), key);
    };
    m_nextLoadoutId = std::max(m_nextLoadoutId, 0);
    while (inUse(LoadoutKey(m_nextLoadoutId))) ++m_nextLoadoutId;
    std::string key = LoadoutKey(m_nextLoadoutId);
    ++m_nextLoadoutId;
    if (Writable()) m_shipsDataSet->Put(c_next_id, std::to_string(m_nextLoadoutId));
    return key;
}

// Takes only the hull from the given loadout; its items and id are not copied, and the owned ship
// is a new object, which is returned. Without a hull it returns null before a number is used up.
std::shared_ptr<ShipLoadout> ShipManager::AddOwnedShip(const ShipLoadout& loadout) {
    ShipItem* hull = loadout.ShipItem();
    if (!hull) return nullptr;
    auto owned = std::make_shared<ShipLoadout>(*hull);
    // The id must be set before Save, which uses it as the key of the record.
    owned->SetUniqueId(TakeFreeKey());
    m_ownedShips.push_back(owned);
    ItemManager::Instance().AddOwnedItem(hull, true);
    Save(*owned);
    return owned;
}

// Makes a loadout that is not yet part of the fleet; AddOwnedShip is the step that gives it a
// number and a record. The search ends at the first item of this name, so null comes back if that
// one is not a ship, even if another follows.
std::shared_ptr<ShipLoadout> ShipManager::CreateLoadout() const {
    for (const Ref<Kestrune::Item>& item : ItemManager::Instance().Items()) {
        if (!item || item->Name() != "DefaultShip") continue;
        ShipItem* hull = Cast<ShipItem>(item.Get());
        return hull ? std::make_shared<ShipLoadout>(*hull) : nullptr;
    }
    return nullptr;
}

// Empties the fleet in memory only. The change to null writes nothing, as CurrentLoadoutChanged
// stores an id only for an owned ship, so the records stay and LoadDataset can bring the fleet
// back.
void ShipManager::ResetData() {
    m_ownedShips.clear();
    SetCurrentLoadout(nullptr);
}

void ShipManager::HandleSyncSuccess(Services::Dataset& sender, const Services::SyncSuccessEventArgs& args) {
    const std::string metadata = sender.Metadata();
    if (metadata.empty()) {
        Log::Info("Successfully synced for dataset");
    } else {
        Log::Info("Successfully synced for dataset: {0}", metadata);
    }
    // Success from another dataset is logged but must not reach the fleet, nor use up the resolved
    // records that wait for this one.
    if (&sender != m_shipsDataSet.get()) return;
    if (m_resolvedRecords) {
        // The list is taken out and reset before it is applied, so that a later success does not
        // apply it again. Resolved records go first, then those the synchronisation updated.
        const std::vector<Record> resolved = std::move(*m_resolvedRecords);
        m_resolvedRecords.reset();
        LoadData(resolved);
    }
    LoadData(args.UpdatedRecords);
}

void ShipManager::HandleSyncFailure(Services::Dataset& sender, const Services::SyncFailureEventArgs&) {
    Log::Info("Sync failed for dataset : {0}", sender.Name());
    if (&sender != m_shipsDataSet.get()) return;
    // The store went back to what it held before; what this sync resolved will meet the next one as conflicts again.
    m_resolvedRecords.reset();
    // These ships came from conflicts of the failed synchronisation. If kept, they would join the
    // fleet now and be collected once more when the same conflicts return.
    m_newRemoteShips.clear();
}

bool ShipManager::HandleDatasetDeleted(Services::Dataset& dataset) {
    Log::Info("{0} Dataset has been deleted", dataset.Name());
    m_ownedShips.clear();
    SetCurrentLoadout(nullptr);
    return true;
}

bool ShipManager::HandleDatasetMerged(Services::Dataset& dataset, const std::vector<std::string>&) {
    Log::Info("{0} Dataset needs merge", dataset.ToString());
    return true;
}

bool ShipManager::HandleSyncConflict(Services::Dataset& dataset, const std::vector<SyncConflict>& conflicts) {
    Log::Info("OnSyncConflict");
    // Every conflict gets exactly one answer here. The answers are also kept in the member,
    // because the fleet may follow them only once the synchronisation succeeds; until then only
    // the dataset knows them.
    std::vector<Record>& resolved = m_resolvedRecords.emplace();
    for (const SyncConflict& conflict : conflicts) {
        if (IsNextIdKey(conflict.Key())) {
            // A side that does not read as a number loses; with neither readable this device's stands.
            const std::optional<int> local = NumberOf(conflict.LocalRecord);
            const std::optional<int> remote = NumberOf(conflict.RemoteRecord);
            if (local || remote) {
                // The smallest int stands for an unreadable side, so a readable one wins whatever
                // its value. "7" against "12" gives "12", and "x" against "4" gives "4". Taking
                // the larger keeps the counter from going back to numbers that one of the devices
                // has already given out.
                const int none = std::numeric_limits<int>::min();
                const int larger = std::max(local.value_or(none), remote.value_or(none));
                resolved.push_back(conflict.ResolveWithValue(std::to_string(larger)));
            } else {
                resolved.push_back(conflict.ResolveWithLocalRecord());
            }
        } else if (!IsLoadoutKey(conflict.Key())) {
            // This device's, unless it started afresh and the other side's names a ship.
            const std::string& remote = conflict.RemoteRecord.Value.value_or("");
            const bool remoteWins =
                conflict.LocalRecord.StartedAfresh() && !remote.empty() && (ParseInt(remote) || IsLoadoutKey(remote));
            resolved.push_back(remoteWins ? conflict.ResolveWithRemoteRecord() : conflict.ResolveWithLocalRecord());
        } else {
            resolved.push_back(ResolveLoadout(conflict));
        }
    }
    dataset.Resolve(resolved);
    return true;
}

// Settles one ship. A side that doesn't decode loses to the other, and this device's stands if the
// remote one is unreadable, whatever its own state. Two readable records of the same ship are
// merged; otherwise the local one keeps the key and the remote one waits in m_newRemoteShips until
// LoadData adds it.
Record ShipManager::ResolveLoadout(const SyncConflict& conflict) {
    std::optional<ShipLoadoutJSON> local = Decode(conflict.LocalRecord);
    const std::optional<ShipLoadoutJSON> remote = Decode(conflict.RemoteRecord);
    if (!remote) return conflict.ResolveWithLocalRecord();
    if (!local) return conflict.ResolveWithRemoteRecord();
    if (local->UniqueId != remote->UniqueId) {
        m_newRemoteShips.push_back({*remote, false});
        return conflict.ResolveWithLocalRecord();
    }
    if (local->ShipId != remote->ShipId) {
        // Two devices bought different ships under one number: each keeps its own, the other's gets a new number.
        m_newRemoteShips.push_back({*remote, true});
        return conflict.ResolveWithLocalRecord();
    }
    const auto& localDate = conflict.LocalRecord.LastModifiedDate;
    const auto& remoteDate = conflict.RemoteRecord.LastModifiedDate;
    // Equal dates count for the remote side, and so does a missing local date. A remote record
    // without a date is taken as older when the local one has a date, so the local equipment
    // stays.
    const bool remoteNotOlder = !localDate || (remoteDate && *remoteDate >= *localDate);
    MergeInto(*local, *remote, remoteNotOlder);
    return conflict.ResolveWithValue(DataUtils::Save(*local));
}

// Brings the fleet in line with changed records, then adds the ships set aside by ResolveLoadout,
// and last looks for an equipped ship that was away. That order lets her be found whether she came
// by a record or from the set-aside list.
void ShipManager::LoadData(const std::vector<Record>& records) {
    for (const Record& record : records) {
        if (IsNextIdKey(record.Key)) {
            const std::optional<int> value = NumberOf(record);
            // The counter is only ever raised: a record of 5 leaves a counter of 8 alone, while 12
            // replaces it and is stored.
            if (value && *value > m_nextLoadoutId) {
                m_nextLoadoutId = *value;
                if (m_shipsDataSet) m_shipsDataSet->Put(c_next_id, std::to_string(m_nextLoadoutId));
            }
            continue;
        }
        if (record.Key == c_equipped_ship && m_shipsDataSet) {
            // The record as the synchronisation left it names the ship to take, once she is in the fleet.
            const std::string stored = m_shipsDataSet->Get(c_equipped_ship).value_or("");
            // A loadout key is accepted even if that ship is not in the fleet yet, as a later
            // record of this same call may bring her. Other text is looked up among the owned
            // ships: with two of them "1" gives the second one's id, and "-1" gives an empty name.
            m_awayEquipped = IsLoadoutKey(stored) ? stored : NamedShip(stored, OwnedIds(m_ownedShips)).value_or("");
            continue;
        }
        if (record.IsDeleted() || !IsLoadoutKey(record.Key) || !m_shipsDataSet) continue;
        // The record passed in only tells which key changed; the content is read from the dataset,
        // so a key found in both the resolved and the updated list gives the same ship each time.
        const std::optional<ShipLoadoutJSON> stored = Decode({record.Key, m_shipsDataSet->Get(record.Key)});
        if (!stored) continue;
        const auto owned = std::ranges::find(m_ownedShips, stored->UniqueId, &ShipLoadout::UniqueId);
        if (owned != m_ownedShips.end()) {
            // The owned object is updated in place, which keeps m_currentLoadout and other holders
            // of the pointer on the fleet's ship. The event is needed because the pointer itself
            // does not change and OnCurrentLoadoutChanged does not fire.
            if (!Restore(**owned, *stored)) continue;
            if (*owned == m_currentLoadout) OnCurrentLoadoutModifiedRemotely(m_currentLoadout);
        } else {
            auto loadout = std::make_shared<ShipLoadout>();
            if (!Restore(*loadout, *stored)) continue;
            m_ownedShips.push_back(loadout);
            Save(*loadout);
        }
    }
    // The exchange empties the member before the loop. HandleSyncSuccess may call this method
    // twice in a row, and the second call must not add the same ships again.
    for (RemoteShip& remote : std::exchange(m_newRemoteShips, {})) {
        auto loadout = std::make_shared<ShipLoadout>();
        if (!Restore(*loadout, remote.record)) continue;
        // The new number is set after Restore, so that it replaces the id that came with the
        // record. A ship that keeps its own id is left out below if the fleet already has that id.
        if (remote.renumber) loadout->SetUniqueId(TakeFreeKey());
        if (Contains(OwnedIds(m_ownedShips), loadout->UniqueId())) continue;
        m_ownedShips.push_back(loadout);
        Save(*loadout);
    }
    const auto away = std::ranges::find(m_ownedShips, m_awayEquipped, &ShipLoadout::UniqueId);
    if (m_awayEquipped.empty() || away == m_ownedShips.end()) return;
    // If she is already current, only the reminder has to go. Otherwise SetCurrentLoadout raises
    // the event, and CurrentLoadoutChanged clears the name and records her as the equipped ship.
    if (*away == m_currentLoadout) {
        m_awayEquipped.clear();
    } else {
        SetCurrentLoadout(*away);
    }
}

Ship* ShipManager::AddEnemyShip(ShipItem& shipItem) {
    ShipLoadout loadout(shipItem);
    Ship* ship = loadout.BuildShip(true);
    if (ship) AddEnemyShip(*ship);
    return ship;
}

// Also takes a ship that was built elsewhere. The damage handlers are attached before OnCreateShip
// goes out, so a hit caused by a listener is already counted. A ship without a Destructable is
// listed, but raises no damage events here.
void ShipManager::AddEnemyShip(Ship& ship) {
    if (!m_enemyShips) m_enemyShips.emplace();
    m_enemyShips->emplace_back(&ship);
    if (auto* destructable = ship.GetComponent<Destructable>()) {
        destructable->OnDamaged.Add(this, &ShipManager::HandleShipDamaged);
        destructable->OnDestroyed.Add(this, &ShipManager::HandleShipDestroyed);
    }
    ship.BakeMaterial();
    OnCreateShip(&ship);
}

// Chooses the loadout in order: the given item, the current loadout, then the default ship for the
// island's tier. If a player ship already exists, `shipItem` is ignored and that ship is returned.
// Null comes back when no loadout is found or the build fails.
Ship* ShipManager::CreatePlayerShip(ShipItem* shipItem) {
    if (!m_playerShip) {
        std::shared_ptr<ShipLoadout> loadout;
        if (shipItem) {
            loadout = std::make_shared<ShipLoadout>(*shipItem);
            loadout->Initialise();
        } else if (m_currentLoadout) {
            // The fleet's own object is used and not a copy, which is why RemovePlayerShip has to
            // reset its stats after the battle.
            loadout = m_currentLoadout;
            // The battle ship shares these stats, and a boost is written into them: start from the fitted items
            // alone, so that no earlier battle's boost is kept.
            loadout->UpdateProperties();
        } else if (ShipItem* hull = DefaultPlayerShip()) {
            loadout = std::make_shared<ShipLoadout>(*hull);
            loadout->Initialise();
        }
        Ship* ship = loadout ? loadout->BuildShip(false) : nullptr;
        if (ship) {
            m_playerShip = ship;
            m_battleLoadout = loadout;
            if (auto* destructable = ship->GetComponent<Destructable>()) {
                destructable->OnDamaged.Add(this, &ShipManager::HandleShipDamaged);
                destructable->OnDestroyed.Add(this, &ShipManager::HandleShipDestroyed);
            }
            ship->SetIsPlayer(true);
        }
    }
    // Runs for an existing ship too, so each call points DeflectorSwipe at her again and repeats
    // OnCreateShip; listeners must cope with hearing of the same ship more than once.
    if (m_playerShip) {
        DeflectorSwipe::SetInstance(m_playerShip->GetComponentInChildren<DeflectorSwipe>(Inactive::Include));
        OnCreateShip(m_playerShip);
    }
    return m_playerShip;
}

void ShipManager::RemovePlayerShip() {
    Ship* ship = m_playerShip;
    // Sent while the ship still exists, so listeners can read her. It also goes out when there is
    // no player ship, and the argument is then null.
    OnRemoveShip(ship);
    if (!ship) return;
    // The battle ship shared the fleet's stats and took the battle's boost into them: ashore again, they are those of
    // the fitted items, as the harbour and the rating everywhere show them.
    if (m_battleLoadout && m_battleLoadout == m_currentLoadout) m_battleLoadout->UpdateProperties();
    if (m_lastDestroyed == ship) m_lastDestroyed = nullptr;
    if (auto* destructable = ship->GetComponent<Destructable>()) {
        destructable->OnDamaged.Remove(this, &ShipManager::HandleShipDamaged);
        destructable->OnDestroyed.Remove(this, &ShipManager::HandleShipDestroyed);
    }
    ship->GetTransform().SetParent(nullptr);
    Destroy(&ship->GetGameObject());
    DeflectorSwipe::SetInstance(nullptr);
    m_playerShip = nullptr;
}

void ShipManager::RemoveEnemyShips() {
    if (!m_enemyShips) return;
    // A slot is empty if its ship is already gone, and is passed over. The handlers come off
    // before the ship is destroyed, and the list is cleared only after the loop, so the slots stay
    // valid while it runs.
    for (Ref<Ship>& slot : *m_enemyShips) {
        Ship* ship = slot;
        if (!ship) continue;
        OnRemoveShip(ship);
        // Drops the reference to a ship about to be destroyed, so that m_lastDestroyed does not
        // keep naming her after the battle.
        if (m_lastDestroyed == ship) m_lastDestroyed = nullptr;
        ship->GetTransform().SetParent(nullptr);
        if (auto* destructable = ship->GetComponent<Destructable>()) {
            destructable->OnDamaged.Remove(this, &ShipManager::HandleShipDamaged);
            destructable->OnDestroyed.Remove(this, &ShipManager::HandleShipDestroyed);
        }
        Destroy(&ship->GetGameObject());
        slot = nullptr;
    }
    m_enemyShips->clear();
}

// Serves player and enemy ships alike; a listener tells them apart by the ship it is given.
// SetHasUpdated marks the change for the quest requirements registered in Start.
void ShipManager::HandleShipDamaged(IDestructable& destructable, float, Transform*) {
    SetHasUpdated(true);
    OnShipDamaged(destructable.transform().GetComponent<Ship>());
}

void ShipManager::HandleShipDestroyed(IDestructable& destructable, Transform*) {
    // Stored before the event and before the update mark, so that whoever reacts to either can
    // already read which ship was lost.
    m_lastDestroyed = destructable.transform().GetComponent<Ship>();
    OnShipDestroyed(m_lastDestroyed);
    SetHasUpdated(true);
}
