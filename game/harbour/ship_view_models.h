#pragma once

#include "game/harbour/item_view_model.h"
#include "game/items/item_types.h"

class OwnedStageViewModel;
class ShipLoadout;
class ShipProperties;

/// A ship of the fleet, or a hull for sale in a fresh loadout, as the harbour shows it.
class ShipViewModel : public ItemViewModel {
public:
    const std::shared_ptr<ShipLoadout>& Loadout() const { return m_loadout; }
    NOTIFYING(std::shared_ptr<ShipProperties>, PreviewProperties, m_previewProperties);
    NOTIFYING(std::shared_ptr<ShipProperties>, LoadoutProperties, m_loadoutProperties);

    /// Takes a `std::shared_ptr<ShipLoadout>`; anything else clears the loadout.
    void UpdateData(const BoundValue& source) override;
    virtual void UpdateData(const std::shared_ptr<ShipLoadout>& loadout);
    /// Clears the loadout.
    void UpdateData(Kestrune::Item* item) override;
    /// A ship row is never refreshed by being dirty: only its thumbnail is.
    void SetIsDirty(bool dirty) override;
    void UpdateThumbnail(bool invalidate) override;
    /// Builds the cache's model from the loadout, as the player's ship.
    Routine CreateThumbnailModel(std::shared_ptr<CachedThumbnail> cache);

protected:
    bool CheckIfOwned() override;
    bool CheckIfEquipped() override;
    void CalculateMinMaxRatings() override;

private:
    REFLECTED(ShipViewModel);

    std::shared_ptr<ShipLoadout> m_loadout;
};

/// One entry of the fleet or ship shop list.
class ShipButtonViewModel final : public ShipViewModel {
public:
    NOTIFYING(bool, Selected, m_selected, false);

private:
    REFLECTED(ShipButtonViewModel);
};

/// The panel of the ship picked in the ships menu, with its actions and price.
class ShipPanelViewModel final : public ShipViewModel {
public:
    NOTIFYING(bool, CanCustomizeItem, m_canCustomize, false);

    using ShipViewModel::UpdateData;
    void UpdateData(const std::shared_ptr<ShipLoadout>& loadout) override;

private:
    REFLECTED(ShipPanelViewModel);
};

/// The stat bars of the harbour ship: the fitted values beside those of what is being looked at.
class ShipPropertiesViewModel final : public Kestrune::DataStore, public Kestrune::IDataCreator {
public:
    /// One bar.
    class StatValue final : public Kestrune::DataStore {
    public:
        NOTIFYING(std::string, Title, m_title);
        NOTIFYING(float, CurrentValue, m_currentValue, 0);
        NOTIFYING(float, UpgradedValue, m_upgradedValue, 0);
        NOTIFYING(float, MinValue, m_minValue, 0);
        NOTIFYING(float, MaxValue, m_maxValue, 1);

    private:
        REFLECTED(StatValue);
    };

    NOTIFYING(std::shared_ptr<StatValue>, OverallRating, m_overallRating, std::make_shared<StatValue>());
    NOTIFYING(std::shared_ptr<StatValue>, HealthRating, m_healthRating, std::make_shared<StatValue>());
    NOTIFYING(std::shared_ptr<StatValue>, ReloadRating, m_reloadRating, std::make_shared<StatValue>());
    NOTIFYING(std::shared_ptr<StatValue>, DamageRating, m_damageRating, std::make_shared<StatValue>());
    NOTIFYING(std::shared_ptr<StatValue>, AmmoRating, m_ammoRating, std::make_shared<StatValue>());
    NOTIFYING(std::shared_ptr<StatValue>, DistanceRating, m_distanceRating, std::make_shared<StatValue>());
    NOTIFYING(std::shared_ptr<StatValue>, TurretSpeedRating, m_turretSpeedRating, std::make_shared<StatValue>());
    NOTIFYING(std::shared_ptr<StatValue>, NumCannonsRating, m_numCannonsRating, std::make_shared<StatValue>());
    NOTIFYING(std::shared_ptr<StatValue>, RepairRateRating, m_repairRateRating, std::make_shared<StatValue>());
    NOTIFYING(std::shared_ptr<StatValue>, BlastRadius, m_blastRadius, std::make_shared<StatValue>());

    ItemTier ShipTier() const { return m_shipTier; }
    void SetShipTier(ItemTier tier) { m_shipTier = tier; }

    /// The fitted stats; the looked-at values start equal to them. None changes nothing.
    void SetProperties(const ShipProperties* properties);
    /// The stats being looked at. None changes nothing.
    void SetUpgradedProperties(const ShipProperties* properties);

    void UpdateData(const BoundValue& source) override;
    void CreateTestData() override {}

private:
    REFLECTED(ShipPropertiesViewModel);
    /// The ranges of the overall, health and damage bars, from the top tier of the economy.
    void UpdateBands();
    void Fill(const ShipProperties& properties, void (StatValue::*set)(float));

    ItemTier m_shipTier = ItemTier::Any;
};

/// The owned and fitted upgrade stages of the harbour ship's seven upgrade groups.
class ShipOwnedStagesViewModel final : public Kestrune::DataStore, public Kestrune::IDataCreator {
public:
    NOTIFYING(std::shared_ptr<OwnedStageViewModel>, Ammo, m_ammo);
    NOTIFYING(std::shared_ptr<OwnedStageViewModel>, Armour, m_armour);
    NOTIFYING(std::shared_ptr<OwnedStageViewModel>, Cabin, m_Cabin);
    NOTIFYING(std::shared_ptr<OwnedStageViewModel>, Cannons, m_Cannons);
    NOTIFYING(std::shared_ptr<OwnedStageViewModel>, Crew, m_Crew);
    NOTIFYING(std::shared_ptr<OwnedStageViewModel>, Tools, m_Tools);
    NOTIFYING(std::shared_ptr<OwnedStageViewModel>, Turrets, m_Turrets);

    void UpdateData(const BoundValue& source) override;
    void UpdateData(const ShipLoadout& loadout);
    void CreateTestData() override {}

private:
    REFLECTED(ShipOwnedStagesViewModel);
};
