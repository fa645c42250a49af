/*
 * Pins the arithmetic of prices, rewards and currency packs. Units of value become gems and gold,
 * a percentage may be added, and the amounts are rounded to steps that widen with the amount. The
 * first tests use the economy of the shared catalogue, so their figures depend on its curves and
 * tiers. The pack tests set up an economy with round unit prices, which lets the expected awards
 * be worked out by hand.
 */
#include "game/items/currency_item.h"
#include "game/items/economy_data.h"
#include "game/items/property_names.h"
#include "tests/game/items/catalogue_fixture.h"

namespace {

using Economy = CatalogueTest;

TEST_F(Economy, AmountsRoundToTheStepOfTheirBand) {
    struct Case {
        float value;
        bool primary;
        int rounded;
    };
    // A half goes to the even step: 2.5 gives 2 and 3.5 gives 4. Above 10, gems go in fives: 12.6
    // is 2.52 steps, so 3 steps or 15. Gold goes in steps of 50 up to 10 and of 500 in the next
    // band. An amount that would round to nothing becomes one step, so 9 gold gives 50 and 60
    // gives 500.
    for (const Case& c : {Case{7.5f, true, 8}, Case{0.2f, true, 1}, Case{2.5f, true, 2}, Case{3.5f, true, 4},
                          Case{10, true, 10}, Case{10.1f, true, 10}, Case{12.6f, true, 15}, Case{60, false, 500},
                          Case{1234.2f, true, 1235}, Case{9, false, 50}, Case{100, false, 500}}) {
        EXPECT_EQ(EconomyData::RoundValue(c.value, c.primary), c.rounded) << c.value;
    }
}

TEST_F(Economy, AmountsBeyondAnIntStopAtItsEnd) {
    // Cast as they stand, these gave -2147483648: a reward that took a new player's balance far below nothing.
    constexpr int most = std::numeric_limits<int>::max();
    EXPECT_EQ(EconomyData::RoundValue(3e12f, false), most);
    EXPECT_EQ(EconomyData::CalculateRewards(3e12f, 0), (CurrencyPair{most, most}));
    EXPECT_EQ(EconomyData::CalculateCurrencies(3e12f), (CurrencyPair{most, most}));
    // Within a band, the rounded amount stops there too; NaN is one step.
    EXPECT_EQ(EconomyData::RoundValue(std::numeric_limits<float>::quiet_NaN(), true), 1);
}

TEST_F(Economy, GoldGrowsFasterThanGemsOnlyAboveThePremiumStart) {
    // 2 gems are 1000 gold; 3 gems are (1^1.1 + 2) * 500 = 1500; 5 gems are (3^1.1 + 2) * 500 = 2674.18, rounded up.
    EXPECT_EQ(EconomyData::CalculateCurrencies(2), (CurrencyPair{2, 1000}));
    EXPECT_EQ(EconomyData::CalculateCurrencies(3), (CurrencyPair{3, 1500}));
    EXPECT_EQ(EconomyData::CalculateCurrencies(5), (CurrencyPair{5, 2675}));
    // A reward never bends: 5 units are 5 gems and 2500 gold, 10 % more is 5.5 gems, to the even 6.
    EXPECT_EQ(EconomyData::CalculateRewards(5, 0), (CurrencyPair{5, 2500}));
    EXPECT_EQ(EconomyData::CalculateRewards(5, 10), (CurrencyPair{6, 2750}));
}

TEST_F(Economy, CurvesAreSteppedFromOneAndClamped) {
    // The curve is named ammo elsewhere, so the lookup ignores case.
    const PremiumData& ammo = Require(EconomyData::FindPremium("AMMO"));
    // The price runs from 1 at step 1 to 9 at step 5, 2 more for each step. Step 0 is taken as 1,
    // and step 7 as 5.
    for (const auto& [step, price] : std::vector<std::pair<int, float>>{{1, 1}, {3, 5}, {5, 9}, {0, 1}, {7, 9}}) {
        EXPECT_FLOAT_EQ(ammo.CalculatePrice(step, 0), price) << step;
    }
    // The last argument is a percentage on top: 5 and half of it again.
    EXPECT_FLOAT_EQ(ammo.CalculatePrice(3, 50), 7.5f);
    EXPECT_EQ(EconomyData::PremiumToCurrency("ammo", 3, 0), (CurrencyPair{5, 2675}));
    // An unknown curve gives -1 in both currencies, which no real price can be, but a unit price
    // of 0.
    EXPECT_EQ(EconomyData::PremiumToCurrency("nothing", 3, 0), (CurrencyPair{-1, -1}));
    EXPECT_EQ(EconomyData::PremiumToUnitPrice("nothing", 3, 0), 0);
    EXPECT_EQ(EconomyData::CalculateRewards("nothing", 3), (CurrencyPair{-1, -1}));
}

TEST_F(Economy, CoinAwardsAreStepsOnTheirCurve) {
    // Step 3 of 0.01 to 0.05 is 0.03 units: 15 gold, in the second band, where it rounds to 0 and so to one step.
    Kestrune::PropertyValue coins(PropertyNames::Id("award_coins"), 3.9f);
    // The value 3.9 counts as step 3: the fraction is cut off, not rounded.
    EXPECT_EQ(EconomyData::AwardCoins(coins), 500);
    coins.Value = 1;
    // Step 1 is 0.01 units or 5 gold. That is in the first band, a tenth of its step of 50, and is
    // lifted to one step.
    EXPECT_EQ(EconomyData::AwardCoins(coins), 50);
    Kestrune::PropertyValue gems(PropertyNames::Id("award_gems"), 3.9f);
    // The same value under the gem property pays no coins.
    EXPECT_EQ(EconomyData::AwardCoins(gems), 0);
    // 0.2 units of an advert: 100 gold, at the very limit of the second band.
    EXPECT_EQ(EconomyData::GetAdvertReward(), 500);
}

TEST_F(Economy, ATierIsRatedWithinItsBand) {
    const EconomyData& economy = Require(EconomyData::Instance());
    // A tier's band is 6000 wide. The second tier starts at 14000, so halfway along is 17000.
    EXPECT_FLOAT_EQ(economy.tierData[0].ratingBand(), 6000);
    EXPECT_FLOAT_EQ(economy.tierData[1].GetLinearRating(0.5f), 17000);
    // The draws are random and only their bounds are fixed, hence many of them.
    for (int i = 0; i < 50; ++i)
        EXPECT_THAT(economy.tierData[2].RandomRating(), testing::AllOf(testing::Ge(18000), testing::Le(24000)));
}

class CurrencyPacks : public CatalogueTest {
protected:
    CurrencyPacks() {
        // One unit is worth 10 gems or 1000 gold here, and the social login reward points at the
        // pack below.
        AddContent("Data/EconomyData", R"(
            asset: EconomyData
            PrimaryPerUnitPrice: 10
            SecondaryPerUnitPrice: 1000
            FacebookReward: Data/ItemData/Items/Packs/facebook
        )");
        AddItems("Packs", "CurrencyItem", R"(
            facebook: {m_shortId: facebook, m_paymentMethod: Primary, NumUnits: 3, FreePercentage: 25})");
    }
};

TEST_F(CurrencyPacks, GiveTheirUnitsWorthInTheCurrenciesTheyArePaidIn) {
    struct Case {
        float units;
        int free;
        PremiumType method;
        int gems;
        int gold;
    };
    // Gems round up to a whole one and gold up to a ten: 3 units with 25 % free are 37.5 gems, so
    // 38, and 0.0123 units are 12.3 gold, so 20. Both pays half the units in each currency. A
    // negative percentage takes away: 50 gems less half are 25.
    for (const Case& c : {Case{5, 0, PremiumType::Primary, 50, 0}, Case{5, 0, PremiumType::Secondary, 0, 5000},
                          Case{5, 0, PremiumType::Both, 25, 2500}, Case{5, 50, PremiumType::Primary, 75, 0},
                          Case{5, 50, PremiumType::Secondary, 0, 7500}, Case{3, 25, PremiumType::Primary, 38, 0},
                          Case{0.0123f, 0, PremiumType::Secondary, 0, 20}, Case{5, -50, PremiumType::Primary, 25, 0},
                          // In single precision 50 * 1.2 lies just above 60.
                          Case{5, 20, PremiumType::Primary, 61, 0}, Case{5, 20, PremiumType::Both, 31, 3000},
                          Case{0.0001f, 0, PremiumType::Secondary, 0, 10}, Case{5, 0, PremiumType::None, 0, 0}}) {
        // A new pack for each case, so no setting carries over from the one before.
        auto& pack = CreateAsset<CurrencyItem>();
        pack.NumUnits = c.units;
        pack.FreePercentage = c.free;
        pack.SetPaymentMethod(c.method);
        EXPECT_EQ(pack.PrimaryAward(), c.gems) << c.units << " " << c.free;
        EXPECT_EQ(pack.SecondaryAward(), c.gold) << c.units << " " << c.free;
    }
}

TEST_F(CurrencyPacks, TheSocialLoginRewardIsPaidOnce) {
    // Asking for the reward does not claim it: 3 units with 25 % free still pay 38 gems when
    // redeemed below.
    EXPECT_EQ(EconomyData::GetFacebookReward(), 38);
    int saves = 0;
    Manager().OnSaveRequest.Add(this, [&](ItemManager&) { ++saves; });
    EXPECT_EQ(EconomyData::RedeemFacebookReward(), 38);
    EXPECT_EQ(saves, 1);
    // Owning the pack is the mark that the reward has been paid, and from then on both calls give
    // 0.
    EXPECT_TRUE(Manager().CheckIfOwned(Get("facebook")));
    EXPECT_EQ(EconomyData::RedeemFacebookReward(), 0);
    EXPECT_EQ(EconomyData::GetFacebookReward(), 0);
}

}  // namespace
