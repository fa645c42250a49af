#pragma once

#include "game/items/base_item.h"

/// An amount of currency in the economy's units; its payment method decides which currencies it gives.
class CurrencyItem final : public BaseItem {
public:
    float NumUnits = 1;
    int FreePercentage = 0;  ///< A bonus on top of the units' worth.

    float PercentageMultiplier() const { return static_cast<float>(FreePercentage + 100) / 100; }
    /// In single precision: 5 units at 10 gems with 20 % free is just above 60, so 61 gems.
    int PrimaryAward() const;
    /// Rounded up to a whole ten.
    int SecondaryAward() const;

private:
    REFLECTED(CurrencyItem);
};
