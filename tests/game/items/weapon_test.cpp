/*
 * Checks what a weapon item reports once its data is updated and it is selected: its change
 * notices, its two prices and its info icon. The fixture loads one free weapon and one with a
 * price, and the test takes both through the same two calls.
 */
#include "game/items/weapon_item.h"
#include "tests/game/items/catalogue_fixture.h"

namespace {

class Weapons : public CatalogueTest {
protected:
    Weapons() {
        AddGroups("weapon: {m_premiumGroup: ammo}");
        AddItems("Weapons", "WeaponItem", R"(
            dip: {m_shortId: dip, m_itemGroup: Data/ItemData/ItemGroups/Groups/weapon, m_paymentMethod: None},
            chain: {m_shortId: chain, m_itemGroup: Data/ItemData/ItemGroups/Groups/weapon, m_paymentMethod: Secondary,
                    m_premiumBand: 3, m_title: "Chain shot"})");
    }
};

TEST_F(Weapons, SelectingNotifiesTwiceAndOnlyAPricedWeaponShowsItsInfo) {
    auto& chain = Get<WeaponItem>("chain");
    std::string notices;
    // Each name is added with a trailing space, so the single string checks the order of the
    // notices as well as their number.
    chain.PropertyChanged.Add(
        this, [&](Kestrune::IDataStore&, std::string_view name) { notices += std::string(name) + " "; });
    chain.UpdateData({});
    chain.SetSelected(true);
    EXPECT_EQ(notices, "Currency Selected ShowInfoIcon ");
    // Paid in gold alone: the gem price is worked out but not shown.
    EXPECT_EQ(chain.Currency()->PrimaryCurrency(), 5);
    EXPECT_EQ(chain.Currency()->SecondaryCurrency(), 2675);
    EXPECT_FALSE(chain.Currency()->ShowPrimaryCurrency());
    EXPECT_TRUE(chain.Currency()->ShowSecondaryCurrency());
    EXPECT_TRUE(chain.ShowInfoIcon());
    EXPECT_EQ(chain.Title(), "Chain shot");
    EXPECT_TRUE(chain.IsObserved());

    auto& dip = Get<WeaponItem>("dip");
    dip.UpdateData({});
    dip.SetSelected(true);
    EXPECT_TRUE(dip.Currency()->IsFree());
    EXPECT_FALSE(dip.Currency()->ShowPrimaryCurrency() || dip.Currency()->ShowSecondaryCurrency());
    // Selected just like the priced weapon, yet without an icon, so selection alone is not enough.
    EXPECT_FALSE(dip.ShowInfoIcon());
}

}  // namespace
