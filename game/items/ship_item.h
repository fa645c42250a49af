#pragma once

#include "game/items/base_item.h"
#include "game/items/ship_properties.h"

/// A hull: one ship the player can own, and the recipe from which a loadout builds it.
class ShipItem final : public BaseItem, public IShipClassProvider {
public:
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

    /// Adds one item, picked at random among those of the hull's tier and class, to the bundle.
    void AddBundledItem(const std::vector<BaseItem*>& items);
    /// Removes from the bundle every item of exactly that kind.
    void RemoveItems(const Type& kind);

protected:
    void Check(ContentCheck& check) const override;

private:
    REFLECTED(ShipItem);

    ::ShipClass m_shipClass = ::ShipClass::Hawk;
    bool m_enemyShip = false;
    std::shared_ptr<ShipProperties> m_shipProperties;
};
