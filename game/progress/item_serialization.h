#pragma once

#include "engine/core.h"
#include "game/progress/dataset_provider.h"

class ItemManager;
namespace Kestrune {
class Item;
}

/// Keeps the player's items in the dataset "items": which are unlocked, which of those are still new, and which are
/// owned. Two devices that disagree end with the union of their lists.
class ItemSerialization final : public Component, public IDatasetProvider {
public:
    /// The record body: item ids in the order of the manager's list.
    struct ItemSavePacket {
        std::vector<std::string> items;

        /// Appends the ids of `other` that it lacks, in their order.
        void Merge(const ItemSavePacket& other);

        REFLECTED_RECORD(ItemSavePacket);
    };

    /// Made with the item manager, whose template carries it.
    static ItemSerialization& Instance();

    void CreateDataset(const Services::CognitoSyncManager& syncManager) override;
    Services::Dataset* Dataset() const override { return m_dataSet.get(); }
    void LoadDataset() override;
    void SaveDataset() override;
    bool IsDirty() const override { return m_dirty; }
    void SetIsDirty(bool dirty) override { m_dirty = dirty; }
    /// Empties the three lists and writes them.
    void ResetData();

private:
    REFLECTED(ItemSerialization);
    void Awake() override;
    void OnDestroy() override;
    /// Why a list makes no sense: an id that the catalogue lacks. Nothing when it makes sense.
    std::string UnknownItem(const ItemSavePacket& packet) const;
    /// With `afresh`, for the load at the start: a record that cannot be read, or makes no sense, is repaired, and
    /// `afresh` set when it had to start afresh with the ids of the catalogue that it held.
    std::vector<Kestrune::Item*> Load(std::string_view key, bool* afresh) const;
    void LoadUnlocked(bool* afresh = nullptr);
    void LoadNewlyUnlocked(bool* afresh = nullptr);
    void LoadOwned(bool* afresh = nullptr);
    void HandleSaveRequest(ItemManager&) { m_dirty = true; }
    void HandleItemOwned(Kestrune::Item&) { m_dirty = true; }
    bool HandleSyncConflict(Services::Dataset& dataset, const std::vector<Services::SyncConflict>& conflicts);
    void HandleSyncSuccess(Services::Dataset& dataset, const Services::SyncSuccessEventArgs& event);
    void LoadData(const std::vector<Services::Record>& records);

    std::shared_ptr<Services::Dataset> m_dataSet;
    Ref<ItemManager> m_manager;
    std::optional<std::vector<Services::Record>> m_resolvedRecords;
    bool m_loaded =
        false;  ///< Loaded in this run: only then may it save, so that empty lists never replace stored ones.
    bool m_dirty = false;
};
