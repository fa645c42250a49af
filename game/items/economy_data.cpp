/*
 * Turns ratings, price curve steps and unit prices into gems and gold. A curve or a rating first
 * gives a price in units; CalculateCurrencies makes that a price in both currencies,
 * CalculateRewards a reward, and both finish with RoundValue. The static functions share one
 * table, loaded on first use, and most fall back on a table of defaults when the asset can't be
 * loaded. Check reports table values that this arithmetic can't work with.
 */
#include "game/items/economy_data.h"

#include <cfenv>
#include <cmath>

#include "engine/assets/content_check.h"
#include "engine/reflection/reflect.h"
#include "game/items/currency_item.h"
#include "game/items/item_manager.h"
#include "game/items/property_names.h"

REFLECT(PremiumData::Distribution) {
    FIELD(start);
    FIELD(size);
    FIELD(factor);
    FIELD(random);
    FIELD(changed);
}

bool PremiumData::Distribution::Calculate(float value) const {
    bool yes = false;
    // Up to start the answer is yes, beyond start + size no, and between them the chance falls
    // from 1 to 0: with start 10, size 20 and factor 1, a value of 15 has a chance of 0.75. A size
    // of 0 never reaches the division.
    if (value <= start) {
        yes = true;
    } else if (value <= start + size) {
        yes = Random().Value() < std::pow(1 - (value - start) / size, factor);
    }
    // Flips the answer in a share of the calls, so even a value below start can get a no.
    if (Random().Value() < random) yes = !yes;
    return yes;
}

REFLECT(PremiumData) {
    FIELD(id);
    FIELD(num_premiums).Range(2, 1000);
    FIELD(premium_factor).Range(0.01, 10);
    // Unit prices; a unit is PrimaryPerUnitPrice gems.
    FIELD(min_price).Range(0, 1e5);
    FIELD(max_price).Range(0, 1e5);
    FIELD(auto_pricing_bias);
    FIELD(seed);
    FIELD(primaryDistribution);
    FIELD(secondaryDistribution);
}

float PremiumData::CalculatePrice(int step, float variance) const {
    // Steps count from 1; lower ones take the first price and those past the end the last. The
    // inner max keeps the clamp's upper bound from falling below 0 when num_premiums is 0.
    const int index = std::clamp(step - 1, 0, std::max(num_premiums - 1, 0));
    const float t = num_premiums > 1
                        ? std::pow(static_cast<float>(index) / static_cast<float>(num_premiums - 1), premium_factor)
                        : 0.0f;
    // With prices from 10 to 110, 5 steps and a factor of 2, step 3 has index 2, so t is (2/4)^2 =
    // 0.25 and the price 35. The variance comes after the clamp: 10 % makes it 38.5, and it can
    // carry the last step above max_price.
    const float price = min_price + (max_price - min_price) * std::clamp(t, 0.0f, 1.0f);
    return price * (1 + variance / 100);
}

REFLECT(TierData) {
    FIELD(tier).Range(1, 7);
    FIELD(rating).Range(1, 1e7);
    FIELD(health).Range(0, 1e7);
    FIELD(dps).Range(0, 1e7);
    FIELD(reload_speed).Range(0, 100);
    FIELD(upgradeRating).Range(0, 1e7);
    FIELD(armourRating).Range(0, 1e7);
    FIELD(ammoRating).Range(0, 1e7);
    FIELD(cannonRating).Range(0, 1e7);
    FIELD(crewRating).Range(0, 1e7);
    FIELD(turretRating).Range(0, 1e7);
}

float TierData::RandomRating() const { return rating + Random().Range(0.0f, ratingBand()); }

REFLECT(EconomyData::RoundingData) {
    FIELD(band).Range(0, 1e9);
    FIELD(primary).Range(1, 1e8);
    FIELD(secondary).Range(1, 1e8);
}

REFLECT(EconomyData, Asset) {
    FIELD(TotalItemsWorth);
    FIELD(UnitPrice);
    FIELD(RatingsPerUnitPrice).Range(0.001, 1e6);
    FIELD(PrimaryPerUnitPrice).Range(0.001, 1e4);
    FIELD(SecondaryPerUnitPrice).Range(0.001, 1e7);
    FIELD(CurrencyRatio).Range(0.001, 1e6);
    FIELD(SecondaryPremiumStart).Range(0, 1e6);
    FIELD(SecondaryFactor).Range(0.1, 3);
    FIELD(SecondaryLimit);
    FIELD(Rounding);
    FIELD(Premiums);
    FIELD(tierData);
    FIELD(GemsSailsRepairCost).Range(0, 1e6);
    FIELD(TotalAvailableReward);
    FIELD(EstimatedAverageLevelBonus);
    FIELD(PrimaryRewardPercentage);
    FIELD(RewardDistributionFactor);
    FIELD(LinearRewardDistribution);
    FIELD(AdvertRewardUnits).Range(0, 1000);
    FIELD(FacebookReward);
}

namespace {

WorldLocal<Ref<EconomyData>> s_instance;
WorldLocal<Ref<EconomyData>> s_stand_in;

/// Without the asset, prices come from a table at its defaults, and the lack is logged once.
const EconomyData& Table() {
    if (const EconomyData* table = EconomyData::Instance()) return *table;
    if (!*s_stand_in) {
        Log::Error("Data/EconomyData is missing: prices and rewards use the defaults");
        *s_stand_in = &CreateAsset<EconomyData>();
    }
    return **s_stand_in;
}

}  // namespace

EconomyData* EconomyData::Instance() {
    if (!*s_instance) *s_instance = Resources::Load<EconomyData>("Data/EconomyData");
    return *s_instance;
}

float EconomyData::MaxRating() {
    const EconomyData& table = Table();
    // The seventh row is the top tier; a shorter table gives 0 instead of a read past its end.
    if (table.tierData.size() < 7) return 0;
    return table.tierData[6].rating + table.tierData[6].ratingBand() * 1.0f;
}

int EconomyData::RoundValue(float value, bool primary) {
    for (const RoundingData& band : Table().Rounding) {
        if (static_cast<float>(band.band) < value) continue;
        const int step = primary ? band.primary : band.secondary;
        // A step of 0 can't be divided by, so the value is rounded up to a whole number, like one
        // above the last band.
        if (step <= 0) break;
        // Halves go to the even neighbour, as the default rounding mode does. Amounts beyond an int stop at its end.
        const float rounded = std::nearbyint(value / static_cast<float>(step));
        // With a step of 5, 52 becomes 50, while 1 rounds to 0 and is lifted to 5: within a band
        // no amount comes out below one step.
        return std::max(SaturatedInt(static_cast<double>(rounded) * step), step);
    }
    return SaturatedInt(std::ceil(value));
}

float EconomyData::RatingToUnitPrice(float rating, float variance) {
    return rating / Table().RatingsPerUnitPrice * (1 + variance / 100);
}

CurrencyPair EconomyData::RatingToCurrency(float rating, float variance) {
    return CalculateCurrencies(RatingToUnitPrice(rating, variance));
}

CurrencyPair EconomyData::CalculateCurrencies(float price) {
    const EconomyData& table = Table();
    const float gems = table.PrimaryPerUnitPrice * price;
    // Gold is proportional to gems up to SecondaryPremiumStart; beyond it only the excess is
    // raised to SecondaryFactor, so the two parts meet at the start. With a start of 100, a factor
    // of 0.5 and a ratio of 10, 200 gems match (100^0.5 + 100) * 10 = 1100 gold before rounding.
    const float gold =
        gems > table.SecondaryPremiumStart
            ? (std::pow(gems - table.SecondaryPremiumStart, table.SecondaryFactor) + table.SecondaryPremiumStart) *
                  table.CurrencyRatio
            : gems * table.CurrencyRatio;
    return {RoundValue(gems, true), RoundValue(gold, false)};
}

const PremiumData* EconomyData::FindPremium(std::string_view curve) {
    return FindIf(Table().Premiums, [&](const PremiumData& premium) { return EqualsIgnoreCase(premium.id, curve); });
}

float EconomyData::PremiumToUnitPrice(std::string_view curve, int step, float variance) {
    const PremiumData* premium = FindPremium(curve);
    return premium ? premium->CalculatePrice(step, variance) : 0;
}

CurrencyPair EconomyData::PremiumToCurrency(std::string_view curve, int step, float variance) {
    const PremiumData* premium = FindPremium(curve);
    // An unknown curve gives -1 in both currencies here, but 0 from PremiumToUnitPrice.
    return premium ? PremiumToCurrency(*premium, step, variance) : CurrencyPair{-1, -1};
}

CurrencyPair EconomyData::PremiumToCurrency(const PremiumData& curve, int step, float variance) {
    return CalculateCurrencies(curve.CalculatePrice(step, variance));
}

CurrencyPair EconomyData::CalculateRewards(std::string_view curve, int step) {
    const PremiumData* premium = FindPremium(curve);
    return premium ? CalculateRewards(premium->CalculatePrice(step, 0), 0) : CurrencyPair{-1, -1};
}

CurrencyPair EconomyData::CalculateRewards(float price, float variance) {
    const EconomyData& table = Table();
    const float multiplier = 1 + variance / 100;
    // Gold rewards stay in plain proportion to gems, without the bend that CalculateCurrencies
    // puts into prices above SecondaryPremiumStart.
    return {RoundValue(table.PrimaryPerUnitPrice * price * multiplier, true),
            RoundValue(table.PrimaryPerUnitPrice * price * table.CurrencyRatio * multiplier, false)};
}

std::pair<float, float> EconomyData::ConvertUnitPriceToGameUnitPrices(float price) {
    const CurrencyPair pair = CalculateCurrencies(price);
    // Starts from the rounded amounts, so the two results can differ from the price given and from
    // each other.
    return {static_cast<float>(pair.primary) / Table().PrimaryPerUnitPrice,
            static_cast<float>(pair.secondary) / Table().SecondaryPerUnitPrice};
}

int EconomyData::AwardCoins(const Kestrune::PropertyValue& value) {
    if (value.Hash() != PropertyNames::c_award_coins) return 0;
    // The property's value is a step on the curve, not a number of coins.
    return CalculateRewards("award_coins", SaturatedInt(value.Value)).secondary;
}

int EconomyData::GetFacebookReward() {
    CurrencyItem* reward = Table().FacebookReward;
    // Owning the reward item is the record that it has been taken, so the offer drops to 0.
    if (!reward || ItemManager::Instance().CheckIfOwned(*reward)) return 0;
    return reward->PrimaryAward();
}

int EconomyData::RedeemFacebookReward() {
    // Read before the item is added, because an owned item gives 0; a reward worth 0 isn't added
    // at all.
    const int amount = GetFacebookReward();
    if (amount > 0) ItemManager::Instance().AddOwnedItem(Table().FacebookReward, true);
    return amount;
}

int EconomyData::GetAdvertReward() { return CalculateRewards(Table().AdvertRewardUnits, 0).secondary; }

void EconomyData::Check(ContentCheck& check) const {
    // Written as "not above", so that a number that is not one is refused as well.
    const auto aboveZero = [&](float value, std::string_view name) {
        if (!(value > 0)) check.Problem("{0} must be above 0, not {1}", name, value);
    };
    aboveZero(RatingsPerUnitPrice, "RatingsPerUnitPrice");
    aboveZero(PrimaryPerUnitPrice, "PrimaryPerUnitPrice");
    aboveZero(SecondaryPerUnitPrice, "SecondaryPerUnitPrice");
    aboveZero(CurrencyRatio, "CurrencyRatio");
    aboveZero(SecondaryFactor, "SecondaryFactor");
    if (!(SecondaryPremiumStart >= 0)) check.Problem("SecondaryPremiumStart must be 0 or more");
    for (std::size_t i = 0; i < Rounding.size(); ++i) {
        if (Rounding[i].primary <= 0 || Rounding[i].secondary <= 0) check.Problem("rounding steps must be above 0");
        // RoundValue stops at the first band that reaches the value, so a band no higher than the
        // one before it would never be used.
        if (i > 0 && Rounding[i].band <= Rounding[i - 1].band) check.Problem("rounding bands must ascend");
    }
    if (tierData.size() < 7) check.Problem("the economy needs a row for each of the 7 tiers");
    for (const TierData& tier : tierData) {
        if (!(tier.rating > 0)) check.Problem("tier {0} needs a rating above 0", tier.tier);
    }
    for (const PremiumData& premium : Premiums) {
        if (premium.num_premiums < 2) check.Problem("the curve {0} needs 2 or more steps", premium.id);
        if (!(premium.min_price >= 0) || !(premium.max_price >= premium.min_price) || !(premium.premium_factor > 0)) {
            check.Problem("the curve {0} needs 0 <= min_price <= max_price and a premium_factor above 0", premium.id);
        }
    }
}
