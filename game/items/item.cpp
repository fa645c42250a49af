/*
 * Implements the shared item model: reading stages and references from content, making and staging
 * models, falling back to ids built from asset names, and checking for loops between items.
 * `ItemReference` holds the model's slot and clamps the stage, then the item fills that slot once
 * and afterwards only switches the child group shown. Stages and references each accept a short
 * form in content besides the full one. Group setters store a value and then notify bound screens
 * by property name.
 */
#include "game/items/item.h"

#include "engine/assets/content_check.h"
#include "engine/reflection/reflect.h"
#include "framework/core/extension_methods.h"
#include "framework/core/game_object_groups.h"
#include "framework/ui/localisation/localization.h"

namespace Kestrune {

REFLECT(ItemStage) {
    FIELD(m_properties);
    READER(Read);
}

PropertyValueSet& ItemStage::Properties() {
    // Copies of a stage share this set through the pointer, so a change made through one copy
    // shows in the others.
    if (!m_properties) m_properties = std::make_shared<PropertyValueSet>();
    return *m_properties;
}

void ItemStage::Read(Reader& reader, const Node& node) {
    // The key `m_properties` marks the full form. Without it the whole node is the stats, as in
    // `{health: 1000}`, and fills a new set instead of merging into the old one.
    if (node.IsMap() && node.Find("m_properties")) return reader.ReadFields(node, *this);
    m_properties = std::make_shared<PropertyValueSet>();
    reader.ReadInstance(m_properties->GetType(), static_cast<Object*>(m_properties.get()), node);
}

REFLECT(ItemReference, Object) {
    FIELD(m_item);
    FIELD(m_ownedStage);
    FIELD(m_equippedStage);
    READER(Read);
}

// Owning stage 2 and asking for 5 equips 2. The setters apply no such limit.
ItemReference::ItemReference(Item* item, int ownedStage, int equippedStage)
    : m_item(item), m_ownedStage(ownedStage), m_equippedStage(std::min(ownedStage, equippedStage)) {}

void ItemReference::Read(Reader& reader, const Node& node) {
    // A node that is no map is the item alone, and both stages keep the values they had, 0 for a
    // new reference.
    if (node.IsMap()) return reader.ReadFields(node, *this);
    reader.Read(node, m_item);
}

GameObject* ItemReference::GetItemObject(int stage) {
    // A stored stage may lie beyond the item's stages; the model shows the nearest.
    if (m_item) m_item->GetItemObject(m_itemObject, m_item->StageCount() > 0 ? m_item->ClampStage(stage) : stage);
    return m_itemObject;
}

void ItemReference::DeleteItemObject() {
    ExtensionMethods::SafeDestroy(m_itemObject.Get());
    // The empty slot is what makes the next `GetItemObject` create a model again.
    m_itemObject = nullptr;
}

REFLECT(VariantId, Asset) {
    FIELD(m_premium).Range(0, 1000);
    FIELD(m_locked);
}

REFLECT(ItemVariant) {
    FIELD(VariantId);
    FIELD(SourceItem);
}

REFLECT(Item, Asset) {
    FIELD(m_shortId);
    FIELD(m_nameId);
    FIELD(m_descriptionId);
    FIELD(m_descriptionId2);
    FIELD(m_itemGroup);
    FIELD(m_itemMode);
    FIELD(m_itemStages);
    FIELD(m_bundledItems);
    FIELD(m_thumbnailResource);
    FIELD(m_prefabResource);
    FIELD(m_variant);
    FIELD(m_unlocked);
}

// An asset "anchor" with nothing stored gives "anchor", "anchor_desc" and "anchor_desc2", so
// renaming such an asset also changes the ids its texts are looked up by.
std::string Item::NameId() const { return m_nameId.empty() ? Name() : m_nameId; }
std::string Item::DescriptionId() const { return m_descriptionId.empty() ? Name() + "_desc" : m_descriptionId; }
std::string Item::DescriptionId2() const { return m_descriptionId2.empty() ? Name() + "_desc2" : m_descriptionId2; }

void Item::GetItemObject(Ref<GameObject>& model, int stage) {
    // With neither a model nor a prefab the slot stays empty, so callers must expect none.
    if (!model && m_prefabResource.IsSet()) model = m_prefabResource.Instantiate<GameObject>();
    if (!model) return;
    if (auto* groups = model->GetComponent<GameObjectGroups>()) groups->SetSelectedIndex(stage);
}

Texture* Item::GetThumbnail(int) const {
    return m_thumbnailResource.IsSet() ? m_thumbnailResource.Load<Texture>() : nullptr;
}

// The inner `max` keeps the upper bound at 0 for an item without stages; `std::clamp` is undefined
// when the upper bound lies below the lower.
int Item::ClampStage(int stage) const { return std::clamp(stage, 0, std::max(StageCount() - 1, 0)); }

namespace {

/// Whether following bundles from `from` comes back to `target`.
bool BundleReaches(const Item& from, const Item& target, std::vector<const Item*>& seen) {
    for (const std::shared_ptr<ItemReference>& reference : from.BundledItems()) {
        const Item* next = reference ? reference->GetItem() : nullptr;
        if (!next) continue;
        // Compared before the `seen` test and only for items reached, never for the start. That
        // lets `BundleHasCycle` pass the same item as both ends.
        if (next == &target) return true;
        // The list is shared by the whole recursion, so a loop that does not contain the target
        // still ends.
        if (Contains(seen, next)) continue;
        seen.push_back(next);
        if (BundleReaches(*next, target, seen)) return true;
    }
    return false;
}

}  // namespace

bool BundleLeadsTo(const Item& from, const Item& target) {
    std::vector<const Item*> seen;
    return BundleReaches(from, target, seen);
}

bool BundleHasCycle(const Item& item) { return BundleLeadsTo(item, item); }

bool VariantHasCycle(const Item& item) {
    std::vector<const Item*> seen{&item};
    for (const Item* source = item.Variant().SourceItem; source; source = source->Variant().SourceItem) {
        // Any repeat ends the walk, but only a return to the start counts. If A's source is B, and
        // B and C are each other's source, B and C report a loop and A does not.
        if (Contains(seen, source)) return source == &item;
        seen.push_back(source);
    }
    return false;
}

void Item::Check(ContentCheck& check) const {
    if (m_shortId.empty()) check.Problem("an item needs an m_shortId");
    if (BundleHasCycle(*this)) check.Problem("the item's bundle leads back to itself");
    if (VariantHasCycle(*this)) check.Problem("the item's variant sources lead back to itself");
    if (m_variant.SourceItem && m_variant.SourceItem->IsVariant()) check.Problem("a variant's source is a variant");
}

// The `PROPERTY` names match the strings the setters below pass to `NotifyPropertyChanged`; rename
// both together.
REFLECT(ItemGroup, Kestrune::DataStoreObject) {
    FIELD(m_itemType);
    FIELD(m_title);
    FIELD(m_description);
    FIELD(m_flags);
    FIELD(m_tint);
    FIELD(m_uiImage);
    FIELD(m_itemsAssetPath);
    PROPERTY(Title);
    PROPERTY(Description);
    PROPERTY(Flags);
    PROPERTY(UIImage);
}

std::string ItemGroup::id() const { return ToLower(Name()); }

void ItemGroup::Check(ContentCheck& check) const {
    DataStoreObject::Check(check);
    Localization::CheckId(check, m_title, "ItemGroups");
}

void ItemGroup::SetTitle(std::string title) {
    // Stored before the notification, so a listener that reads the title back gets the new one.
    // The other setters keep this order.
    m_title = std::move(title);
    NotifyPropertyChanged("Title");
}

void ItemGroup::SetDescription(std::string description) {
    m_description = std::move(description);
    NotifyPropertyChanged("Description");
}

void ItemGroup::SetFlags(ItemFlags flags) {
    m_flags = flags;
    NotifyPropertyChanged("Flags");
}

void ItemGroup::SetUIImage(Sprite* image) {
    m_uiImage = image;
    NotifyPropertyChanged("UIImage");
}

void ItemGroup::SetGroupName(std::string name) {
    // This also changes what `id` returns, since it is the name in lower case.
    SetName(std::move(name));
    NotifyPropertyChanged("Name");
}

const Type* ItemGroup::ItemType() const {
    if (m_itemType.empty()) return nullptr;
    const auto find = [](std::string_view name) -> const Type* {
        for (const Type* type : Type::All()) {
            // Classes not derived from `Item` are passed over, so a stored name that matches one
            // gives no type.
            if (type->Is(TypeOf<Item>()) && EqualsIgnoreCase(type->FullName(), name)) return type;
        }
        return nullptr;
    };
    if (const Type* type = find(m_itemType)) return type;
    // For "SailItem, Game" the full text is tried first, then "SailItem". Without a comma `find`
    // gives `npos` and `substr` keeps the whole text, so this try differs only by the trimming.
    return find(Trim(m_itemType.substr(0, m_itemType.find(','))));
}

}  // namespace Kestrune

std::string GameExtensionMethods::LocalizedName(const Kestrune::ItemGroup& group) {
    // The key joins text id and sheet with a semicolon: the title "hull" asks for
    // "hull;ItemGroups".
    return Kestrune::Localization::Get(Format("{0};{1}", group.Title(), "ItemGroups"));
}
