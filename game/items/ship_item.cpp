/*
 * Turns a hull item into a ship in the scene and manages the bundle of items that comes with it.
 * Create instantiates the model, gives it stats and adds the components a ship needs; a
 * ShipLoadout calls it with its own stats and then fits the items. UpdateFromLoadout goes the
 * other way and writes a loadout's hull and fitted items back into a hull item. Check holds the
 * content rules for hulls that are not enemies.
 */
#include "game/items/ship_item.h"

#include "engine/assets/content_check.h"
#include "engine/reflection/reflect.h"
#include "game/combat/destructable.h"
#include "game/combat/ship.h"
#include "game/combat/ships/ship_zones.h"
#include "game/combat/turrets/ammo_manager.h"
#include "game/items/cached_thumbnail.h"
#include "game/items/cosmetic_items.h"
#include "game/items/equipment_items.h"
#include "game/items/property_names.h"
#include "game/items/ship_loadout.h"
#include "game/progress/data_access.h"

using Kestrune::ItemReference;

REFLECT(ShipItem, BaseItem) {
    FIELD(m_shipClass);
    FIELD(ShipTemplate);
    FIELD(ShipModel);
    FIELD(m_enemyShip);
    FIELD(m_shipProperties);
}

bool ShipItem::UnLocked() const {
    if (!BaseItem::UnLocked()) return false;
    // A hull of tier Any skips the tier comparison, so it is unlocked even when there is no global
    // data. For the other tiers, missing global data means locked.
    if (Tier() == ItemTier::Any) return true;
    const UIGlobalDataStore* global = DataAccess::GlobalData();
    return global && global->Tier() >= Tier();
}

// Passes the hull's own stats object, not a copy, whereas a loadout passes the one it keeps for
// itself.
Ship* ShipItem::Create() { return Create(m_shipProperties); }

Ship* ShipItem::Create(std::shared_ptr<ShipProperties> properties) {
    const auto* model = ShipModel.Load<GameObject>();
    GameObject* made = model ? &Instantiate(*model) : nullptr;
    Ship* ship = made ? made->GetComponent<Ship>() : nullptr;
    if (!ship) {
        Log::Error("{0}: the hull's model \"{1}\" is no ship template", Name(), ShipModel.ResourcePath());
        // What was made of it is no ship, and nothing would ever take it out of the scene.
        if (made) DestroyNow(made);
        return nullptr;
    }
    GameObject& object = ship->GetGameObject();
    object.SetName(Name());
    ship->SetProperties(std::move(properties));
    auto* destructable = object.GetComponent<Destructable>();
    // Reuses the component the model brings and adds one only where it is missing, so that a
    // template may carry its own settings.
    ship->SetDestructable(destructable ? destructable : &object.AddComponent<Destructable>());
    auto* ammo = object.GetComponent<AmmoManager>();
    ship->SetAmmo(ammo ? ammo : &object.AddComponent<AmmoManager>());
    ship->CreateMaterialInstance();
    return ship;
}

Routine ShipItem::PrepareForThumbnailASync(std::shared_ptr<CachedThumbnail> cache) {
    // A cache that already holds a model is left as it is, and the routine then only waits a
    // frame. The loadout is needed just for the build and is gone before that wait.
    if (!cache->model()) {
        ShipLoadout loadout(*this);
        if (Ship* ship = loadout.BuildShip(false)) {
            cache->setModel(&ship->GetGameObject());
            ship->ShowShip(true);
            if (ShipZones* zones = ship->Zones()) zones->GetGameObject().SetActive(false);
        }
    }
    co_await NextFrame();
}

void ShipItem::AddBundledItem(const std::vector<BaseItem*>& items) {
    std::vector<BaseItem*> candidates;
    for (BaseItem* item : items) {
        // Only items that match both tier and class are candidates. Items already in the bundle
        // are not filtered out, so repeated calls may add the same one twice.
        if (item && TiersMatch(item->Tier(), Tier()) && ClassMatch(*item, m_shipClass)) candidates.push_back(item);
    }
    if (candidates.empty()) return;
    BaseItem* picked = candidates[Random().Range(0, CountOf(candidates))];
    BundledItems().push_back(std::make_shared<ItemReference>(picked, 0, 0));
}

void ShipItem::RemoveItems(const Type& kind) {
    std::erase_if(BundledItems(), [&](const std::shared_ptr<ItemReference>& reference) {
        // Compares the exact type, so an item of a class derived from the kind stays in the
        // bundle. Empty references stay too.
        return reference && reference->GetItem() && &reference->GetItem()->GetType() == &kind;
    });
}

void ShipItem::UpdateFromLoadout(const ShipLoadout& loadout) {
    const ::ShipItem& hull = *loadout.ShipItem();
    ShipTemplate = hull.ShipTemplate;
    ShipModel = hull.ShipModel;
    m_shipClass = hull.m_shipClass;
    // The stats are copied into a new object, so later changes to this item's stats do not reach
    // the source hull. They are the hull's own stats, not those of the loadout with its items
    // applied.
    m_shipProperties = hull.m_shipProperties ? std::make_shared<ShipProperties>(*hull.m_shipProperties) : nullptr;
    BundledItems().clear();
    for (const Type* kind : {&TypeOf<AmmoItem>(), &TypeOf<CannonItem>(), &TypeOf<TurretItem>(), &TypeOf<PatternItem>(),
                             &TypeOf<SwatchItem>(), &TypeOf<CabinItem>(), &TypeOf<CrewItem>(), &TypeOf<FlagItem>(),
                             &TypeOf<FigureHeadItem>(), &TypeOf<ToolsItem>()}) {
        if (const ItemReference* equipped = loadout.GetEquipped(*kind)) {
            // A new reference for each item, so that changing a stage in this bundle leaves the
            // loadout's fitted items alone.
            BundledItems().push_back(std::make_shared<ItemReference>(equipped->GetItem(), equipped->OwnedStage(),
                                                                     equipped->EquippedStage()));
        }
    }
}

Routine ShipItem::CreateThumbnailModel(std::shared_ptr<CachedThumbnail> cache) const {
    // When the class has no thumbnail model, the cache is left untouched.
    if (auto* model =
            Resources::Load<GameObject>(Format("Prefabs/Items/Ships/MW_{0}_Thumbnail", EnumName(m_shipClass)))) {
        cache->setModel(&Instantiate(*model));
    }
    co_await NextFrame();
}

void ShipItem::ParentModel(GameObject& model, Transform& root) {
    model.GetTransform().SetParent(&root);
    model.GetTransform().SetLocalPosition({});
    model.GetTransform().SetLocalRotation({});
}

void ShipItem::Check(ContentCheck& check) const {
    BaseItem::Check(check);
    if (m_enemyShip) return;
    if (!m_shipProperties) return check.Problem("a hull needs its stats in m_shipProperties");
    for (const int hash : {PropertyNames::c_health, PropertyNames::c_damage, PropertyNames::c_reload_time}) {
        // These three must exist and be above 0, so a damage of 0 is reported just like a missing
        // one. Each failing property adds its own report.
        const Kestrune::PropertyValue* value = (*m_shipProperties)[hash];
        if (!value || value->BaseValue <= 0) check.Problem("a hull needs health, damage and reload_time above 0");
    }
    for (const int hash : {PropertyNames::c_round_size, PropertyNames::c_total_ammo, PropertyNames::c_shot_distance,
                           PropertyNames::c_shot_elevation, PropertyNames::c_blast_radius, PropertyNames::c_num_cannons,
                           PropertyNames::c_turret_speed}) {
        // These need only be present, and 0 is accepted. The message names the whole set, so the
        // first gap ends the loop.
        if (!(*m_shipProperties)[hash]) {
            check.Problem(
                "a hull needs round_size, total_ammo, shot_distance, shot_elevation, blast_radius, "
                "num_cannons and turret_speed");
            break;
        }
    }
}
