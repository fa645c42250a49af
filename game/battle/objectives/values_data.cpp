/*
 * Adds up what objects offer when destroyed. Update reads one provider's properties by name, and a
 * property that the provider lacks adds nothing; the += operator merges two finished sums.
 */
#include "game/battle/objectives/values_data.h"

#include "game/items/economy_data.h"
#include "game/items/property_names.h"

void ValuesData::Update(const Kestrune::IPropertyValueProvider& properties) {
    if (const auto* component = dynamic_cast<const Component*>(&properties)) {
        // Providers that are not components add their numbers but have no object to list.
        if (!Counted(component->GetGameObject())) Objects.emplace_back(&component->GetGameObject());
    }
    // Only a provider with health counts as destructible; one that merely grants awards does not.
    if (const Kestrune::PropertyValue* health = properties[PropertyNames::c_health]) {
        Health += health->Value;
        ++NumDestructables;
    }
    if (const Kestrune::PropertyValue* gems = properties[PropertyNames::c_award_gems]) {
        // The fraction is dropped for each provider, before adding: two awards of 2.5 give 4.
        AvailablePrimaryCurrency += static_cast<int>(gems->Value);
    }
    if (const Kestrune::PropertyValue* coins = properties[PropertyNames::c_award_coins]) {
        AvailableSecondaryCurrency += EconomyData::AwardCoins(*coins);
    }
    if (const Kestrune::PropertyValue* ammo = properties[PropertyNames::c_award_ammo]) {
        AvailableAmmo += static_cast<int>(ammo->Value);
    }
    if (const Kestrune::PropertyValue* crew = properties[PropertyNames::c_award_crew]) {
        AvailableCrew += static_cast<int>(crew->Value);
    }
}

// Compares identity, not content: two alike objects are different entries.
bool ValuesData::Counted(const GameObject& object) const {
    return std::any_of(Objects.begin(), Objects.end(),
                       [&](const Ref<GameObject>& counted) { return counted == &object; });
}

ValuesData& ValuesData::operator+=(const ValuesData& other) {
    Health += other.Health;
    NumDestructables += other.NumDestructables;
    AvailableAmmo += other.AvailableAmmo;
    AvailablePrimaryCurrency += other.AvailablePrimaryCurrency;
    AvailableSecondaryCurrency += other.AvailableSecondaryCurrency;
    AvailableCrew += other.AvailableCrew;
    for (const Ref<GameObject>& object : other.Objects) {
        // References that have become null are not carried over.
        if (object && !Counted(*object)) Objects.push_back(object);
    }
    return *this;
}
