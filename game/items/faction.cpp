/*
 * Generates ships for a faction and picks the item whose picture stands for it. `CreateShip` makes
 * the asset and sets its class, model and tier, then `DefineShip` rolls the stats and hands over
 * to `Dress`, which adds decor from the pools. `ThemeShip` replaces only the decor of an existing
 * ship through the same `Dress`. `AddItem` fills the pools, and `CreateTestShip` runs the whole
 * path to a built ship, keeping one at a time.
 */
#include "game/items/faction.h"

#include "engine/assets/content_check.h"
#include "engine/reflection/reflect.h"
#include "framework/core/extension_methods.h"
#include "game/combat/captain.h"
#include "game/combat/ship.h"
#include "game/items/economy_data.h"
#include "game/items/property_names.h"
#include "game/items/ship_item.h"
#include "game/items/ship_loadout.h"

using Kestrune::ItemReference;

REFLECT(FactionItem, BaseItem) {}

BaseItem* FactionItem::SelectRepresentitiveItem() const {
    // The whole bundle is searched for a sail before patterns are considered, so a bundle of a
    // pattern followed by a sail yields the sail.
    for (const bool sail : {true, false}) {
        for (const std::shared_ptr<ItemReference>& reference : BundledItems()) {
            Kestrune::Item* item = reference ? reference->GetItem() : nullptr;
            if (sail ? Cast<SailItem>(item) != nullptr : Cast<PatternItem>(item) != nullptr)
                return Cast<BaseItem>(item);
        }
    }
    return nullptr;
}

CameraPos* FactionItem::DefaultThumbnailCamera() const {
    if (const BaseItem* representative = SelectRepresentitiveItem()) return representative->DefaultThumbnailCamera();
    return BaseItem::DefaultThumbnailCamera();
}

Routine FactionItem::PrepareForThumbnailASync(std::shared_ptr<CachedThumbnail> cache) {
    // Cleared before the first wait, so a result left from an earlier run is not taken for this
    // one. It turns true one frame before the routine itself ends.
    ThumbnailPreparationFinished = false;
    if (BaseItem* representative = SelectRepresentitiveItem()) {
        co_await representative->PrepareForThumbnailASync(cache);
    } else {
        co_await BaseItem::PrepareForThumbnailASync(cache);
    }
    ThumbnailPreparationFinished = true;
    co_await NextFrame();
}

REFLECT(Faction, Asset) {
    FIELD_AS(FactionName, "Name");
    FIELD(UnLockHint);
    FIELD(FactionColor);
    FIELD(ButtonImage);
    FIELD(Tier);
    FIELD(Item);
    FIELD(m_captains);
    FIELD(classes);
    FIELD(patterns);
    FIELD(swatches);
    FIELD(flags);
    FIELD(sails);
    FIELD(cabins);
    FIELD(figureheads);
    METHOD(CreateTestShip);
}

ShipItem* Faction::CreateShip() const {
    if (classes.empty()) return nullptr;
    auto& ship = CreateAsset<ShipItem>();
    // This draw comes before those in `DefineShip`. Adding or reordering draws on the shared
    // generator changes the ship that a given seed produces.
    ship.SetShipClass(classes[Random().Range(0, CountOf(classes))]);
    // The class name completes the path: `Hawk` loads "Prefabs/Items/Ships/MW_Hawk". A new ship
    // class therefore needs a prefab of that name.
    ship.ShipModel = PrefabResource(Format("Prefabs/Items/Ships/MW_{0}", EnumName(ship.ShipClass())));
    // Must be set before `DefineShip`, which reads the tier back from the ship to choose its
    // rating row.
    ship.SetTier(Tier);
    ship.SetEnemyShip(true);
    ship.SetProperties(std::make_shared<ShipProperties>());
    DefineShip(ship);
    return &ship;
}

namespace {

// A vector of one item type does not convert to a vector of another, so the pointers are copied
// one by one into the common base type.
template <class T>
std::vector<BaseItem*> Pool(const std::vector<Ref<T>>& pool) {
    std::vector<BaseItem*> items;
    items.reserve(pool.size());
    for (T* item : pool) items.push_back(item);
    return items;
}

}  // namespace

// This only adds. Both callers take the old decor off first, or the ship would carry two sets.
void Faction::Dress(ShipItem& ship) const {
    ship.AddBundledItem(Pool(patterns));
    ship.AddBundledItem(Pool(swatches));
    ship.AddBundledItem(Pool(flags));
    ship.AddBundledItem(Pool(sails));
    ship.AddBundledItem(Pool(cabins));
    ship.AddBundledItem(Pool(figureheads));
}

void Faction::DefineShip(ShipItem& ship) const {
    const int tier = static_cast<int>(ship.Tier());
    const EconomyData* economy = EconomyData::Instance();
    // Guards the index `tier - 1` below. On failure the ship keeps its stats and bundle as they
    // were, and `CreateShip` still returns it, undressed.
    if (!economy || tier < 1 || tier > CountOf(economy->tierData)) {
        Log::Error("{0}: a faction's ships need a tier of 1 to 7 with a row in the economy table", Name());
        return;
    }
    if (!ship.Properties()) ship.SetProperties(std::make_shared<ShipProperties>());
    const float rating = economy->tierData[tier - 1].RandomRating();
    PropertyUtils::Calculate(*ship.Properties(), rating, 25, Random().Range(0.6f, 1.5f));
    PropertyUtils::SetCannonData(*ship.Properties(), tier + 2, 100, 250, 45);
    // Empties the entire bundle, not just the decor, so anything else the ship carried goes too;
    // `ThemeShip` is the gentler way.
    ship.BundledItems().clear();
    Dress(ship);
}

void Faction::ThemeShip(ShipItem& ship) const {
    // These six kinds must match the pools in `Dress`: a kind added there but not here would pile
    // up with each new theme. Other bundled items and the stats stay.
    ship.RemoveItems(TypeOf<PatternItem>());
    ship.RemoveItems(TypeOf<SwatchItem>());
    ship.RemoveItems(TypeOf<CabinItem>());
    ship.RemoveItems(TypeOf<FlagItem>());
    ship.RemoveItems(TypeOf<SailItem>());
    ship.RemoveItems(TypeOf<FigureHeadItem>());
    Dress(ship);
}

namespace {

template <class T>
void Offer(Kestrune::Item& item, std::vector<Ref<T>>& pool) {
    // The cast gives null for an item of another kind, which leaves the pool alone. An item
    // already in the pool is not added again.
    if (T* kind = Cast<T>(&item); kind && !Contains(pool, Ref<T>(kind))) pool.push_back(kind);
}

}  // namespace

// An item that fits none of the six pools, such as armour, is ignored without a message.
void Faction::AddItem(Kestrune::Item& item) {
    Offer(item, patterns);
    Offer(item, swatches);
    Offer(item, sails);
    Offer(item, flags);
    Offer(item, figureheads);
    Offer(item, cabins);
}

void Faction::CreateTestShip() {
    if (m_testShip) ExtensionMethods::SafeDestroy(&m_testShip->GetGameObject());
    // Cleared before the new ship is attempted, so that `TestShip` gives none, not the destroyed
    // ship, if creation stops early.
    m_testShip = nullptr;
    ShipItem* hull = CreateShip();
    if (!hull) return;
    ShipLoadout loadout(*hull);
    if (Ship* ship = loadout.BuildShip(true)) {
        ship->GetGameObject().SetName("tets_ship");
        m_testShip = ship;
    }
}

// Reports what generation relies on: without classes `CreateShip` returns none. Empty decor pools
// are not reported.
void Faction::Check(ContentCheck& check) const {
    if (Tier == ItemTier::Any) check.Problem("a faction needs a tier of 1 to 7");
    if (classes.empty()) check.Problem("a faction needs at least one ship class");
    if (Contains(classes, ShipClass::Any)) check.Problem("a faction's class is never Any: it forms a resource path");
    if (!Item) check.Problem("a faction needs its FactionItem");
}
