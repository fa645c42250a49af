#pragma once

#include "engine/render/sprite.h"
#include "framework/core/assets/prefab_resource.h"
#include "framework/ui/binding/data_store.h"
#include "game/items/property_values.h"

namespace Kestrune {

class Item;
class ItemGroup;

/// Which harbour menus list a group. `None` is 1, not 0.
enum class ItemFlags { None = 1, Upgradeable = 2, Customizable = 4 };
REFLECT_ENUM(ItemFlags, None, Upgradeable, Customizable);
FLAG_OPERATORS(ItemFlags);

/// One upgrade stage: the stats it adds. Content writes the stats alone, `{health: 1000}`.
struct ItemStage {
    std::shared_ptr<PropertyValueSet> m_properties;

    /// Made empty on first read when none is stored.
    PropertyValueSet& Properties();

private:
    REFLECTED_RECORD(ItemStage);
    void Read(Reader& reader, const Node& node);
};

/// An item with the highest stage owned and the stage shown and applied. Content may write just the item's path.
class ItemReference final : public Object {
public:
    ItemReference() = default;
    /// The equipped stage is the smaller of the two.
    ItemReference(Item* item, int ownedStage, int equippedStage);

    Item* GetItem() const { return m_item; }
    void SetItem(Item* item) { m_item = item; }
    int OwnedStage() const { return m_ownedStage; }
    void SetOwnedStage(int stage) { m_ownedStage = stage; }
    int EquippedStage() const { return m_equippedStage; }
    void SetEquippedStage(int stage) { m_equippedStage = stage; }

    /// The item's model at that stage, made on the first call and re-staged afterwards.
    GameObject* GetItemObject(int stage);
    GameObject* ItemObject() const { return m_itemObject; }
    void DeleteItemObject();

private:
    REFLECTED(ItemReference);
    void Read(Reader& reader, const Node& node);

    Ref<Item> m_item;
    int m_ownedStage = 0;
    int m_equippedStage = 0;
    Ref<GameObject> m_itemObject;  ///< Shown on a ship or in a thumbnail; never saved.
};

/// Names a variant of an item, such as a colour, and its step on the group's variant price curve.
class VariantId : public Asset {
public:
    virtual std::string Id() const { return Name(); }
    virtual int Premium() const { return m_premium; }
    /// The authored flag until it is set at run time; the setting is not saved.
    bool Locked() const { return m_lockedState == -1 ? m_locked : m_lockedState != 0; }
    void SetLocked(bool locked) { m_lockedState = locked ? 1 : 0; }

private:
    REFLECTED(VariantId);

    int m_premium = 0;
    bool m_locked = false;
    int m_lockedState = -1;
};

/// Makes an item a variant of a source item.
struct ItemVariant {
    Ref<Kestrune::VariantId> VariantId;
    Ref<Item> SourceItem;

private:
    REFLECTED_RECORD(ItemVariant);
};

/// Anything the player can own, equip, preview or be awarded.
class Item : public Asset {
public:
    enum class ItemMode { Normal, Rewardable, Unlockable };

    virtual const std::string& UniqueId() const { return m_shortId; }
    virtual void SetUniqueId(std::string id) { m_shortId = std::move(id); }
    /// The stored id, or the asset's name.
    virtual std::string NameId() const;
    virtual void SetNameId(std::string id) { m_nameId = std::move(id); }
    /// The stored id, or the asset's name followed by "_desc".
    virtual std::string DescriptionId() const;
    virtual void SetDescriptionId(std::string id) { m_descriptionId = std::move(id); }
    /// The stored id, or the asset's name followed by "_desc2".
    virtual std::string DescriptionId2() const;
    virtual void SetDescriptionId2(std::string id) { m_descriptionId2 = std::move(id); }
    /// Always for `Normal`; otherwise as stored.
    virtual bool UnLocked() const { return m_itemMode == ItemMode::Normal || m_unlocked; }
    virtual void SetUnLocked(bool unlocked) { m_unlocked = unlocked; }
    /// Makes the model when the slot is empty, then shows the child group of the stage.
    virtual void GetItemObject(Ref<GameObject>& model, int stage);
    /// The item's own picture; the stage is not used here.
    virtual Texture* GetThumbnail(int stage) const;

    bool Locked() const { return !UnLocked(); }
    void SetLocked(bool locked) { SetUnLocked(!locked); }

    ItemGroup* GetItemGroup() const { return m_itemGroup; }
    void SetItemGroup(ItemGroup* group) { m_itemGroup = group; }
    ItemMode Mode() const { return m_itemMode; }
    void SetMode(ItemMode mode) { m_itemMode = mode; }
    std::vector<ItemStage>& ItemStages() { return m_itemStages; }
    const std::vector<ItemStage>& ItemStages() const { return m_itemStages; }
    int StageCount() const { return CountOf(m_itemStages); }
    /// The stage limited to the stages there are; 0 for an item without stages.
    int ClampStage(int stage) const;
    std::vector<std::shared_ptr<ItemReference>>& BundledItems() { return m_bundledItems; }
    const std::vector<std::shared_ptr<ItemReference>>& BundledItems() const { return m_bundledItems; }
    void SetBundledItems(std::vector<std::shared_ptr<ItemReference>> items) { m_bundledItems = std::move(items); }
    const PrefabResource& ThumbnailResource() const { return m_thumbnailResource; }
    void SetThumbnailResource(PrefabResource resource) { m_thumbnailResource = std::move(resource); }
    const PrefabResource& Resource() const { return m_prefabResource; }
    void SetResource(PrefabResource resource) { m_prefabResource = std::move(resource); }
    const ItemVariant& Variant() const { return m_variant; }
    void SetVariant(const ItemVariant& variant) { m_variant = variant; }
    /// Filled by the item manager on source items; none on variants.
    std::optional<std::vector<Ref<Item>>>& Variations() { return m_variations; }

    /// Both the source and the variant id are set.
    bool IsVariant() const { return m_variant.SourceItem && m_variant.VariantId; }

protected:
    void Check(ContentCheck& check) const override;
    /// Whether an id of that kind is stored, rather than taken from the asset's name.
    bool HasNameId() const { return !m_nameId.empty(); }
    bool HasDescriptionId() const { return !m_descriptionId.empty(); }
    bool HasDescriptionId2() const { return !m_descriptionId2.empty(); }

private:
    REFLECTED(Item);

    std::string m_shortId;
    std::string m_nameId;
    std::string m_descriptionId;
    std::string m_descriptionId2;
    Ref<ItemGroup> m_itemGroup;
    ItemMode m_itemMode = ItemMode::Normal;
    std::vector<ItemStage> m_itemStages;
    std::vector<std::shared_ptr<ItemReference>> m_bundledItems;
    PrefabResource m_thumbnailResource;
    PrefabResource m_prefabResource;
    ItemVariant m_variant;
    bool m_unlocked = false;
    std::optional<std::vector<Ref<Item>>> m_variations;
};
REFLECT_ENUM(Item::ItemMode, Normal, Rewardable, Unlockable);

/// Whether following bundles from `from`, and the bundles in them, reaches `target`.
bool BundleLeadsTo(const Item& from, const Item& target);
/// Whether following the item's bundle, and the bundles in it, comes back to the item.
bool BundleHasCycle(const Item& item);
/// Whether following the item's variant sources comes back to the item.
bool VariantHasCycle(const Item& item);

/// A kind of item; a ship equips at most one item of each group. Screens bind to it directly.
class ItemGroup : public DataStoreObject {
public:
    /// The analytics id: the asset's name in lower case.
    virtual std::string id() const;
    virtual const std::string& ItemsAssetPath() const { return m_itemsAssetPath; }
    virtual void SetItemsAssetPath(std::string path) { m_itemsAssetPath = std::move(path); }

    const std::string& Title() const { return m_title; }
    void SetTitle(std::string title);
    const std::string& Description() const { return m_description; }
    void SetDescription(std::string description);
    ItemFlags Flags() const { return m_flags; }
    void SetFlags(ItemFlags flags);
    Sprite* UIImage() const { return m_uiImage; }
    void SetUIImage(Sprite* image);
    const Color& Tint() const { return m_tint; }
    void SetTint(Color tint) { m_tint = tint; }
    void SetGroupName(std::string name);
    /// The item class that the group holds: by its stored name in any case, else by the part before a comma.
    const Type* ItemType() const;
    void SetItemType(const Type* type) { m_itemType = type ? type->FullName() : std::string(); }
    /// The title's text is in the sheet "ItemGroups" in every language.
    void Check(ContentCheck& check) const override;

    Vector2 ScrollPos;  ///< Of the group's item list, kept while the run lasts.

private:
    REFLECTED(ItemGroup);

    std::string m_itemType;
    std::string m_title;
    std::string m_description;
    ItemFlags m_flags = ItemFlags::None;
    Color m_tint = Color::White;
    Ref<Sprite> m_uiImage;
    std::string m_itemsAssetPath;
};

}  // namespace Kestrune

namespace GameExtensionMethods {

/// The group's title read from the sheet "ItemGroups". A group with no title shows as missing from the default sheet.
std::string LocalizedName(const Kestrune::ItemGroup& group);

}  // namespace GameExtensionMethods
