#pragma once

#include "game/items/base_item.h"
#include "game/items/ship_properties.h"

class Ship;
class ShipLoadout;

/// A hull: one ship the player can own, and the recipe from which a loadout builds it.
class ShipItem final : public BaseItem, public IShipClassProvider {
public:
    /// Kept with the hull, and copied by `UpdateFromLoadout`.
    Ref<Ship> ShipTemplate;
    /// The ship's model, a template with a `Ship`.
    PrefabResource ShipModel;

    ::ShipClass ShipClass() const override { return m_shipClass; }
    void SetShipClass(::ShipClass shipClass) { m_shipClass = shipClass; }
    /// An enemy hull is never bought, and its loadout keeps its stats as they are.
    bool EnemyShip() const { return m_enemyShip; }
    void SetEnemyShip(bool enemy) { m_enemyShip = enemy; }
    /// The hull's base stats before items and upgrades.
    const std::shared_ptr<ShipProperties>& Properties() const { return m_shipProperties; }
    void SetProperties(std::shared_ptr<ShipProperties> properties) { m_shipProperties = std::move(properties); }

    bool Purchasable() const override { return !m_enemyShip && BaseItem::Purchasable(); }
    /// Unlocked, and the player has reached the hull's tier.
    bool UnLocked() const override;

    /// Builds the hull's ship in the scene with the hull's own stats.
    Ship* Create();
    /// Builds the hull's ship in the scene with these stats, its own copies of its materials and no items yet; none
    /// when the model template is missing.
    Ship* Create(std::shared_ptr<ShipProperties> properties);
    /// The whole ship of a new loadout of this hull, without its damage zones.
    Routine PrepareForThumbnailASync(std::shared_ptr<CachedThumbnail> cache) override;

    /// Adds one item, picked at random among those of the hull's tier and class, to the bundle.
    void AddBundledItem(const std::vector<BaseItem*>& items);
    /// Removes from the bundle every item of exactly that kind.
    void RemoveItems(const Type& kind);
    /// Becomes a copy of a loadout's ship: its hull's model, class and stats, and its equipped items of the kinds a
    /// ship shows, the first of each.
    void UpdateFromLoadout(const ShipLoadout& loadout);
    /// Loads the class's thumbnail model, "Prefabs/Items/Ships/MW_<class>_Thumbnail", into the cache.
    Routine CreateThumbnailModel(std::shared_ptr<CachedThumbnail> cache) const;
    /// Puts the model at the root's origin, unturned.
    static void ParentModel(GameObject& model, Transform& root);

protected:
    void Check(ContentCheck& check) const override;

private:
    REFLECTED(ShipItem);

    ::ShipClass m_shipClass = ::ShipClass::Hawk;
    bool m_enemyShip = false;
    std::shared_ptr<ShipProperties> m_shipProperties;
};
