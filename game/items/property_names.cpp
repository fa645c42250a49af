/*
 * Fetches stat ids by asset path and writes generated stats into a property set. Both writers go
 * through AddValue, so a stat the set already holds gets its base and current value overwritten
 * instead of a second entry.
 */
#include "game/items/property_names.h"

#include <cmath>

using Kestrune::PropertyId;
using Kestrune::PropertyValue;

PropertyId* PropertyNames::Id(std::string_view name) {
    return Resources::Load<PropertyId>(Format("Data/Properties/{0}", name));
}

PropertyId* PropertyNames::healthId() { return Resources::Load<PropertyId>("Data/Properties/health"); }
PropertyId* PropertyNames::damageId() { return Resources::Load<PropertyId>("Data/Properties/damage"); }
// This stat is a time, so a larger value means slower fire.
PropertyId* PropertyNames::reloadSpeedId() { return Resources::Load<PropertyId>("Data/Properties/reload_time"); }
PropertyId* PropertyNames::roundSizeId() { return Resources::Load<PropertyId>("Data/Properties/round_size"); }
PropertyId* PropertyNames::totalAmmoId() { return Resources::Load<PropertyId>("Data/Properties/total_ammo"); }
PropertyId* PropertyNames::shotDistId() { return Resources::Load<PropertyId>("Data/Properties/shot_distance"); }
PropertyId* PropertyNames::shotElevId() { return Resources::Load<PropertyId>("Data/Properties/shot_elevation"); }

// With rating 100, duration 4 and reload time 2, health is sqrt(400) = 20 and damage is sqrt(25) *
// 2 = 10. Then 20 * 10 / 2 gives back 100, and dealing 10 damage every 2 seconds uses up 20 health
// in 4 seconds. The duration is a divisor and must not be 0.
void PropertyUtils::Calculate(Kestrune::PropertyValueSet& set, float rating, float duration, float reloadTime) {
    set.AddValue(std::make_shared<PropertyValue>(PropertyNames::healthId(), std::sqrt(rating * duration)));
    set.AddValue(std::make_shared<PropertyValue>(PropertyNames::reloadSpeedId(), reloadTime));
    set.AddValue(std::make_shared<PropertyValue>(PropertyNames::damageId(), std::sqrt(rating / duration) * reloadTime));
}

void PropertyUtils::SetCannonData(Kestrune::PropertyValueSet& set, int roundSize, int totalAmmo, float maxShotDistance,
                                  float shotElevation) {
    // Stats are stored as floats, which hold whole numbers exactly up to 16,777,216.
    set.AddValue(std::make_shared<PropertyValue>(PropertyNames::roundSizeId(), static_cast<float>(roundSize)));
    set.AddValue(std::make_shared<PropertyValue>(PropertyNames::totalAmmoId(), static_cast<float>(totalAmmo)));
    set.AddValue(std::make_shared<PropertyValue>(PropertyNames::shotDistId(), maxShotDistance));
    set.AddValue(std::make_shared<PropertyValue>(PropertyNames::shotElevId(), shotElevation));
}
