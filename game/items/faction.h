#pragma once

#include "game/items/cosmetic_items.h"
#include "game/items/equipment_items.h"

class Captain;
class Ship;
class ShipItem;

/// The catalogue item that stands for a faction; its picture is that of a sail or pattern it bundles.
class FactionItem final : public BaseItem {
public:
    /// The first bundled sail, else the first bundled pattern.
    BaseItem* SelectRepresentitiveItem() const;
    CameraPos* DefaultThumbnailCamera() const override;
    Routine PrepareForThumbnailASync(std::shared_ptr<CachedThumbnail> cache) override;

private:
    REFLECTED(FactionItem);
};

/// Generates its captains' ships: a random class, stats from its tier's rating band, one item of each pool.
class Faction final : public Asset {
public:
    LocalisationId FactionName;
    LocalisationId UnLockHint;
    Color FactionColor = Color::White;
    Ref<Sprite> ButtonImage;
    ItemTier Tier = ItemTier::Tier1;
    Ref<FactionItem> Item;
    std::vector<ShipClass> classes;
    std::vector<Ref<PatternItem>> patterns;
    std::vector<Ref<SwatchItem>> swatches;
    std::vector<Ref<FlagItem>> flags;
    std::vector<Ref<SailItem>> sails;
    std::vector<Ref<CabinItem>> cabins;
    std::vector<Ref<FigureHeadItem>> figureheads;

    const std::vector<Ref<Captain>>& Captains() const { return m_captains; }
    void SetCaptains(std::vector<Ref<Captain>> captains) { m_captains = std::move(captains); }
    /// The last ship `CreateTestShip` built.
    Ship* TestShip() const { return m_testShip.Get(); }

    /// None without classes. Seed the shared generator first for the same ship every time.
    ShipItem* CreateShip() const;
    /// Stats and dress for a ship of its own tier.
    void DefineShip(ShipItem& ship) const;
    /// Takes off the ship's decor and dresses it anew.
    void ThemeShip(ShipItem& ship) const;
    /// Offers an item to each pool of its kind.
    void AddItem(Kestrune::Item& item);
    /// Builds a new ship of the faction as an enemy, in place of the last one.
    void CreateTestShip();

protected:
    void Check(ContentCheck& check) const override;

private:
    REFLECTED(Faction);
    void Dress(ShipItem& ship) const;

    std::vector<Ref<Captain>> m_captains;
    Ref<Ship> m_testShip;
};
