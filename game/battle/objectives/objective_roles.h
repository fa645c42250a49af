#pragma once

#include <vector>

#include "engine/core.h"
#include "game/script/values_data.h"

class Destructable;

/// The role of what knows which destructible objects belong to an objective.
class IDestructablesProvider {
public:
    virtual ~IDestructablesProvider() = default;
    virtual std::vector<Ref<Destructable>> Destructables() = 0;
};

/// The role of what knows what an objective offers.
class IValuesProvider {
public:
    virtual ~IValuesProvider() = default;
    virtual ValuesData CalculateValues(int difficulty_level) = 0;
};
