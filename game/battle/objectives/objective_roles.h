#pragma once

#include <vector>

#include "engine/core.h"
#include "game/script/values_data.h"

class IDestructable;

/// The role of what knows which destructible objects belong to an objective. It hands them on by their role: what
/// can be shot, with its damage events and health.
class IDestructablesProvider {
public:
    virtual ~IDestructablesProvider() = default;
    virtual std::vector<Ref<IDestructable>> Destructables() = 0;
};

/// The role of what knows what an objective offers.
class IValuesProvider {
public:
    virtual ~IValuesProvider() = default;
    virtual ValuesData CalculateValues(int difficulty_level) = 0;
};
