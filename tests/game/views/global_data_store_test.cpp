/*
 * Checks the values that the global store and its price model derive, and which property names
 * they raise when something is set. A recorder subscribes to a store, and each check takes the
 * names gathered since the previous one.
 */
#include "game/items/property_names.h"
#include "game/views/ui_global_data_store.h"
#include "tests/support/world_test.h"

namespace {

/// The names a view model raised, in order.
class Raised {
public:
    // The callback keeps a pointer to this recorder, so it must stay where it was built for as
    // long as it listens.
    explicit Raised(Kestrune::IDataStore& store) {
        store.PropertyChanged.Add(&m_listener,
                                  [this](Kestrune::IDataStore&, std::string_view name) { names.emplace_back(name); });
    }
    // Empties the list as it returns it, so names already checked do not turn up in the next
    // comparison.
    std::vector<std::string> Take() { return std::exchange(names, {}); }

    std::vector<std::string> names;

private:
    Tracked m_listener;
};

using Names = std::vector<std::string>;

class GlobalStore : public WorldTest {
protected:
    GlobalStore() { store = &Load<UIGlobalDataStore>("Data/global", "asset: UIGlobalDataStore"); }
    Ref<UIGlobalDataStore> store;
};

TEST_F(GlobalStore, TheBonusSailsCountOnlyWhileVipAndTheCapacityIsNeverStored) {
    Raised raised(*store);
    EXPECT_EQ(store->MaxSails(), 6);
    // Vip lifts the capacity from 6 to 10, so its setter raises both names.
    store->SetVip(true);
    EXPECT_EQ(store->MaxSails(), 10);
    EXPECT_EQ(raised.Take(), (Names{"Vip", "MaxSails"}));
    store->SetVip(false);
    EXPECT_EQ(store->MaxSails(), 6);
    raised.Take();
    // The setter still raises the name, but the value is worked out anew on reading and stays 6.
    store->SetMaxSails(40);
    EXPECT_EQ(store->MaxSails(), 6);
    EXPECT_EQ(raised.Take(), Names{"MaxSails"});

    // The developer's switches raise nothing.
    store->SetForceTeleScopeOn(true);
    store->SetMinPressure(0.1f);
    store->SetMaxPressure(3);
    EXPECT_TRUE(store->ForceTeleScopeOn());
    EXPECT_EQ(store->MaxPressure(), 3);
    EXPECT_TRUE(raised.Take().empty());
}

TEST_F(GlobalStore, APriceFadesWhenOwnedAndIsFreeOnlyWhenNeitherAmountIsAboveZero) {
    CurrenciesViewModel& price = *store->CurrencyData();
    Raised raised(price);
    price.SetOwned(true);
    EXPECT_EQ(price.Alpha(), 0.25f);
    EXPECT_EQ(raised.Take(), (Names{"Owned", "Alpha"}));
    price.SetOwned(false);
    EXPECT_EQ(price.Alpha(), 1);

    struct Case {
        int gems, gold;
        bool free;
    };
    // Being free does not need exact zeros: -5 and 0 are free as well. One amount above zero is
    // enough for a price, as with 2 and -1.
    for (const auto& [gems, gold, free] :
         {Case{0, 0, true}, Case{-5, 0, true}, Case{0, 1, false}, Case{2, -1, false}}) {
        price.SetPrimaryCurrency(gems);
        price.SetSecondaryCurrency(gold);
        EXPECT_EQ(price.IsFree(), free) << gems << ", " << gold;
    }
}

TEST_F(GlobalStore, APriceTakesItsAmountsFromAPriceOrAStatSetAndKeepsThemOtherwise) {
    CurrenciesViewModel price;
    price.SetPrimaryCurrency(3);
    price.SetSecondaryCurrency(4);
    // An empty value carries no price, so the amounts set by hand stay.
    price.UpdateData({});
    EXPECT_TRUE(price.Enabled());
    EXPECT_EQ(price.PrimaryCurrency(), 3);
    EXPECT_EQ(price.SecondaryCurrency(), 4);

    // The ids have to exist before PropertyNames::Id looks them up below.
    AddContent("Data/Properties", "{asset: PropertyId, entries: {primary_currency: {}, secondary_currency: {}}}");
    const auto stats = std::make_shared<Kestrune::PropertyValueSet>();
    stats->AddValue(std::make_shared<Kestrune::PropertyValue>(PropertyNames::Id("primary_currency"), 12.9f));
    stats->AddValue(std::make_shared<Kestrune::PropertyValue>(PropertyNames::Id("secondary_currency"), -7.8f));
    price.UpdateData(BoundValue(stats));
    EXPECT_EQ(price.PrimaryCurrency(), 12);
    EXPECT_EQ(price.SecondaryCurrency(), -7) << "cut toward zero";

    // Unlike the empty value above, an empty set is a price in itself, so the old 12 gives way to
    // 0.
    price.UpdateData(BoundValue(std::make_shared<Kestrune::PropertyValueSet>()));
    EXPECT_EQ(price.PrimaryCurrency(), 0) << "a set without the stats is free";
}

}  // namespace
