/*
 * Checks how random awards are drawn from a pool shared by the whole class.
 * `UpdateUnlockableItems` builds the pool, and `SelectItem` draws from it by group and takes the
 * pick out, so the pool has to be built first and can run dry until it is built again. The last
 * test follows a pick from a destroyed object to the battle's list of rewards.
 */
#include "game/battle/the_game.h"
#include "game/combat/destructable.h"
#include "game/items/equipment_items.h"
#include "game/items/random_item_award.h"
#include "tests/game/items/catalogue_fixture.h"

namespace {

class RandomAwards : public CatalogueTest {
protected:
    RandomAwards() {
        AddGroups("crew: {}, tools: {}");
        // Gunner, cook and bosun can enter the pool. The stowaway has no payment method, the
        // deckhand sets no mode and the mate is `Rewardable`, which keeps each of them out.
        AddItems("Crew", "CrewItem", R"(
            gunner: {m_shortId: gunner, m_itemGroup: Data/ItemData/ItemGroups/Groups/crew, m_itemMode: Unlockable,
                     m_desireability: 5},
            cook: {m_shortId: cook, m_itemGroup: Data/ItemData/ItemGroups/Groups/crew, m_itemMode: Unlockable,
                   m_desireability: 1},
            bosun: {m_shortId: bosun, m_itemGroup: Data/ItemData/ItemGroups/Groups/crew, m_itemMode: Unlockable,
                    m_desireability: 3},
            stowaway: {m_shortId: stowaway, m_itemGroup: Data/ItemData/ItemGroups/Groups/crew, m_itemMode: Unlockable,
                       m_paymentMethod: None},
            deckhand: {m_shortId: deckhand, m_itemGroup: Data/ItemData/ItemGroups/Groups/crew},
            mate: {m_shortId: mate, m_itemGroup: Data/ItemData/ItemGroups/Groups/crew, m_itemMode: Rewardable})");
        AddItems("Tools", "ToolsItem", R"(
            saw: {m_shortId: saw, m_itemGroup: Data/ItemData/ItemGroups/Groups/tools, m_itemMode: Unlockable})");
    }
    static std::vector<Ref<Kestrune::ItemGroup>> Crew() { return {Manager().GetGroup("crew")}; }
    static std::string PoolIds() {
        std::string ids;
        for (const BaseItem* item : *RandomItemAward::Pool()) ids += item->UniqueId() + " ";
        return ids;
    }
};

TEST_F(RandomAwards, ThePoolHoldsLockedUnlockableItemsLeastDesirableFirst) {
    EXPECT_EQ(RandomItemAward::SelectItem(Crew()), nullptr);
    Manager().UnLockItem("bosun");
    RandomItemAward::UpdateUnlockableItems();
    EXPECT_EQ(PoolIds(), "saw cook gunner ");
    EXPECT_EQ(RandomItemAward::SelectItem({}), nullptr);
    // Two crew to draw from: a draw below the square root of a half picks the first.
    Random().Seed(7);
    // Reads the draw in advance and then seeds again, so that `SelectItem` gets the same number.
    // The index is draw * draw * 2 cut to a whole number: 0.6 gives 0.72 and the cook, 0.8 gives
    // 1.28 and the gunner.
    const float draw = Random().Value();
    Random().Seed(7);
    const BaseItem* first = RandomItemAward::SelectItem(Crew());
    EXPECT_EQ(first, &Get(draw * draw * 2 < 1 ? "cook" : "gunner"));
    const BaseItem* second = RandomItemAward::SelectItem(Crew());
    EXPECT_NE(second, first);
    EXPECT_EQ(RandomItemAward::SelectItem(Crew()), nullptr);
    EXPECT_EQ(PoolIds(), "saw ");
    // Being drawn does not unlock an item, so a rebuild brings both picks back; the bosun stays
    // out because it was unlocked.
    RandomItemAward::UpdateUnlockableItems();
    EXPECT_EQ(PoolIds(), "saw cook gunner ");
}

TEST_F(RandomAwards, ADestroyedObjectHandsItsPickToTheBattleHalfASecondLater) {
    auto& game = Spawn<TheGame>("components: [TheGame]");
    GameObject& chest = Spawn(R"(
        components: [Destructable, RandomItemAward: {m_itemGroups: [Data/ItemData/ItemGroups/Groups/tools]}])");
    RandomItemAward::UpdateUnlockableItems();
    Step();
    chest.GetComponent<Destructable>()->OnDestroyed(*chest.GetComponent<Destructable>(), nullptr);
    // The pick is made at the moment of destruction; its delivery comes later, between 0.4 and 0.6
    // seconds on.
    EXPECT_EQ(chest.GetComponent<RandomItemAward>()->RewardItem(), &Get("saw"));
    StepSeconds(0.4f);
    EXPECT_TRUE(game.RewardItems().empty());
    StepSeconds(0.2f);
    ASSERT_EQ(game.RewardItems().size(), 1u);
    EXPECT_EQ(game.RewardItems()[0], &Get("saw"));
    EXPECT_EQ(TheGame::Instance(), &game);
}

}  // namespace
