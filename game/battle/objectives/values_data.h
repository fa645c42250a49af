#pragma once

#include <vector>

#include "engine/core.h"

namespace Kestrune {
class IPropertyValueProvider;
}

/// What an objective offers: the health there is to shoot away, how many objects have it, and the ammunition,
/// currencies and crew that destroying them grants. Each object is counted once.
struct ValuesData {
    float Health = 0;
    int NumDestructables = 0;
    int AvailableAmmo = 0;
    int AvailablePrimaryCurrency = 0;
    int AvailableSecondaryCurrency = 0;
    int AvailableCrew = 0;
    std::vector<Ref<GameObject>> Objects;  ///< Already counted.

    /// Adds the provider's stats, and its object when it is a component.
    void Update(const Kestrune::IPropertyValueProvider& properties);
    bool Counted(const GameObject& object) const;
    /// Adds the other's totals and the objects that it has and this one lacks.
    ValuesData& operator+=(const ValuesData& other);
};
