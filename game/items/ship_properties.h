#pragma once

#include "game/items/property_values.h"

namespace Kestrune {
class ItemReference;
}
class ShipProperties;

/// The role of an item kind that writes a ship's base stats before upgrades are added.
class IShipPropertiesModifier {
public:
    virtual ~IShipPropertiesModifier() = default;
    virtual void Modify(ShipProperties& properties) const = 0;
};

/// The sums of the equipped stages: rating to add through each stat, and plain additions.
struct UpgradeValues {
    float HealthRating = 0;
    float DamageRating = 0;
    float RoundSizeRating = 0;  ///< Added through damage; it comes from ammunition stages.
    float ReloadTimeRating = 0;
    int RoundSizeQuantity = 0;  ///< Stages that carry "round_size": rounds added per volley.
    int NumCannons = 0;         ///< Stages that carry "num_cannons", whatever their value.
    float BlastRadius = 0;
    float ShotDistance = 0;
    float TurretSpeed = 0;

    UpgradeValues() = default;
    explicit UpgradeValues(const std::vector<std::shared_ptr<Kestrune::ItemReference>>& items);

    /// Stages 0 to the equipped stage, never beyond the item's last.
    void Add(const Kestrune::ItemReference& reference);
    void Add(const Kestrune::PropertyValueSet& stage);
    UpgradeValues operator+(const UpgradeValues& other) const;
};

/// A ship's stats, with its rating: health times damage per second.
class ShipProperties final : public Kestrune::PropertyValueSet {
public:
    /// After every `Apply`.
    Event<ShipProperties&> OnPropertiesUpdated;

    ShipProperties() = default;
    /// A deep copy of the values only.
    explicit ShipProperties(const Kestrune::PropertyValueSet& other) : PropertyValueSet(other) {}
    ShipProperties(const ShipProperties& other) : PropertyValueSet(other) {}

    Kestrune::PropertyValue* Health() const;
    Kestrune::PropertyValue* Damage() const;
    Kestrune::PropertyValue* RoundSize() const;
    Kestrune::PropertyValue* ReloadTime() const;
    Kestrune::PropertyValue* TotalAmmo() const;
    Kestrune::PropertyValue* MaxShotDistance() const;
    Kestrune::PropertyValue* MaxShotElevation() const;
    Kestrune::PropertyValue* BlastRadius() const;
    Kestrune::PropertyValue* TurretSpeed() const;
    Kestrune::PropertyValue* NumCannons() const;
    Kestrune::PropertyValue* RepairRate() const;

    UpgradeValues Ratings() const { return m_upgradeValues; }
    float Dps() const;
    float BaseDps() const;
    float Rating() const;
    float BaseRating() const;
    /// A rating as every screen shows it: in hundreds, rounded up (a rating of 250.5 shows 3).
    static int ShownRating(float rating);
    int ShownRating() const { return ShownRating(Rating()); }

    std::shared_ptr<Kestrune::PropertyValueSet> Clone() const override {
        return std::make_shared<ShipProperties>(*this);
    }

    /// The one way a ship's stats are worked out from its equipped items.
    void Apply(const std::vector<std::shared_ptr<Kestrune::ItemReference>>& items);
    void ApplyBaseValues(const std::vector<std::shared_ptr<Kestrune::ItemReference>>& items);
    void ApplyUpgrades(const std::vector<std::shared_ptr<Kestrune::ItemReference>>& items);
    void ApplyUpgrades(const UpgradeValues& values, bool relative);
    /// Each raises the rating by exactly `rating`, through one stat.
    void UpgradeHealth(float rating);
    void UpgradeDamage(float rating);
    void UpgradeAmmo(float rating, int quantity);
    void UpgradeReloadTime(float rating);
    /// What the matching upgrade would change, in percent, without changing anything.
    float CalculateHealthIncreasePercentage(float rating) const;
    float CalculateDamageIncreasePercentage(float rating) const;
    float CalculateReloadTimeIncreasePercentage(float rating) const;

private:
    REFLECTED(ShipProperties);
    /// A stat the set must hold; a ship's set always does. Without it, the error is logged and a scratch value stands
    /// in.
    Kestrune::PropertyValue& Required(int hash) const;

    UpgradeValues m_upgradeValues;
    mutable Kestrune::PropertyValue m_scratch;
};
