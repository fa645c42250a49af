/*
 * Adds up the health, ammo, crew and currency of many property providers into one total, and lists
 * the game objects they came from. Update takes in one provider, and the operator merges two
 * totals by the same rules.
 */
#include "game/script/values_data.h"

#include "engine/reflection/reflect.h"
#include "game/items/economy_data.h"
#include "game/items/property_names.h"
#include "game/items/property_values.h"

REFLECT(ValuesData) {
    FIELD(Health);
    FIELD(NumDestructables);
    FIELD(AvailableAmmo);
    FIELD(AvailablePrimaryCurrency);
    FIELD(AvailableSecondaryCurrency);
    FIELD(AvailableCrew);
}

namespace {

// The list is created with its first object and holds each object once. Only the list is guarded:
// a provider passed to Update twice is added to the sums twice.
void AddObject(std::optional<std::vector<Ref<GameObject>>>& objects, GameObject& object) {
    if (!objects) objects.emplace();
    if (!Contains(*objects, Ref<GameObject>(&object))) objects->emplace_back(&object);
}

}  // namespace

void ValuesData::Update(const Kestrune::IPropertyValueProvider& properties) {
    // A provider that is no component adds to the sums but has no object to list.
    if (const auto* component = dynamic_cast<const Component*>(&properties))
        AddObject(Objects, component->GetGameObject());
    if (const Kestrune::PropertyValue* health = properties[PropertyNames::c_health]) {
        Health += health->Value;
        // Counts only providers that have a health value, so it can differ from the number of
        // objects.
        ++NumDestructables;
    }
    if (const Kestrune::PropertyValue* gems = properties[PropertyNames::c_award_gems])
        AvailablePrimaryCurrency = SaturatingAdd(AvailablePrimaryCurrency, SaturatedInt(gems->Value));
    if (const Kestrune::PropertyValue* coins = properties[PropertyNames::c_award_coins])
        AvailableSecondaryCurrency = SaturatingAdd(AvailableSecondaryCurrency, EconomyData::AwardCoins(*coins));
    if (const Kestrune::PropertyValue* ammo = properties[PropertyNames::c_award_ammo])
        AvailableAmmo += static_cast<int>(ammo->Value);
    if (const Kestrune::PropertyValue* crew = properties[PropertyNames::c_award_crew])
        AvailableCrew += static_cast<int>(crew->Value);
}

// Changes and returns its left operand, so `a + b + c` gathers everything in `a`.
ValuesData& operator+(ValuesData& left, const ValuesData& right) {
    left.Health += right.Health;
    left.NumDestructables += right.NumDestructables;
    left.AvailableAmmo += right.AvailableAmmo;
    left.AvailablePrimaryCurrency = SaturatingAdd(left.AvailablePrimaryCurrency, right.AvailablePrimaryCurrency);
    left.AvailableSecondaryCurrency = SaturatingAdd(left.AvailableSecondaryCurrency, right.AvailableSecondaryCurrency);
    left.AvailableCrew += right.AvailableCrew;
    if (right.Objects && !right.Objects->empty()) {
        for (const Ref<GameObject>& object : *right.Objects)
            if (object) AddObject(left.Objects, *object);
    }
    return left;
}
