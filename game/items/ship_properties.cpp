/*
 * Works out a ship's stats from its equipped items, with upgrades measured by one figure, the
 * rating: health times damage divided by reload time. Apply runs the whole path: items with the
 * modifier role write the base stats, then the stages of all the items are summed into an
 * UpgradeValues, and the sums are added to the stats. Rating upgrades are solved backwards, each
 * finding the stat value that yields the wanted rating while the other factors stay put. This
 * needs health, damage and reload time to be present and not zero.
 */
#include "game/items/ship_properties.h"

#include <cmath>

#include "engine/reflection/reflect.h"
#include "game/items/item.h"
#include "game/items/property_names.h"

using Kestrune::ItemReference;
using Kestrune::PropertyValue;

UpgradeValues::UpgradeValues(const std::vector<std::shared_ptr<ItemReference>>& items) {
    for (const std::shared_ptr<ItemReference>& reference : items) {
        if (reference) Add(*reference);
    }
}

// Stages add up: an item at equipped stage 2 adds stages 0, 1 and 2. An item with no stages gives
// a last index of -1, so nothing is added.
void UpgradeValues::Add(const ItemReference& reference) {
    const Kestrune::Item* item = reference.GetItem();
    if (!item) return;
    const int last = std::min(reference.EquippedStage(), item->StageCount() - 1);
    for (int stage = 0; stage <= last; ++stage) {
        if (const auto& set = item->ItemStages()[stage].m_properties) Add(*set);
    }
}

void UpgradeValues::Add(const Kestrune::PropertyValueSet& stage) {
    for (const std::shared_ptr<PropertyValue>& value : stage.Values()) {
        if (!value) continue;
        const int hash = value->Hash();
        if (hash == PropertyNames::c_health) {
            HealthRating += value->Value;
        } else if (hash == PropertyNames::c_damage) {
            DamageRating += value->Value;
        } else if (hash == PropertyNames::c_round_size) {
            // The value goes to the rating and the entry's presence to the count: two stages with
            // 30 and 50 add 80 rating and 2 rounds.
            RoundSizeRating += value->Value;
            ++RoundSizeQuantity;
        } else if (hash == PropertyNames::c_reload_time) {
            ReloadTimeRating += value->Value;
        } else if (hash == PropertyNames::c_num_cannons) {
            ++NumCannons;
        } else if (hash == PropertyNames::c_shot_distance) {
            ShotDistance += value->Value;
        } else if (hash == PropertyNames::c_blast_radius) {
            BlastRadius += value->Value;
        } else if (hash == PropertyNames::c_turret_speed) {
            TurretSpeed += value->Value;
        }
    }
}

UpgradeValues UpgradeValues::operator+(const UpgradeValues& other) const {
    UpgradeValues sum = *this;
    sum.HealthRating += other.HealthRating;
    sum.DamageRating += other.DamageRating;
    sum.RoundSizeRating += other.RoundSizeRating;
    sum.ReloadTimeRating += other.ReloadTimeRating;
    sum.RoundSizeQuantity += other.RoundSizeQuantity;
    sum.NumCannons += other.NumCannons;
    sum.BlastRadius += other.BlastRadius;
    sum.ShotDistance += other.ShotDistance;
    sum.TurretSpeed += other.TurretSpeed;
    return sum;
}

REFLECT(ShipProperties, Kestrune::PropertyValueSet) {}

PropertyValue* ShipProperties::Health() const { return (*this)[PropertyNames::c_health]; }
PropertyValue* ShipProperties::Damage() const { return (*this)[PropertyNames::c_damage]; }
PropertyValue* ShipProperties::RoundSize() const { return (*this)[PropertyNames::c_round_size]; }
PropertyValue* ShipProperties::ReloadTime() const { return (*this)[PropertyNames::c_reload_time]; }
PropertyValue* ShipProperties::TotalAmmo() const { return (*this)[PropertyNames::c_total_ammo]; }
PropertyValue* ShipProperties::MaxShotDistance() const { return (*this)[PropertyNames::c_shot_distance]; }
PropertyValue* ShipProperties::MaxShotElevation() const { return (*this)[PropertyNames::c_shot_elevation]; }
PropertyValue* ShipProperties::BlastRadius() const { return (*this)[PropertyNames::c_blast_radius]; }
PropertyValue* ShipProperties::TurretSpeed() const { return (*this)[PropertyNames::c_turret_speed]; }
PropertyValue* ShipProperties::NumCannons() const { return (*this)[PropertyNames::c_num_cannons]; }
PropertyValue* ShipProperties::RepairRate() const { return (*this)[PropertyNames::c_repair_rate]; }

// Const so that the read-only formulas can use it, yet the stat it returns is writable for the
// upgrades. All missing stats share the one scratch value, so nothing written there is kept as a
// stat.
PropertyValue& ShipProperties::Required(int hash) const {
    if (PropertyValue* value = (*this)[hash]) return *value;
    Log::Error(
        "a ship's stats lack one of health, damage, reload_time, round_size, num_cannons, blast_radius, "
        "shot_distance and turret_speed");
    m_scratch.SetResetTo(0);
    return m_scratch;
}

float ShipProperties::Dps() const {
    return Required(PropertyNames::c_damage).Value / Required(PropertyNames::c_reload_time).Value;
}
float ShipProperties::BaseDps() const {
    return Required(PropertyNames::c_damage).BaseValue / Required(PropertyNames::c_reload_time).BaseValue;
}
float ShipProperties::Rating() const { return Required(PropertyNames::c_health).Value * Dps(); }
float ShipProperties::BaseRating() const { return Required(PropertyNames::c_health).BaseValue * BaseDps(); }
int ShipProperties::ShownRating(float rating) { return static_cast<int>(std::ceil(rating / 100.0f)); }

// The event comes last, so listeners see finished stats. ApplyBaseValues and ApplyUpgrades do not
// raise it themselves when called alone.
void ShipProperties::Apply(const std::vector<std::shared_ptr<ItemReference>>& items) {
    Reset();
    ApplyBaseValues(items);
    ApplyUpgrades(items);
    OnPropertiesUpdated(*this);
}

void ShipProperties::ApplyBaseValues(const std::vector<std::shared_ptr<ItemReference>>& items) {
    Reset();
    for (const std::shared_ptr<ItemReference>& reference : items) {
        // A null reference or a null item ends as a null modifier and is skipped, like an item
        // without the role. Modifiers run in list order, so a later one works on what earlier ones
        // wrote.
        const auto* modifier = reference ? dynamic_cast<const IShipPropertiesModifier*>(reference->GetItem()) : nullptr;
        if (modifier) modifier->Modify(*this);
    }
}

void ShipProperties::ApplyUpgrades(const std::vector<std::shared_ptr<ItemReference>>& items) {
    // Kept for Ratings to return; the overload that takes values does not update it.
    m_upgradeValues = UpgradeValues(items);
    ApplyUpgrades(m_upgradeValues, false);
}

// With relative set, the values go on top of the current stats. The order of the rating steps
// decides how the gain is shared: at rating 500, adding 500 through health doubles health, then
// 500 through damage raises damage by half (1000 to 1500). Swapped, damage would double and health
// gain half, for the same total.
void ShipProperties::ApplyUpgrades(const UpgradeValues& values, bool relative) {
    if (!relative) Reset();
    UpgradeHealth(values.HealthRating);
    UpgradeDamage(values.DamageRating);
    UpgradeAmmo(values.RoundSizeRating, values.RoundSizeQuantity);
    UpgradeReloadTime(values.ReloadTimeRating);
    Required(PropertyNames::c_num_cannons).Value += static_cast<float>(values.NumCannons);
    Required(PropertyNames::c_blast_radius).Value += values.BlastRadius;
    Required(PropertyNames::c_shot_distance).Value += values.ShotDistance;
    Required(PropertyNames::c_turret_speed).Value += values.TurretSpeed;
}

// With health 100, damage 20 and reload time 4 the rating is 500; adding 50 makes health 550 / 5 =
// 110.
void ShipProperties::UpgradeHealth(float rating) {
    const float target = Rating() + rating;
    Required(PropertyNames::c_health).Value = target / Dps();
}

void ShipProperties::UpgradeDamage(float rating) {
    const float target = Rating() + rating;
    Required(PropertyNames::c_damage).Value =
        target * Required(PropertyNames::c_reload_time).Value / Required(PropertyNames::c_health).Value;
}

// Round size is not a factor of the rating, so the extra rounds do not count toward it and damage
// carries the whole gain.
void ShipProperties::UpgradeAmmo(float rating, int quantity) {
    const float target = Rating() + rating;
    Required(PropertyNames::c_round_size).Value += static_cast<float>(quantity);
    Required(PropertyNames::c_damage).Value =
        target * Required(PropertyNames::c_reload_time).Value / Required(PropertyNames::c_health).Value;
}

// Reload time is the divisor, so more rating means a shorter time: health 100, damage 20 and time
// 4, raised by 50, give 2000 / 550, about 3.64.
void ShipProperties::UpgradeReloadTime(float rating) {
    const float target = Rating() + rating;
    Required(PropertyNames::c_reload_time).Value =
        Required(PropertyNames::c_health).Value * Required(PropertyNames::c_damage).Value / target;
}

// Repeats the formula of UpgradeHealth, so the two must change together; going from 100 to 110
// health gives 10.
float ShipProperties::CalculateHealthIncreasePercentage(float rating) const {
    const float current = Required(PropertyNames::c_health).Value;
    return ((Rating() + rating) / Dps() - current) * 100 / current;
}

float ShipProperties::CalculateDamageIncreasePercentage(float rating) const {
    const float current = Required(PropertyNames::c_damage).Value;
    const float next =
        (Rating() + rating) * Required(PropertyNames::c_reload_time).Value / Required(PropertyNames::c_health).Value;
    return (next - current) * 100 / current;
}

float ShipProperties::CalculateReloadTimeIncreasePercentage(float rating) const {
    const float current = Required(PropertyNames::c_reload_time).Value;
    const float next =
        Required(PropertyNames::c_health).Value * Required(PropertyNames::c_damage).Value / (Rating() + rating);
    return (next - current) * 100 / current;
}
