/*
 * Holds what a player has for one hull and what is fitted to it, and builds the ship from that.
 * m_itemReferences lists the items held; m_equippedItems points at those fitted, normally at the
 * same reference objects, so a stage set through one list shows in the other. Initialise merges
 * the hull's bundle into the first list, fits items from it and then updates the stats in
 * m_loadoutProperties. Save and Load turn both lists into a record and back, with fitted items
 * written as positions in the held list. The preview methods change the fitted list or its stages
 * for a while to work out other stats.
 */
#include "game/items/ship_loadout.h"

#include "engine/reflection/json.h"
#include "engine/reflection/reflect.h"
#include "game/combat/ship.h"
#include "game/items/item_manager.h"
#include "game/items/ship_item.h"

using Kestrune::Item;
using Kestrune::ItemGroup;
using Kestrune::ItemReference;
using References = std::vector<std::shared_ptr<ItemReference>>;

REFLECT(ItemReferenceJSON) {
    FIELD(index);
    FIELD(Id);
    FIELD(Os);
    FIELD(Es);
}

REFLECT(ShipLoadoutJSON) {
    FIELD(UniqueId);
    FIELD(ShipId);
    FIELD(OwnedItems);
    FIELD(EquippedItems);
}

std::string ShipLoadoutJSON::ToJson() const { return Json::Write(*this); }

std::optional<ShipLoadoutJSON> ShipLoadoutJSON::FromJson(std::string_view text) {
    return Json::Read<ShipLoadoutJSON>(text);
}

ShipLoadout::ShipLoadout(::ShipItem& hull) { SetShipItem(hull); }

ShipLoadout::ShipLoadout(const ShipLoadout& other) : Tracked(other), IThumbnailModelProvider(other) {
    // Copies by way of a record, so the new loadout gets reference objects of its own and stage
    // changes in one do not show in the other. The unique id is carried over, a running preview is
    // not. As this is a real Load, it also registers the items as owned and saves the item
    // manager. A source without a hull gives an empty loadout.
    if (other.m_shipItem) (void)Load(other.Save());
}

void ShipLoadout::SetShipItem(::ShipItem& hull) {
    m_shipItem = &hull;
    Initialise();
}

void ShipLoadout::SetLoadoutProperties(std::shared_ptr<ShipProperties> properties) {
    m_loadoutProperties = std::move(properties);
}

void ShipLoadout::Initialise() {
    if (!m_shipItem) return;
    if (!m_loadoutProperties) {
        const std::shared_ptr<ShipProperties>& base = m_shipItem->Properties();
        // The loadout works on its own copy, so that applying items never alters the hull's base
        // stats. Properties already set, for instance through SetLoadoutProperties, are kept.
        m_loadoutProperties = base ? std::make_shared<ShipProperties>(*base) : std::make_shared<ShipProperties>();
    }
    // Taken before the merge, so that AutoEquipItems can tell what was fitted earlier from what it
    // fits itself in this run.
    const References equippedBefore = m_equippedItems;
    AddItemReferences(m_shipItem->BundledItems());
    std::erase_if(m_itemReferences, [](const auto& reference) { return !reference || !reference->GetItem(); });
    AutoEquipItems(equippedBefore);
    // An enemy hull's stats are used as they were authored, without the effect of fitted items.
    if (!m_shipItem->EnemyShip()) UpdateProperties();
}

void ShipLoadout::AddItemReferences(const References& references) {
    std::vector<const Item*> path;
    AddItemReferences(references, path);
}

// Merges items and, depth first, the bundles inside them into m_itemReferences, one reference per
// item. The path holds the items whose bundles are being opened right now. The list passed in must
// not be m_itemReferences itself, as that list may grow during the loop.
void ShipLoadout::AddItemReferences(const References& references, std::vector<const Item*>& path) {
    for (const std::shared_ptr<ItemReference>& given : references) {
        Item* item = given ? given->GetItem() : nullptr;
        // Stops endless recursion: if A bundles B and B bundles A, the path is A, B when A turns
        // up again, and it is skipped. An item reached through two separate branches is still
        // merged both times.
        if (!item || Contains(path, item)) continue;
        std::shared_ptr<ItemReference> held;
        for (const std::shared_ptr<ItemReference>& reference : m_itemReferences) {
            if (reference && reference->GetItem() == item) held = reference;
            if (held) break;
        }
        if (!held) held = m_itemReferences.emplace_back(std::make_shared<ItemReference>(item, 0, 0));
        // Merging only ever raises a stage: an item held at owned stage 2 stays at 2 when a bundle
        // brings it at 0. This makes it harmless to merge the same bundle again each time
        // Initialise runs.
        held->SetOwnedStage(std::max(held->OwnedStage(), given->OwnedStage()));
        held->SetEquippedStage(std::max(held->EquippedStage(), given->EquippedStage()));
        path.push_back(item);
        // Copied: the bundle is the item's, and merging may reach the same item again.
        const References bundle = item->BundledItems();
        AddItemReferences(bundle, path);
        path.pop_back();
    }
}

std::shared_ptr<ItemReference> ShipLoadout::EquippedOfGroup(const ItemGroup* group) const {
    // Items of no group are each their own: any number of them are fitted together.
    if (!group) return nullptr;
    for (const std::shared_ptr<ItemReference>& reference : m_equippedItems) {
        if (reference && reference->GetItem() && reference->GetItem()->GetItemGroup() == group) return reference;
    }
    return nullptr;
}

// Goes through the held items in order and fits them, one per group. Within a group that had
// nothing fitted before, the item with the highest owned stage wins, and on a tie the earlier one
// stays.
void ShipLoadout::AutoEquipItems(const References& equippedBefore) {
    const References held = m_itemReferences;
    for (const std::shared_ptr<ItemReference>& reference : held) {
        if (!reference || !reference->GetItem()) continue;
        const std::shared_ptr<ItemReference> equipped = EquippedOfGroup(reference->GetItem()->GetItemGroup());
        // What the player fitted before is never swapped for another item of its group.
        // Nor is the stage it was fitted at: the player may fit a lower stage than the one owned.
        if (equipped && Contains(equippedBefore, equipped)) continue;
        // With two items of one group owned at stages 1 and 3, the first is fitted at 1 and then
        // replaced, as 1 is below 3. In the opposite order the one at 3 stays and the other is
        // passed over.
        if (equipped && equipped->OwnedStage() >= reference->OwnedStage()) {
            if (equipped->EquippedStage() < equipped->OwnedStage()) equipped->SetEquippedStage(equipped->OwnedStage());
            continue;
        }
        reference->SetEquippedStage(reference->OwnedStage());
        EquipItem(reference);
    }
}

// Fits a reference and takes out the one that held its group. Stats are not recalculated here, so
// a caller that needs them current has to run UpdateProperties afterwards.
void ShipLoadout::EquipItem(const std::shared_ptr<ItemReference>& reference) {
    if (!reference || Contains(m_equippedItems, reference)) return;
    const ItemGroup* group = reference->GetItem() ? reference->GetItem()->GetItemGroup() : nullptr;
    if (const std::shared_ptr<ItemReference> other = EquippedOfGroup(group)) {
        RemoveFirst(m_equippedItems, other);
        // The preview has just been pushed out by a real choice, so there is nothing left to go
        // back to.
        if (other == m_previewItem) {
            m_previewItem = nullptr;
            m_prePreviewItem = nullptr;
        }
    }
    m_equippedItems.push_back(reference);
    // Not reached when the reference was already fitted, so such a call does not count as a
    // change.
    ++ModificationId;
}

std::shared_ptr<ItemReference> ShipLoadout::EquipItem(Item& item) {
    std::shared_ptr<ItemReference> reference;
    for (const std::shared_ptr<ItemReference>& held : m_itemReferences) {
        if (held && held->GetItem() == &item) reference = held;
        if (reference) break;
    }
    // Ownership is not checked: an item the loadout does not hold yet is added at stage 0 and
    // fitted.
    if (!reference) reference = m_itemReferences.emplace_back(std::make_shared<ItemReference>(&item, 0, 0));
    EquipItem(reference);
    return reference;
}

ShipLoadoutJSON ShipLoadout::Save() const {
    ShipLoadoutJSON record;
    record.UniqueId = m_uniqueId;
    if (!m_shipItem) return record;
    record.ShipId = m_shipItem->UniqueId();
    for (int i = 0; i < CountOf(m_itemReferences); ++i) {
        // Relies on each held reference being set and having an item, which Initialise ensures by
        // erasing the others.
        const ItemReference& reference = *m_itemReferences[i];
        record.OwnedItems.push_back(
            {i, reference.GetItem()->UniqueId(), reference.OwnedStage(), reference.EquippedStage()});
    }
    for (const std::shared_ptr<ItemReference>& reference : m_equippedItems) {
        const int position = IndexOf(m_itemReferences, reference);
        // Written as a position, so the third held item is saved as 2. A previewed item has a
        // reference that is not in the held list, so it has no position and is left out.
        if (position >= 0) record.EquippedItems.push_back(position);
    }
    return record;
}

bool ShipLoadout::Load(const ShipLoadoutJSON& record) {
    ItemManager& items = ItemManager::Instance();
    ::ShipItem* hull = items.Get<::ShipItem>(record.ShipId);
    // Checked before anything is changed, so a record with an unknown hull leaves the loadout as
    // it was.
    if (!hull) return false;
    // Also fits the hull's bundle through Initialise, but both lists are replaced below by what
    // the record says.
    SetShipItem(*hull);
    m_uniqueId = record.UniqueId;

    // Saved positions, so that "EquippedItems" still finds its entries when unknown ones are skipped.
    std::map<int, std::shared_ptr<ItemReference>> bySavedPosition;
    References held;
    for (int i = 0; i < CountOf(record.OwnedItems); ++i) {
        const ItemReferenceJSON& entry = record.OwnedItems[i];
        Item* item = items.Get<Item>(entry.Id);
        if (!item) continue;
        // A repeated id is a reference of its own, as it was saved.
        const std::shared_ptr<ItemReference> reference = held.emplace_back(std::make_shared<ItemReference>(item, 0, 0));
        reference->SetOwnedStage(entry.Os);
        reference->SetEquippedStage(entry.Es);
        items.AddOwnedItem(item, true);
        // With saved entries 0, 1 and 2 and an unknown item at 1, entry 2 becomes the second held
        // reference, yet a fitted position of 2 still finds it here.
        bySavedPosition[i] = reference;
    }
    m_itemReferences = std::move(held);
    // Once after the loop, because each entry may have added an owned item.
    items.Save();

    m_equippedItems.clear();
    for (const int position : record.EquippedItems) {
        const std::shared_ptr<ItemReference>* reference = FindValue(bySavedPosition, position);
        // A position written twice, which no save does, would fit the same reference twice.
        if (!reference || Contains(m_equippedItems, *reference)) continue;
        m_equippedItems.push_back(*reference);
    }
    m_previewItem = nullptr;
    m_prePreviewItem = nullptr;
    UpdateProperties();
    return true;
}

Ship* ShipLoadout::BuildShip(bool enemy) {
    if (!m_shipItem) return nullptr;
    // Needed when the properties were set to null after the hull was chosen.
    if (!m_loadoutProperties) Initialise();
    // The ship is given the loadout's own properties object, not a copy of it.
    Ship* ship = m_shipItem->Create(m_loadoutProperties);
    if (ship) ship->AddItems(m_equippedItems, enemy);
    return ship;
}

Routine ShipLoadout::PrepareForThumbnailASync(std::shared_ptr<CachedThumbnail> cache) {
    cache->Clear();
    if (!m_shipItem) co_return;
    // Taken now: the loadout may be gone by the time the model has loaded.
    const References equipped = m_equippedItems;
    const bool enemy = m_shipItem->EnemyShip();
    // The path is also worked out before the first wait. From there on the routine may use only
    // its locals and the cache, never the loadout's members.
    const PrefabResource resource(Format("Prefabs/Items/Ships/MW_{0}_Thumbnail", EnumName(m_shipItem->ShipClass())));
    co_await resource.LoadASync();
    while (!resource.LoadAsyncComplete()) co_await NextFrame();
    if (auto* model = resource.Instantiate<GameObject>()) {
        cache->setModel(model);
        if (auto* ship = model->GetComponent<Ship>()) {
            ship->SetEnabled(false);
            ship->CreateMaterialInstance();
            ship->AddItems(equipped, enemy);
        }
        cache->UpdateModelLayers(*model);
    }
    co_await NextFrame();
}

void ShipLoadout::UpdateProperties() {
    if (m_loadoutProperties) UpdateProperties(*m_loadoutProperties);
}

void ShipLoadout::UpdateProperties(ShipProperties& properties) const { properties.Apply(m_equippedItems); }

// Rates the ship as if each fitted item were at its last stage. An item with 4 stages is set to 3,
// as stages count from 0, and one with no stages to 0. The result stays in the properties passed
// in, so a caller should pass an object it can spare.
float ShipLoadout::PreviewMaxProperties(ShipProperties& properties) {
    std::vector<int> stages;
    for (const std::shared_ptr<ItemReference>& reference : m_equippedItems) {
        stages.push_back(reference->EquippedStage());
        reference->SetEquippedStage(reference->GetItem() ? std::max(reference->GetItem()->StageCount() - 1, 0) : 0);
    }
    UpdateProperties(properties);
    // Puts the stages back by index, which works because applying the items leaves the fitted list
    // in the same order.
    for (std::size_t i = 0; i < stages.size(); ++i) m_equippedItems[i]->SetEquippedStage(stages[i]);
    return properties.Rating();
}

float ShipLoadout::PreviewUpgrade(Item& item, ShipProperties& properties) {
    return PreviewUpgrade(std::make_shared<ItemReference>(&item, 0, 0), 0, properties);
}

// Fits the reference at the given level in place of its group's current item, calculates, and then
// undoes both. The reference may be the fitted one itself: it is then taken out, added at the new
// level and finally put back at its saved stage.
float ShipLoadout::PreviewUpgrade(const std::shared_ptr<ItemReference>& reference, int level,
                                  ShipProperties& properties) {
    const int saved = reference->EquippedStage();
    const std::shared_ptr<ItemReference> taken =
        EquippedOfGroup(reference->GetItem() ? reference->GetItem()->GetItemGroup() : nullptr);
    if (taken) RemoveFirst(m_equippedItems, taken);
    reference->SetEquippedStage(level);
    m_equippedItems.push_back(reference);
    UpdateProperties(properties);
    reference->SetEquippedStage(saved);
    RemoveFirst(m_equippedItems, reference);
    // Goes back in at the end of the list, not at its former place.
    if (taken) m_equippedItems.push_back(taken);
    return properties.Rating();
}

ItemReference* ShipLoadout::GetItemReference(const Item& item) const {
    for (const std::shared_ptr<ItemReference>& reference : m_itemReferences) {
        if (reference->GetItem() == &item) return reference.get();
    }
    return nullptr;
}

bool ShipLoadout::CheckIfOwned(const Item& item) const { return ItemManager::Instance().CheckIfOwned(item); }

bool ShipLoadout::CheckIfOwnVariantOf(const Item& item) const {
    if (CheckIfOwned(item)) return true;
    return std::ranges::any_of(m_itemReferences, [&](const std::shared_ptr<ItemReference>& reference) {
        const Item* held = reference->GetItem();
        // Holding a variant counts as having its source item, even when the source itself is not
        // owned.
        return held && held->IsVariant() && held->Variant().SourceItem == &item;
    });
}

ItemReference* ShipLoadout::CheckIfEquipped(const Item& item) const {
    for (const std::shared_ptr<ItemReference>& reference : m_equippedItems) {
        if (reference->GetItem() == &item) return reference.get();
    }
    return nullptr;
}

bool ShipLoadout::CheckIfEquipped(const ItemReference& reference) const {
    // Compares the reference object, not its item: a second reference to a fitted item gives false
    // here, while the overload that takes an item finds it.
    return std::ranges::any_of(m_equippedItems, [&](const auto& equipped) { return equipped.get() == &reference; });
}

ItemReference* ShipLoadout::GetEquipped(const ItemGroup& group) const { return EquippedOfGroup(&group).get(); }

ItemReference* ShipLoadout::GetEquipped(const Type& kind) const {
    for (const std::shared_ptr<ItemReference>& reference : m_equippedItems) {
        // Matches the exact type, not derived ones, and returns the first fitted item of that
        // kind.
        if (reference->GetItem() && &reference->GetItem()->GetType() == &kind) return reference.get();
    }
    return nullptr;
}

void ShipLoadout::AddOwnedItem(Item& item) {
    // Has to come first, because AddItemReference ignores an item the manager does not list as
    // owned.
    ItemManager::Instance().AddOwnedItem(&item, true);
    AddItemReference(item);
}

void ShipLoadout::AddItemReference(Item& item) {
    // Merging brings in the item's bundle as well. The item itself comes in at stage 0, which
    // cannot lower the stage of one already held. Nothing is fitted here.
    if (CheckIfOwned(item)) AddItemReferences({std::make_shared<ItemReference>(&item, 0, 0)});
}

std::shared_ptr<ItemReference> ShipLoadout::SetPreviewItem(Item& item, ShipProperties* properties) {
    if (!m_prePreviewItem) {
        std::shared_ptr<ItemReference> displaced = EquippedOfGroup(item.GetItemGroup());
        // The item is already fitted, so no preview starts and the caller gets the fitted
        // reference.
        if (displaced && displaced->GetItem() == &item) return displaced;
        m_prePreviewItem = displaced;
        if (displaced) RemoveFirst(m_equippedItems, displaced);
    }
    // A reference of its own at stage 0, kept out of m_itemReferences so that trying an item on
    // does not make it a held one.
    m_previewItem = std::make_shared<ItemReference>(&item, 0, 0);
    m_equippedItems.push_back(m_previewItem);
    if (properties) UpdateProperties(*properties);
    return m_previewItem;
}

std::shared_ptr<ItemReference> ShipLoadout::RemovePreviewItem(ShipProperties* properties) {
    // Copied first, because EquipItem sets m_prePreviewItem to null when it takes the preview out,
    // and the reference is still needed as the result.
    std::shared_ptr<ItemReference> restored = m_prePreviewItem;
    if (restored) {
        EquipItem(restored);
    } else if (m_previewItem) {
        // Nothing was displaced when the preview began, so it is simply taken out and the method
        // returns null.
        RemoveFirst(m_equippedItems, m_previewItem);
    }
    m_previewItem = nullptr;
    m_prePreviewItem = nullptr;
    if (properties) UpdateProperties(*properties);
    return restored;
}
