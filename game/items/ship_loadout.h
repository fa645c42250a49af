#pragma once

#include "game/items/cached_thumbnail.h"
#include "game/items/item.h"

class Ship;
class ShipItem;
class ShipProperties;

/// One held item of a loadout record.
struct ItemReferenceJSON {
    int index = 0;  ///< Its position among the held items; written, and read to match "EquippedItems".
    std::string Id;
    int Os = 0;  ///< Owned stage.
    int Es = 0;  ///< Equipped stage.

private:
    REFLECTED_RECORD(ItemReferenceJSON);
};

/// A loadout as it is stored in the fleet's dataset, one record per loadout.
struct ShipLoadoutJSON {
    std::string UniqueId;
    std::string ShipId;
    std::vector<ItemReferenceJSON> OwnedItems;
    std::vector<int> EquippedItems;  ///< Positions in "OwnedItems", in equipped order.

    std::string ToJson() const;
    /// None for text that is not such a record.
    static std::optional<ShipLoadoutJSON> FromJson(std::string_view text);

private:
    REFLECTED_RECORD(ShipLoadoutJSON);
};

/// One ship of the player's fleet as data: its hull, the items it holds, which of them are equipped (one per group)
/// and its computed stats.
class ShipLoadout final : public Tracked, public IThumbnailModelProvider {
public:
    int ModificationId = 0;   ///< Counts changes of the equipped items.
    int LastThumbnailId = 0;  ///< The `ModificationId` that a cached thumbnail was made for.

    /// Empty, for the fleet to fill.
    ShipLoadout() = default;
    /// Of a hull, holding and equipping what the hull comes with.
    explicit ShipLoadout(::ShipItem& hull);
    /// A copy through the record; it owns what the other holds.
    ShipLoadout(const ShipLoadout& other);
    ShipLoadout& operator=(const ShipLoadout&) = delete;

    const std::string& UniqueId() const { return m_uniqueId; }
    void SetUniqueId(std::string id) { m_uniqueId = std::move(id); }
    ::ShipItem* ShipItem() const { return m_shipItem; }
    void SetShipItem(::ShipItem& hull);
    const std::shared_ptr<ShipProperties>& LoadoutProperties() const { return m_loadoutProperties; }
    void SetLoadoutProperties(std::shared_ptr<ShipProperties> properties);
    std::vector<std::shared_ptr<Kestrune::ItemReference>>& ItemReferences() { return m_itemReferences; }
    const std::vector<std::shared_ptr<Kestrune::ItemReference>>& ItemReferences() const { return m_itemReferences; }
    std::vector<std::shared_ptr<Kestrune::ItemReference>>& EquippedItems() { return m_equippedItems; }
    const std::vector<std::shared_ptr<Kestrune::ItemReference>>& EquippedItems() const { return m_equippedItems; }
    const std::shared_ptr<Kestrune::ItemReference>& PreviewItem() const { return m_previewItem; }

    /// Holds the hull's bundle and equips the best of each group that has nothing equipped yet.
    void Initialise();
    /// The loadout record; without a hull, only the loadout's id.
    ShipLoadoutJSON Save() const;
    /// False, with the loadout untouched, when the record's hull is not in the catalogue. Unknown items are skipped;
    /// stages are kept as stored. A preview in progress is dropped.
    [[nodiscard]] bool Load(const ShipLoadoutJSON& record);

    /// The ship in the scene: the hull's model with the loadout's stats, fitted out with what is equipped. An enemy
    /// ship goes without the groups that enemy ships never show. None without a hull or its model.
    Ship* BuildShip(bool enemy);

    /// The hull class's display model, fitted out with what is equipped.
    Routine PrepareForThumbnailASync(std::shared_ptr<CachedThumbnail> cache) override;
    /// None: the thumbnail is framed on the ship itself.
    CameraPos* DefaultThumbnailCamera() const override { return nullptr; }

    void UpdateProperties();
    void UpdateProperties(ShipProperties& properties) const;
    /// The rating with every equipped item at its last stage; the stages are put back.
    float PreviewMaxProperties(ShipProperties& properties);
    float PreviewUpgrade(Kestrune::Item& item, ShipProperties& properties);
    /// The rating with the reference equipped at that stage; what is equipped is put back, perhaps in another order.
    float PreviewUpgrade(const std::shared_ptr<Kestrune::ItemReference>& reference, int level,
                         ShipProperties& properties);

    Kestrune::ItemReference* GetItemReference(const Kestrune::Item& item) const;
    /// Ownership is the player's, not the ship's.
    bool CheckIfOwned(const Kestrune::Item& item) const;
    /// Owned, or a held item is a variant of it.
    bool CheckIfOwnVariantOf(const Kestrune::Item& item) const;
    Kestrune::ItemReference* CheckIfEquipped(const Kestrune::Item& item) const;
    bool CheckIfEquipped(const Kestrune::ItemReference& reference) const;
    Kestrune::ItemReference* GetEquipped(const Kestrune::ItemGroup& group) const;
    /// Of exactly that kind.
    Kestrune::ItemReference* GetEquipped(const Type& kind) const;
    template <class T>
    T* GetEquipped() const {
        const Kestrune::ItemReference* reference = GetEquipped(TypeOf<T>());
        return reference ? Cast<T>(reference->GetItem()) : nullptr;
    }

    /// Owns the item for the player and holds it.
    void AddOwnedItem(Kestrune::Item& item);
    /// Holds an owned item at stage 0; one that is not owned is ignored.
    void AddItemReference(Kestrune::Item& item);
    /// Merges references and their bundles into the held ones, each stage taking the larger.
    void AddItemReferences(const std::vector<std::shared_ptr<Kestrune::ItemReference>>& references);
    /// Equips the held reference to the item, holding it first when needed. The caller saves.
    std::shared_ptr<Kestrune::ItemReference> EquipItem(Kestrune::Item& item);
    void EquipItem(const std::shared_ptr<Kestrune::ItemReference>& reference);
    /// Shows an item in place of its group's equipped one; the item that is already equipped shows no preview.
    std::shared_ptr<Kestrune::ItemReference> SetPreviewItem(Kestrune::Item& item, ShipProperties* properties);
    /// Returns the reference equipped again, if any.
    std::shared_ptr<Kestrune::ItemReference> RemovePreviewItem(ShipProperties* properties);
    void Modified() { ++ModificationId; }

private:
    void AutoEquipItems(const std::vector<std::shared_ptr<Kestrune::ItemReference>>& equippedBefore);
    void AddItemReferences(const std::vector<std::shared_ptr<Kestrune::ItemReference>>& references,
                           std::vector<const Kestrune::Item*>& path);
    std::shared_ptr<Kestrune::ItemReference> EquippedOfGroup(const Kestrune::ItemGroup* group) const;

    std::string m_uniqueId;
    Ref<::ShipItem> m_shipItem;
    std::shared_ptr<ShipProperties> m_loadoutProperties;
    std::vector<std::shared_ptr<Kestrune::ItemReference>> m_itemReferences;
    std::vector<std::shared_ptr<Kestrune::ItemReference>> m_equippedItems;
    std::shared_ptr<Kestrune::ItemReference> m_prePreviewItem;
    std::shared_ptr<Kestrune::ItemReference> m_previewItem;
};
