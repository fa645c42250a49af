#pragma once

#include "game/items/item_types.h"

class CurrencyItem;
namespace Kestrune {
class PropertyValue;
}

/// A named price curve: the unit price at each step from `min_price` to `max_price`.
struct PremiumData {
    /// An authoring aid that nothing in the game calls.
    struct Distribution {
        float start = 1;
        float size = 0;
        float factor = 1;
        float random = 0;
        bool changed = false;

        bool Calculate(float value) const;

    private:
        REFLECTED_RECORD(Distribution);
    };

    std::string id;  ///< Matched in any case.
    int num_premiums = 0;
    float premium_factor = 0;
    float min_price = 0;
    float max_price = 0;
    float auto_pricing_bias = 1;
    int seed = 1000;
    Distribution primaryDistribution;
    Distribution secondaryDistribution;

    /// Steps count from 1 and are limited to the curve; `variance` is a percentage.
    float CalculatePrice(int step, float variance) const;
    std::string ToString() const { return id; }

private:
    REFLECTED_RECORD(PremiumData);
};

/// One ship tier: its base rating and what each kind of item can add within it.
struct TierData {
    int tier = 0;
    float rating = 0;
    float health = 0;
    float dps = 0;
    float reload_speed = 0;
    float upgradeRating = 0;
    float armourRating = 0;
    float ammoRating = 0;
    float cannonRating = 0;
    float crewRating = 0;
    float turretRating = 0;

    float ratingBand() const { return armourRating + ammoRating + cannonRating + crewRating + turretRating; }
    /// Anywhere in the band, both ends included.
    float RandomRating() const;
    float GetLinearRating(float ratio) const { return rating + ratingBand() * ratio; }

private:
    REFLECTED_RECORD(TierData);
};

/// Every price and currency reward of the game, from "Data/EconomyData".
class EconomyData final : public Asset {
public:
    /// Amounts up to `band` round to steps of `primary` gems or `secondary` gold.
    struct RoundingData {
        int band = 0;
        int primary = 1;
        int secondary = 1;

    private:
        REFLECTED_RECORD(RoundingData);
    };

    float TotalItemsWorth = 0;
    float UnitPrice = 0;
    float RatingsPerUnitPrice = 0;
    float PrimaryPerUnitPrice = 0;
    float SecondaryPerUnitPrice = 0;
    float CurrencyRatio = 500;        ///< Gold per gem.
    float SecondaryPremiumStart = 2;  ///< Gems above which gold grows faster than linearly.
    float SecondaryFactor = 1.1f;
    float SecondaryLimit = 500000;
    std::vector<RoundingData> Rounding;  ///< In ascending order of band.
    std::vector<PremiumData> Premiums;
    std::vector<TierData> tierData;  ///< Tier t at position t - 1.
    int GemsSailsRepairCost = 2;
    float TotalAvailableReward = 0;
    float EstimatedAverageLevelBonus = 0.2f;
    float PrimaryRewardPercentage = 5;
    float RewardDistributionFactor = 2;
    bool LinearRewardDistribution = true;
    float AdvertRewardUnits = 0.2f;  ///< A rewarded advert's gold, in unit prices.
    Ref<CurrencyItem> FacebookReward;

    /// None when the asset is missing; the next call tries again.
    static EconomyData* Instance();
    /// Of tier 7.
    static float MaxRating();
    static int RoundValue(float value, bool primary);
    static float RatingToUnitPrice(float rating, float variance);
    static CurrencyPair RatingToCurrency(float rating, float variance);
    static CurrencyPair CalculateCurrencies(float price);
    /// 0 when no curve has the name.
    static float PremiumToUnitPrice(std::string_view curve, int step, float variance);
    /// {-1, -1} when no curve has the name.
    static CurrencyPair PremiumToCurrency(std::string_view curve, int step, float variance);
    static CurrencyPair PremiumToCurrency(const PremiumData& curve, int step, float variance);
    static CurrencyPair CalculateRewards(std::string_view curve, int step);
    static CurrencyPair CalculateRewards(float price, float variance);
    /// The rounded prices of a unit price, back in unit prices: {gems, gold}.
    static std::pair<float, float> ConvertUnitPriceToGameUnitPrices(float price);
    /// The gold of an "award_coins" value, whose current value is a step on the "award_coins" curve; 0 for others.
    static int AwardCoins(const Kestrune::PropertyValue& value);
    /// 0 once the player owns the reward item.
    static int GetFacebookReward();
    /// Owns the reward item when there is something to pay; the caller pays the gems it returns.
    static int RedeemFacebookReward();
    static int GetAdvertReward();
    /// The curve of that name, in any case.
    static const PremiumData* FindPremium(std::string_view curve);

private:
    REFLECTED(EconomyData);
    void Check(ContentCheck& check) const override;
};
