/*
 * Checks that the lists of unlocked, newly unlocked and owned items survive a restart and a merge
 * between devices. Start sets up a whole session, and calling it again within a test acts as a
 * restart: the managers are spawned anew, while records written earlier are still there to load.
 * Changes to ItemManager make the serializer dirty, SaveAndStep writes them, and the next Start
 * shows what was stored.
 */
#include "game/progress/item_serialization.h"

#include "game/items/item_manager.h"
#include "game/progress/data_utils.h"
#include "tests/services/cloud_test.h"

namespace {

using Kestrune::Item;
using Packet = ItemSerialization::ItemSavePacket;

class ItemSerializationTest : public CloudTest {
protected:
    void Start(std::string_view device = "phone", bool load = true) {
        Launch(device);
        credentials->AddLogin("social", "anne");
        AddContent("Data/ItemData/Items/Things",
                   "{asset: Item, entries: {a: {m_shortId: a}, b: {m_shortId: b}, c: {m_shortId: c}}}");
        Spawn("components: [ItemManager, ItemSerialization]");
        owner = &ItemSerialization::Instance();
        owner->CreateDataset(Services::CognitoSyncManager(credentials));
        if (load) owner->LoadDataset();
    }
    ItemManager& Manager() const { return ItemManager::Instance(); }
    Item& Get(std::string_view id) const { return Require(Manager().Get<Item>(id)); }
    static std::string Ids(const std::vector<Ref<Item>>& items) {
        std::vector<std::string> ids;
        for (const Ref<Item>& item : items) ids.push_back(item->UniqueId());
        return Join(ids, " ");
    }
    void Put(std::string_view key, std::vector<std::string> ids) const {
        DataUtils::Save(*owner->Dataset(), key, Packet{std::move(ids)});
    }
    void SaveAndStep() {
        if (owner->IsDirty()) owner->SaveDataset();
        owner->SetIsDirty(false);
        Step();
    }
    void Sync() { SyncAndWait(*owner->Dataset()); }

    Ref<ItemSerialization> owner;
};

TEST_F(ItemSerializationTest, OwnershipSurvivesARestartWithTheStoredMarksOfWhatIsNew) {
    Start();
    Manager().UnLockItem(Get("a"));
    Manager().UnLockItem(Get("b"));
    Manager().SetNewlyUnlocked(Get("a"), false);
    Manager().AddOwnedItem(&Get("c"), true);
    EXPECT_TRUE(owner->IsDirty());
    SaveAndStep();

    Start();
    EXPECT_EQ(Ids(Manager().UnLockedItems()), "a b c");
    // Unlocking marks an item as new. The mark of a was cleared and c came in by being owned,
    // which leaves b alone.
    EXPECT_EQ(Ids(Manager().NewlyUnlocked()), "b");
    EXPECT_EQ(Ids(Manager().OwnedItems()), "c");
}

TEST_F(ItemSerializationTest, NothingIsWrittenBeforeTheListsAreLoaded) {
    Start();
    Manager().AddOwnedItem(&Get("c"), true);
    SaveAndStep();
    Start("phone", false);
    // Owned before LoadDataset, so the save below must write nothing: a list holding just a would
    // replace the stored c.
    Manager().AddOwnedItem(&Get("a"), true);
    EXPECT_TRUE(owner->IsDirty());
    SaveAndStep();
    Start();
    EXPECT_EQ(Ids(Manager().OwnedItems()), "c");
}

TEST_F(ItemSerializationTest, ARepeatedIdLoadsOnceAndASpoiltListIsKeptAsideKeepingWhatItNamesOfTheCatalogue) {
    Start();
    Put("items_unlocked", {"b", "b"});
    Put("newly_unlocked", {});
    Put("items_owned", {"a"});
    Step();
    Start();
    // The second b is dropped, and a follows because an owned item counts as unlocked too. A
    // repeat is no damage, so nothing is kept aside.
    EXPECT_EQ(Ids(Manager().UnLockedItems()), "b a");
    EXPECT_EQ(Ids(Manager().NewlyUnlocked()), "");
    EXPECT_EQ(Ids(Manager().OwnedItems()), "a");
    EXPECT_TRUE(KeptAside().empty());

    // The owned list spoilt, with the unlocked one naming "c": what loads, and is written back at once.
    for (const auto& [text, owned, unlocked] : {std::tuple{DataUtils::Save(Packet{{"b", "gone", "a"}}), "b a", "c b a"},
                                                {DataUtils::SaveJson("{}"), "", "c"},
                                                {std::string("[not a packet"), "", "c"}}) {
        // Goes in as raw text, so that even an undecodable record can be stored. In the first case
        // "gone" is not in the catalogue and is dropped, while b and a stay.
        owner->Dataset()->Put("items_owned", text);
        // Set again in each round, because the round before may have added its owned items to this
        // list.
        Put("items_unlocked", {"c"});
        Step();
        Start();
        EXPECT_EQ(Ids(Manager().OwnedItems()), owned) << text;
        EXPECT_EQ(Ids(Manager().UnLockedItems()), unlocked) << text;
        EXPECT_THAT(KeptAside(), testing::Contains(text)) << text;
        EXPECT_THAT(TakeWarnings(), testing::Contains(testing::HasSubstr("\"items_owned\" of \"items\""))) << text;
        SaveAndStep();
        // A second restart without warnings shows that the mended list was stored and not just
        // held in memory.
        Start();
        EXPECT_EQ(Ids(Manager().OwnedItems()), owned) << text;
        EXPECT_THAT(TakeWarnings(), testing::IsEmpty()) << text;
    }
}

TEST_F(ItemSerializationTest, TwoDevicesEndWithTheUnionOfTheirLists) {
    Start("phone");
    SaveAndStep();
    Sync();
    Start("tablet");
    Sync();

    Manager().AddOwnedItem(&Get("b"), true);
    Manager().AddOwnedItem(&Get("c"), true);
    SaveAndStep();
    Sync();
    // The phone has not synced since the tablet's change, so its sync has to merge: a b with b c
    // gives a b c, the shared b once.
    Start("phone");
    Manager().AddOwnedItem(&Get("a"), true);
    Manager().AddOwnedItem(&Get("b"), true);
    SaveAndStep();
    Sync();
    EXPECT_EQ(Ids(Manager().OwnedItems()), "a b c");
    const auto stored = DataUtils::Load<Packet>(*owner->Dataset(), "items_owned");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->items, (std::vector<std::string>{"a", "b", "c"}));

    owner->ResetData();
    // Resetting stores an empty list rather than removing the record, which is why the result can
    // be dereferenced.
    EXPECT_EQ(DataUtils::Load<Packet>(*owner->Dataset(), "items_owned")->items, std::vector<std::string>{});
}

}  // namespace
