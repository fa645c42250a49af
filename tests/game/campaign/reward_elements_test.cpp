#include "game/campaign/item_reward.h"
#include "game/campaign/location_reward.h"
#include "game/items/item_manager.h"
#include "tests/support/world_test.h"

namespace {

TEST_F(WorldTest, AnItemRewardUnlocksItsItemsWithTheirBundlesDepthFirstThenSavesAndTells) {
    AddContent("Data/ItemData/Items/Things", R"(
        asset: Item
        entries:
          c: {m_shortId: c}
          b: {m_shortId: b, m_bundledItems: [Data/ItemData/Items/Things/c]}
          a: {m_shortId: a, m_bundledItems: [Data/ItemData/Items/Things/b]}
    )");
    AddContent("Rewards", R"(
        asset: ItemReward
        entries: {chain: {m_items: [Data/ItemData/Items/Things/a]}, none: {}}
    )");
    ItemManager& items = ItemManager::Instance();
    // Unlocks by id, "+" for a save request, "!" for the reward's own announcement.
    std::string heard;
    Tracked listener;
    items.OnItemUnlocked.Add(&listener, [&](Kestrune::Item& item) { heard += item.UniqueId(); });
    items.OnSaveRequest.Add(&listener, [&](ItemManager&) { heard += '+'; });
    ItemReward::OnItemReward->Add(&listener, [&](ItemReward&) { heard += '!'; });

    Require(Resources::Load<ItemReward>("Rewards/none")).ApplyReward();
    EXPECT_EQ(heard, "") << "a reward of no items does nothing";
    Require(Resources::Load<ItemReward>("Rewards/chain")).ApplyReward();
    // Each newly unlocked item asks for a save of its own; the reward asks once more when all are unlocked.
    EXPECT_EQ(heard, "+a+b+c+!");

    int opened = 0;
    LocationReward::OnLocationReward->Add(&listener, [&](LocationReward&) { ++opened; });
    AddContent("Opened", "asset: LocationReward");
    Require(Resources::Load<LocationReward>("Opened")).ApplyReward();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(heard, "+a+b+c+!") << "opening a location unlocks nothing";
}

}  // namespace
