/*
 * Works out the gems and gold a currency pack gives: its units at the economy's rate, halved when
 * the pack is paid in either currency, raised by the free percentage and rounded up.
 */
#include "game/items/currency_item.h"

#include <cmath>

#include "engine/reflection/reflect.h"
#include "game/items/economy_data.h"

REFLECT(CurrencyItem, BaseItem) {
    FIELD(NumUnits).Range(0, 1000);
    FIELD(FreePercentage).Range(0, 100);
}

namespace {

/// Half of each currency's worth for a pack paid either way.
float Share(PremiumType method, PremiumType alone) {
    if (method == alone) return 1;
    return method == PremiumType::Both ? 0.5f : 0;
}

}  // namespace

int CurrencyItem::PrimaryAward() const {
    const EconomyData* table = EconomyData::Instance();
    const float share = Share(PaymentMethod(), PremiumType::Primary);
    // A pack that isn't paid in this currency gives none of it, and neither does any pack while
    // the economy asset can't be loaded.
    if (!table || share == 0) return 0;
    const float perUnit = NumUnits * table->PrimaryPerUnitPrice;
    const float amount = share == 1 ? perUnit * PercentageMultiplier() : perUnit * 0.5f * PercentageMultiplier();
    return static_cast<int>(std::ceil(amount));
}

int CurrencyItem::SecondaryAward() const {
    const EconomyData* table = EconomyData::Instance();
    const float share = Share(PaymentMethod(), PremiumType::Secondary);
    if (!table || share == 0) return 0;
    const float perUnit = NumUnits * table->SecondaryPerUnitPrice;
    const float amount = share == 1 ? perUnit * PercentageMultiplier() : perUnit * 0.5f * PercentageMultiplier();
    // 101 becomes 10.1, then 11, then 110.
    return static_cast<int>(std::ceil(amount / 10) * 10);
}
