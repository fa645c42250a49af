#pragma once

#include <optional>
#include <vector>

#include "engine/core.h"

namespace Kestrune {
class IPropertyValueProvider;
}

/// What an objective offers, added up from the stats of its objects: health to destroy, how many objects have it,
/// and the ammunition, currencies and crew that they award.
struct ValuesData {
    float Health = 0;
    int NumDestructables = 0;
    int AvailableAmmo = 0;
    int AvailablePrimaryCurrency = 0;    ///< Gems.
    int AvailableSecondaryCurrency = 0;  ///< Gold.
    int AvailableCrew = 0;
    /// The objects counted so far, each once.
    std::optional<std::vector<Ref<GameObject>>> Objects = std::vector<Ref<GameObject>>();

    /// Counts the stats of one provider; a provider that is a component also counts its object.
    void Update(const Kestrune::IPropertyValueProvider& properties);

    REFLECTED_RECORD(ValuesData);
};

/// Adds the right's totals and new objects into the left, and gives the left.
ValuesData& operator+(ValuesData& left, const ValuesData& right);
