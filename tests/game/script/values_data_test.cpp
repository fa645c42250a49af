/*
 * Checks how a tally adds up the stats of objects and how two tallies are summed. Objects are
 * given stats by name, passed to Update on two tallies, and the sum is compared with totals worked
 * out by hand.
 */
#include "game/script/values_data.h"

#include "game/items/property_names.h"
#include "game/items/property_values.h"
#include "tests/support/world_test.h"

namespace {

class ValuesDataTest : public WorldTest {
protected:
    ValuesDataTest() { MountGameContent(); }

    /// An object whose stats are these.
    Kestrune::PropertyValueManager& Target(std::initializer_list<std::pair<std::string_view, float>> stats) {
        auto& manager = Spawn<Kestrune::PropertyValueManager>("components: [PropertyValueManager]");
        auto set = std::make_shared<Kestrune::PropertyValueSet>();
        for (const auto& [name, value] : stats)
            set->AddValue(std::make_shared<Kestrune::PropertyValue>(PropertyNames::Id(name), value));
        manager.SetPropertySet(set);
        return manager;
    }
};

TEST_F(ValuesDataTest, AnObjectiveTallyCountsHealthAndWholeAwardsAndEachObjectOnce) {
    Kestrune::PropertyValueManager& fort =
        Target({{"health", 40}, {"award_gems", 2.9f}, {"award_ammo", 5.5f}, {"award_crew", 1}});
    Kestrune::PropertyValueManager& boat = Target({{"health", 10}});
    Kestrune::PropertyValueManager& crate = Target({{"award_ammo", 3}});

    ValuesData left;
    // The fort is counted twice here and once more on the right, so repeats within one tally and
    // across two are both covered.
    left.Update(fort);
    left.Update(fort);
    ValuesData right;
    right.Update(fort);
    right.Update(boat);
    right.Update(crate);
    ValuesData& total = left + right;

    EXPECT_EQ(&total, &left);
    EXPECT_EQ(total.Health, 40 + 40 + 40 + 10);
    // Five updates give four, since the crate has no health.
    EXPECT_EQ(total.NumDestructables, 4);
    // Each award is cut before it is added: 2.9 gems count as 2, so three make 6, where cutting
    // the sum of 8.7 would give 8.
    EXPECT_EQ(total.AvailablePrimaryCurrency, 6);
    EXPECT_EQ(total.AvailableAmmo, 5 * 3 + 3);
    EXPECT_EQ(total.AvailableCrew, 3);
    EXPECT_EQ(total.AvailableSecondaryCurrency, 0);
    ASSERT_TRUE(total.Objects);
    // Objects stand in the order first met, the fort once, and the crate too although it has no
    // health.
    EXPECT_THAT(*total.Objects,
                testing::ElementsAre(&fort.GetGameObject(), &boat.GetGameObject(), &crate.GetGameObject()));
}

}  // namespace
