/*
 * Runs the ship manager against a stored dataset, a simulated cloud and several named devices, and
 * checks which ships are owned, which is current and what is written. Most tests buy or alter
 * ships, step the world, start again as the same or another device, and compare the fleet as a
 * short text. Synchronising two devices in a chosen order decides which version is local and which
 * is remote when records conflict. The last tests leave storage aside for the default hull by tier
 * and the events of enemy ships.
 */
#include "game/combat/ship_manager.h"

#include "framework/scripting/quests/quest_manager.h"
#include "game/battle/the_game.h"
#include "game/campaign/level_quest.h"
#include "game/combat/destructable.h"
#include "game/combat/ship.h"
#include "game/items/item_manager.h"
#include "game/items/ship_item.h"
#include "game/items/ship_properties.h"
#include "game/progress/data_utils.h"
#include "tests/services/cloud_test.h"

namespace {

/// Devices with a catalogue of two hulls (the hawk and the sturdier frigate) and three cannons, one group.
class ShipManagerTest : public CloudTest {
protected:
    // Launches the game as the named device. Repeating a name acts as a restart on what that
    // device stored, while another name switches device under the same login, which is how two
    // devices come to share one cloud. With load false the dataset is attached but not read, so
    // the fleet stays unloaded.
    void Start(std::string_view device = "phone", bool load = true) {
        Launch(device);
        credentials->AddLogin("social", "anne");
        AddContent("Data/Properties", R"(
            asset: PropertyId
            entries: {health: {Upgrade: true}, damage: {Upgrade: true}, round_size: {Upgrade: true},
                      reload_time: {Upgrade: true}, total_ammo: {}, shot_distance: {}, shot_elevation: {},
                      blast_radius: {}, num_cannons: {}, turret_speed: {}})");
        AddContent("Data/ItemData/ItemGroups/Groups", "{asset: BaseGroup, entries: {cannon: {}}}");
        // Three stages make 2 the highest stage index a cannon can have, which the merge test
        // uses.
        AddContent("Data/ItemData/Items/Cannons", R"(
            asset: CannonItem
            m_itemGroup: Data/ItemData/ItemGroups/Groups/cannon
            m_itemStages: [{}, {damage: 1000}, {damage: 1000}]
            entries: {cannon_a: {m_shortId: cannon_a}, cannon_b: {m_shortId: cannon_b}, cannon_c: {m_shortId: cannon_c}})");
        // The bundled cannon_a comes with each hull, so a newly bought ship already owns one item,
        // at index 0, and the next item added gets index 1.
        AddContent("Data/ItemData/Items/Hulls", R"(
            asset: ShipItem
            m_bundledItems: [Data/ItemData/Items/Cannons/cannon_a]
            entries:
              hawk: {m_shortId: hawk, m_shipProperties: {health: 500, damage: 10, reload_time: 1, round_size: 1, num_cannons: 1, blast_radius: 1, shot_distance: 100,
                                     turret_speed: 10}}
              frigate: {m_shortId: frigate, m_shipProperties: {health: 900, damage: 10, reload_time: 1, round_size: 1, num_cannons: 1, blast_radius: 1, shot_distance: 100,
                                     turret_speed: 10}})");
        // Taken again at each start because the helpers below all reach the fleet and its dataset
        // through this member.
        fleet = &ShipManager::Instance();
        fleet->CreateDataset(Services::CognitoSyncManager(credentials));
        if (load) fleet->LoadDataset();
    }
    static Kestrune::Item& Get(std::string_view id) { return Require(ItemManager::Instance().Get<Kestrune::Item>(id)); }
    static ShipItem& Hull(std::string_view id) { return Require(ItemManager::Instance().Get<ShipItem>(id)); }
    // Returns the loadout as the fleet holds it, with its number already given and its record
    // stored. It does not make the ship current.
    std::shared_ptr<ShipLoadout> Buy(std::string_view hull) { return fleet->AddOwnedShip(ShipLoadout(Hull(hull))); }
    Services::Dataset& Ships() const { return Require(fleet->Dataset()); }
    // The marker tells a missing key from one that holds an empty text.
    std::string Stored(std::string_view key) const { return Ships().Get(key).value_or("(none)"); }

    /// The fleet as "key:hull", with a "*" on the current loadout.
    std::string Fleet() const {
        std::vector<std::string> entries;
        for (const auto& loadout : fleet->OwnedShips()) {
            // The current ship is matched by pointer, so a star also shows that the current
            // loadout is one of the owned objects and not a copy. With no current ship nothing is
            // starred, as in "loadout__0:hawk loadout__1:frigate".
            entries.push_back(Format("{0}:{1}{2}", loadout->UniqueId(), loadout->ShipItem()->UniqueId(),
                                     loadout == fleet->CurrentLoadout() ? "*" : ""));
        }
        return Join(entries, " ");
    }
    static std::string Equipped(const ShipLoadout& loadout) {
        std::vector<std::string> ids;
        for (const auto& reference : loadout.EquippedItems()) ids.push_back(reference->GetItem()->UniqueId());
        return Join(ids, " ");
    }
    void Sync() { SyncAndWait(Ships()); }

    Ref<ShipManager> fleet;
};

TEST_F(ShipManagerTest, TheFleetSurvivesARestart) {
    Start();
    EXPECT_EQ(Fleet(), "");
    EXPECT_EQ(Stored("equipped_ship"), "(none)");  // an empty fleet selects none and writes no index

    // The counter is read on loading, so the reload is needed for the new value to take effect:
    // the next ship gets number 3 and the stored counter moves on to 4.
    Ships().Put("next_id", "3");
    fleet->LoadDataset();
    const auto first = Buy("hawk");
    EXPECT_EQ(first->UniqueId(), "loadout__3");
    EXPECT_EQ(Stored("next_id"), "4");
    EXPECT_EQ(DataUtils::Load<ShipLoadoutJSON>(Ships(), "loadout__3")->ShipId, "hawk");
    EXPECT_EQ(fleet->CurrentLoadout(), nullptr);  // a bought ship does not become current

    const auto second = Buy("frigate");
    Buy("hawk");
    fleet->SetCurrentLoadout(second);
    EXPECT_EQ(Stored("equipped_ship"), "loadout__4");
    // The item has to be owned before it is equipped, since a record lists equipped items by their
    // index among the owned ones.
    first->AddOwnedItem(Get("cannon_b"));
    first->EquipItem(Get("cannon_b"));
    fleet->Save(*first);
    EXPECT_FALSE(fleet->IsDirty());  // written at once, never left for the frame after
    Step();

    Start();
    EXPECT_EQ(Fleet(), "loadout__3:hawk loadout__4:frigate* loadout__5:hawk");
    EXPECT_EQ(Equipped(*fleet->OwnedShips()[0]), "cannon_b");
    // Number 6 shows that the counter outlived the restart. This ship also makes the fleet four
    // strong, which the indices below count on.
    EXPECT_EQ(Buy("frigate")->UniqueId(), "loadout__6");

    // The ship is written by who she is; an older save's index among the ship records is read, and written so. One
    // that names none of the fleet's is kept aside, and with no good copy the first ship is taken; -1 chose none.
    for (const auto& [stored, selected, rewritten, kept] : {std::tuple{"2", 2, "loadout__5", false},
                                                            {"loadout__6", 3, "loadout__6", false},
                                                            {"-1", 0, "loadout__3", false},
                                                            {"7", 0, "loadout__3", true},
                                                            {"loadout__9", 0, "loadout__3", true},
                                                            {"x", 0, "loadout__3", true}}) {
        Ships().Put("equipped_ship", stored);
        // Loading again in the same session is enough to read the changed selection and to write
        // it back in its present form.
        fleet->LoadDataset();
        EXPECT_EQ(fleet->CurrentLoadout(), fleet->OwnedShips()[selected]) << stored;
        EXPECT_EQ(Stored("equipped_ship"), rewritten) << stored;
        EXPECT_EQ(Contains(KeptAside(), std::string(stored)), kept) << stored;
        TakeWarnings();
    }

    // Deleting a loadout drops its record, so the next start no longer has it; deleting it again changes nothing.
    fleet->SetCurrentLoadout(fleet->OwnedShips()[1]);
    // This loadout object dates from before the restart, so the ship has to be found by its id and
    // not by its address. The current frigate moves from place 1 to place 0 but stays selected,
    // because the selection is stored by id.
    fleet->DeleteLoadout(*first);
    fleet->DeleteLoadout(*first);
    EXPECT_EQ(Stored("loadout__3"), "(none)");
    Step();
    Start();
    EXPECT_EQ(Fleet(), "loadout__4:frigate* loadout__5:hawk loadout__6:frigate");
}

TEST_F(ShipManagerTest, NothingIsWrittenBeforeTheFleetIsLoaded) {
    Start();
    Buy("frigate");
    Buy("hawk");
    fleet->SetCurrentLoadout(fleet->OwnedShips()[1]);
    Step();
    // The device still stores two ships, but the manager has not read them and its own fleet is
    // empty.
    Start("phone", false);
    // Each of these three calls could damage the stored fleet if it wrote: by saving an empty
    // fleet, by clearing the selection, or by giving the new hawk number 0, which the frigate has.
    fleet->SaveDataset();
    fleet->SetCurrentLoadout(nullptr);
    Buy("hawk");
    Step();
    Start();
    EXPECT_EQ(Fleet(), "loadout__0:frigate loadout__1:hawk*");
    // Two purchases took numbers 0 and 1; the hawk bought before loading used up none.
    EXPECT_EQ(Stored("next_id"), "2");
}

TEST_F(ShipManagerTest, AShipRecordThatCannotBeReadOrMakesNoSenseIsKeptAsideWhileTheRestLoads) {
    Start();
    Buy("hawk");
    Buy("frigate");
    const ShipLoadoutJSON sound = fleet->OwnedShips()[0]->Save();
    // Builds a record that is sound but for one fault. The id is set before the change runs, so a
    // case can replace it, and the text is saved last, so its checksum matches and only the
    // intended fault can be the reason for refusal.
    const auto spoilt = [&](auto change) {
        ShipLoadoutJSON record = sound;
        record.UniqueId = "loadout__2";
        change(record);
        return DataUtils::Save(record);
    };
    std::string tampered = DataUtils::Save(fleet->OwnedShips()[1]->Save());
    // The search text is 12 characters long, so this is the first character of the checksum
    // itself. Swapping it for 0 or 1, whichever it is not, guarantees a different value.
    char& digit = tampered[tampered.find("\"checksum\":\"") + 12];
    digit = digit == '0' ? '1' : '0';
    Step();

    // Whether each reads: one that does stays stored, for content that has what it names.
    for (const auto& [fault, text, reads] :
         {std::tuple{"unknown hull", spoilt([](ShipLoadoutJSON& record) { record.ShipId = "galleon"; }), true},
          {"unknown item", spoilt([](ShipLoadoutJSON& record) {
               // Index 1 follows the bundled cannon at index 0, so the unknown id is all that is
               // wrong.
               record.OwnedItems.push_back({1, "cannon_z", 0, 0});
           }),
           true},
          {"a stage below 0", spoilt([](ShipLoadoutJSON& record) { record.OwnedItems[0].Os = -1; }), true},
          {"an item equipped that it lacks", spoilt([](ShipLoadoutJSON& record) { record.EquippedItems = {4}; }), true},
          {"another ship's", spoilt([](ShipLoadoutJSON& record) { record.UniqueId = "loadout__0"; }), true},
          {"an empty object", DataUtils::SaveJson("{}"), false},
          {"no hull", DataUtils::SaveJson(R"({"UniqueId":"loadout__2","OwnedItems":[],"EquippedItems":[]})"), false},
          {"not JSON", std::string("[not a loadout"), false},
          {"wrong checksum", tampered, false}}) {
        // The first start provides a dataset to spoil; the second one below reads the spoilt
        // record as a restart would.
        Start();
        Ships().Put("loadout__2", text);
        Ships().Put("next_id", "damaged");  // reads as 0
        Step();
        Start();
        EXPECT_EQ(Fleet(), "loadout__0:hawk* loadout__1:frigate") << fault;
        // The warning has to name both the record and its dataset.
        EXPECT_THAT(TakeWarnings(), testing::Contains(testing::HasSubstr("\"loadout__2\" of \"ships\""))) << fault;
        // Saving after the load shows that a fleet without the refused ship neither erases a
        // readable record nor brings back an unreadable one.
        fleet->SaveDataset();
        // Kept aside, its record starts afresh, for the cloud's copy to take its place.
        EXPECT_EQ(Stored("loadout__2"), reads ? text : "(none)") << fault;
        EXPECT_THAT(KeptAside(), testing::Contains(text)) << fault;
        // Numbers in use are passed over, the spoilt record's too.
        EXPECT_EQ(Buy("hawk")->UniqueId(), "loadout__3") << fault;
        // The counter starts from 0 here and skips 0 and 1, which are owned, and 2, which the
        // refused record holds. The hawk therefore gets 3 and the counter becomes 4.
        EXPECT_EQ(Stored("next_id"), "4") << fault;
        // Puts the fleet back to two ships, so that each case starts from the same state.
        Ships().Remove("loadout__3");
        Step();
    }
}

TEST_F(ShipManagerTest, TheEquippedShipStaysWhoSheIsWhileHerRecordIsAwayAndWhenItComesBack) {
    Start();
    Buy("hawk");
    Buy("hawk");
    fleet->SetCurrentLoadout(Buy("frigate"));
    Step();
    // The cloud now holds the sound frigate, which is the copy that later brings her back.
    Sync();
    const std::string sound = Stored("loadout__2");
    ShipLoadoutJSON unknown = *DataUtils::Load<ShipLoadoutJSON>(Ships(), "loadout__2");
    // The hull is in no catalogue here, so the record can be parsed but no ship can be made from
    // it.
    unknown.ShipId = "galleon";
    Ships().Put("loadout__2", DataUtils::Save(unknown));
    Step();

    // No good copy holds her: another stands in, and the record still names her.
    Start();
    EXPECT_EQ(Fleet(), "loadout__0:hawk* loadout__1:hawk");
    EXPECT_EQ(Stored("equipped_ship"), "loadout__2");
    fleet->SaveDataset();
    EXPECT_EQ(Stored("equipped_ship"), "loadout__2");
    Step();
    Start();
    EXPECT_EQ(Stored("equipped_ship"), "loadout__2");

    // The cloud's copy brings her back, as the current ship.
    Sync();
    EXPECT_EQ(Fleet(), "loadout__0:hawk loadout__1:hawk loadout__2:frigate*");
    EXPECT_EQ(Stored("loadout__2"), sound);
    EXPECT_EQ(Stored("equipped_ship"), "loadout__2");

    // A ship chosen while she is away takes her place for good.
    Ships().Put("loadout__2", DataUtils::Save(unknown));
    Step();
    Start();
    fleet->SetCurrentLoadout(fleet->OwnedShips()[1]);
    Sync();
    EXPECT_EQ(Fleet(), "loadout__0:hawk loadout__1:hawk* loadout__2:frigate");
    EXPECT_EQ(Stored("equipped_ship"), "loadout__1");
    TakeWarnings();
}

TEST_F(ShipManagerTest, TwoDevicesThatEachBoughtAShipUnderOneNumberBothEndWithBoth) {
    Start("phone");
    // Both devices synchronise while the cloud is empty, so each later gives its first ship number
    // 0 without knowing of the other.
    Sync();
    Start("tablet");
    Sync();
    // The tablet does not synchronise this purchase yet, which lets the phone's hawk reach the
    // cloud first. The health is noted to compare with the phone's ship at the end.
    const float tabletFrigateHealth = Buy("frigate")->LoadoutProperties()->Health()->Value;
    Step();

    Start("phone");
    fleet->SetCurrentLoadout(Buy("hawk"));
    Step();
    Sync();
    Start("tablet");
    Sync();  // loadout__0 and next_id meet as conflicts
    // The tablet's own frigate keeps number 0 and the phone's hawk moves to number 1, so the
    // counter must reach 2. The phone's selection of loadout__0 arrives as well and now points to
    // the frigate.
    EXPECT_EQ(Fleet(), "loadout__0:frigate* loadout__1:hawk");
    EXPECT_EQ(fleet->NextLoadoutId(), 2);
    Step();
    Sync();

    Start("phone");
    std::vector<std::string> modified;
    // On the phone, number 0 turns from a hawk into a frigate while it is the current ship, so one
    // notification for that loadout is expected.
    fleet->OnCurrentLoadoutModifiedRemotely.Add(
        this, [&](const std::shared_ptr<ShipLoadout>& loadout) { modified.push_back(loadout->UniqueId()); });
    Sync();
    EXPECT_EQ(Fleet(), "loadout__0:frigate* loadout__1:hawk");
    EXPECT_EQ(modified, std::vector<std::string>{"loadout__0"});
    // The loadout that became a frigate has a frigate's stats, not the hawk's it had.
    EXPECT_FLOAT_EQ(fleet->CurrentLoadout()->LoadoutProperties()->Health()->Value, tabletFrigateHealth);
    // The phone had counted only to 1 by itself; number 2 shows that it took over the merged
    // counter.
    EXPECT_EQ(Buy("hawk")->UniqueId(), "loadout__2");
}

TEST_F(ShipManagerTest, ASyncThatFailsAfterItsConflictsWereResolvedLeavesNothingForTheNextToAddAgain) {
    Start("phone");
    Sync();
    Start("tablet");
    Sync();
    Buy("frigate");
    Step();
    // The frigate is in the cloud under number 0 before the phone, which has its own number 0,
    // synchronises.
    Sync();
    Start("phone");
    Buy("hawk");
    Step();

    // The cloud goes away once the conflict on loadout__0 has been resolved.
    const auto resolve = Ships().OnSyncConflict;
    // The normal handler does its full work first, and then false is returned to make the
    // synchronisation fail. Any ship it had set aside for adding would still be waiting at that
    // point.
    Ships().OnSyncConflict = [resolve](Services::Dataset& dataset, const std::vector<Services::SyncConflict>& all) {
        resolve(dataset, all);
        return false;
    };
    bool failed = false;
    Tracked listener;
    // The flag is declared before the listener, so it outlives the subscription that writes to it.
    Ships().OnSyncFailure.Add(&listener, [&](auto&, auto&) { failed = true; });
    Ships().SynchronizeAsync();
    ASSERT_TRUE(StepUntil([&] { return failed; }));
    // The failed attempt must not show the frigate yet.
    EXPECT_EQ(Fleet(), "loadout__0:hawk");
    // The normal handler has to be back before the next attempt, or that one would fail too.
    Ships().OnSyncConflict = resolve;

    Sync();
    EXPECT_EQ(Fleet(), "loadout__0:hawk loadout__1:frigate");
    // A frigate left over from the failed attempt would be added a second time, as loadout__2.
    EXPECT_EQ(Stored("loadout__2"), "(none)");
}

TEST_F(ShipManagerTest, OneShipChangedOnTwoDevicesKeepsEveryItemAndEquipsWhatTheNewerOneEquipped) {
    Start("phone");
    Buy("hawk");
    Step();
    Sync();
    Start("tablet");
    Sync();
    ASSERT_EQ(Fleet(), "loadout__0:hawk");  // a synchronisation does not choose the current ship
    // The tablet holds an item the phone lacks ahead of the one both hold, and equips the shared one.
    Start("phone");
    // The start has loaded a fleet of one and made that ship current, so this is not null.
    const std::shared_ptr<ShipLoadout> phone = fleet->CurrentLoadout();
    phone->AddOwnedItem(Get("cannon_b"));
    // The phone holds cannon_b at index 1 and stage 2, while the tablet will hold it at index 2
    // and stage 0. The merge therefore has to join items by id and cannot go by index.
    phone->GetItemReference(Get("cannon_b"))->SetOwnedStage(2);
    fleet->Save(*phone);
    Step();
    // Later, the tablet holds an item the phone lacks ahead of the one both hold, and equips the shared one.
    Start("tablet");
    const std::shared_ptr<ShipLoadout> tablet = fleet->CurrentLoadout();
    tablet->AddOwnedItem(Get("cannon_c"));
    tablet->AddOwnedItem(Get("cannon_b"));
    tablet->EquipItem(Get("cannon_b"));
    fleet->Save(*tablet);
    Step();
    Sync();
    // The phone has not synchronised since its own change, so both versions of loadout__0 meet
    // here.
    Start("phone");
    Sync();  // the tablet's version is the newer

    EXPECT_EQ(Equipped(*fleet->CurrentLoadout()), "cannon_b");
    const auto merged = DataUtils::Load<ShipLoadoutJSON>(Ships(), "loadout__0");
    ASSERT_TRUE(merged);
    // The higher stage of cannon_b survives from the phone and cannon_c is added behind it at
    // index 2. The tablet had equipped its index 2, which was cannon_b, so the merged list has to
    // say 1.
    EXPECT_EQ(merged->ToJson(),
              R"({"UniqueId":"loadout__0","ShipId":"hawk","OwnedItems":[{"index":0,"Id":"cannon_a","Os":0,"Es":0},)"
              R"({"index":1,"Id":"cannon_b","Os":2,"Es":0},{"index":2,"Id":"cannon_c","Os":0,"Es":0}],)"
              R"("EquippedItems":[1]})");
}

TEST_F(ShipManagerTest, ConflictsOnTheCounterAndTheIndexFollowTheirOwnRules) {
    // Local and remote "next_id", then the result; an unreadable side loses.
    int round = 0;
    for (const auto& [local, remote, result] :
         {std::tuple{"5", "7", "7"}, {"7", "5", "7"}, {"bad", "4", "4"}, {"6", "bad", "6"}, {"bad", "worse", "bad"}}) {
        // A new cloud file and new device names in each round keep the values of earlier rounds
        // out.
        cloudFile = Root() / Format("cloud{0}.db", ++round);
        const std::string phone = Format("phone{0}", round), tablet = Format("tablet{0}", round);
        Start(phone);
        // The phone synchronises first, so its values are the remote side when the tablet meets
        // the conflict.
        Ships().Put("next_id", remote);
        Ships().Put("equipped_ship", "0");
        Step();
        Sync();
        Start(tablet);
        Ships().Put("next_id", local);
        Ships().Put("equipped_ship", "5");
        Step();
        Sync();
        // The larger counter wins from either side, so numbers already given out are not used
        // again. When neither side reads, the local text stays.
        EXPECT_EQ(Stored("next_id"), result) << local << " " << remote;
        // The counter was read before the values were put, so it takes the result only when that reads.
        EXPECT_EQ(fleet->NextLoadoutId(), ParseInt(result).value_or(0)) << local << " " << remote;
        // The selection follows another rule: the local "5" wins over the remote "0", whichever
        // counter won.
        EXPECT_EQ(Stored("equipped_ship"), "5");
    }
}

TEST_F(ShipManagerTest, AConflictingShipRecordThatDoesNotReadLosesToTheSideThatReads) {
    // Each device buys its first ship unseen by the other; the tablet syncs last, so its version is the local one.
    int round = 0;
    // In the second case the tablet starts with no readable ship and gets the hawk only by
    // synchronising, which selects no ship, so there is no star. In the first case its own frigate
    // was already made current on loading.
    for (const auto& [localReads, remoteReads, kept, fleetAfter] :
         {std::tuple{true, false, "tablet", "loadout__0:frigate*"},
          {false, true, "phone", "loadout__0:hawk"},
          {false, false, "tablet", ""}}) {
        cloudFile = Root() / Format("ships{0}.db", ++round);
        const std::string phone = Format("phone{0}", round), tablet = Format("tablet{0}", round);
        Start(phone);
        Sync();
        Start(tablet);
        Sync();
        std::map<std::string, std::string> versions;
        for (const auto& [device, role, hull, reads] :
             {std::tuple{tablet, "tablet", "frigate", localReads}, {phone, "phone", "hawk", remoteReads}}) {
            Start(device);
            Buy(hull);
            // Damaged after the purchase, so the bad text replaces a record that was really stored
            // under number 0.
            if (!reads) Ships().Put("loadout__0", "[damaged on the " + device);
            versions[role] = Stored("loadout__0");
            Step();
        }
        // The loop ends on the phone, so this uploads the phone's version before the tablet
        // synchronises.
        Sync();
        Start(tablet);
        Sync();
        const std::string trace = Format("local {0}, remote {1}", localReads, remoteReads);
        if (localReads || remoteReads) {
            EXPECT_EQ(Stored("loadout__0"), versions[kept]) << trace;
        } else {
            // With no readable side there is nothing to restore, but the tablet's own text must
            // still be kept aside.
            EXPECT_THAT(KeptAside(tablet), testing::Contains(versions[kept])) << trace;
        }
        EXPECT_EQ(Fleet(), fleetAfter) << trace;
        TakeWarnings();
    }
}

TEST_F(ShipManagerTest, OutsideABattleTheDefaultHullIsTheFirstTiers) {
    Start();
    EXPECT_EQ(fleet->DefaultPlayerShip(), nullptr);
    AddContent("Prefabs/ShipManager", R"(
        components: [ShipManager: {m_defaultPlayerShipsByTier: [Data/ItemData/Items/Hulls/frigate,
                                                                Data/ItemData/Items/Hulls/hawk]}])");
    // Dropping the instance makes the next one take its list from the prefab just added. The
    // fixture's fleet member belongs to the earlier manager, so the checks below ask for the
    // instance again.
    ShipManager::SetInstance(nullptr);
    Step();
    EXPECT_EQ(ShipManager::Instance().DefaultPlayerShip(), &Hull("frigate"));
    EXPECT_EQ(ShipManager::Instance().DefaultPlayerShipsByTier().size(), 2u);
}

TEST_F(ShipManagerTest, InABattleTheDefaultHullIsTheLevelsTierClampedToTheList) {
    Start();
    AddContent("Prefabs/ShipManager", R"(
        components: [ShipManager: {m_defaultPlayerShipsByTier: [Data/ItemData/Items/Hulls/frigate,
                                                                Data/ItemData/Items/Hulls/hawk]}])");
    ShipManager::SetInstance(nullptr);
    // The tier is reached from the level through its island, location and faction, so each tier
    // needs one asset at every link.
    AddContent("C/Factions",
               "{asset: Faction, entries: {any: {Tier: Any}, one: {Tier: Tier1}, two: {Tier: Tier2}, "
               "seven: {Tier: Tier7}}}");
    AddContent("C/Locations",
               "{asset: LocationQuest, entries: {any: {m_faction: C/Factions/any}, "
               "one: {m_faction: C/Factions/one}, two: {m_faction: C/Factions/two}, "
               "seven: {m_faction: C/Factions/seven}}}");
    AddContent("C/Islands",
               "{asset: IslandData, entries: {any: {m_location: C/Locations/any}, "
               "one: {m_location: C/Locations/one}, two: {m_location: C/Locations/two}, "
               "seven: {m_location: C/Locations/seven}}}");
    AddContent("C/Levels",
               "{asset: LevelQuest, entries: {any: {Island: C/Islands/any}, one: {Island: C/Islands/one}, "
               "two: {Island: C/Islands/two}, seven: {Island: C/Islands/seven}}}");
    auto& game = Spawn<TheGame>("components: [TheGame]");
    Step();
    // The list has two hulls: Tier1 takes index 0, Tier2 index 1, and Tier7 is clamped to the
    // last, index 1. Any takes the first hull, as outside a battle.
    for (const auto& [tier, hull] :
         {std::pair{"one", "frigate"}, {"two", "hawk"}, {"seven", "hawk"}, {"any", "frigate"}}) {
        // The same manager serves all four levels, so the hull has to follow the level now set.
        game.SetLevel(Resources::Load<LevelQuest>(Format("C/Levels/{0}", tier)));
        EXPECT_EQ(ShipManager::Instance().DefaultPlayerShip(), &Hull(hull)) << tier;
    }
}

TEST_F(ShipManagerTest, EnemyShipsAreRelayedUntilTheyAreRemoved) {
    Start();
    EXPECT_FALSE(fleet->EnemyShips());
    fleet->RemoveEnemyShips();  // nothing to remove
    std::vector<std::string> events;
    // The label is captured by value because the parameter is gone once the callback is returned;
    // the event list outlives the calls and is held by reference.
    const auto note = [&](std::string what) {
        return
            [&events, what](Ship* ship) { events.push_back(what + ' ' + (ship ? ship->GetGameObject().Name() : "-")); };
    };
    fleet->OnCreateShip.Add(this, note("create"));
    fleet->OnShipDamaged.Add(this, note("damaged"));
    fleet->OnShipDestroyed.Add(this, note("destroyed"));
    fleet->OnRemoveShip.Add(this, note("remove"));
    auto& quests = Spawn<QuestManager>("components: [QuestManager]");
    Ship& brig = Spawn<Ship>("{name: brig, components: [Ship, Destructable]}");
    Ship& sloop = Spawn<Ship>("{name: sloop, components: [Ship, Destructable]}");
    fleet->AddEnemyShip(brig);
    fleet->AddEnemyShip(sloop);
    Step();
    Require(brig.GetComponent<Destructable>()).ApplyDamage(1, nullptr);
    EXPECT_TRUE(fleet->HasUpdated());
    quests.Poll();  // the fleet feeds the destroy-ships requirements, so the quests take the flag
    EXPECT_FALSE(fleet->HasUpdated());
    // A fatal hit reports the damage first and the destruction after it, as the event list below
    // shows.
    Require(sloop.GetComponent<Destructable>()).ApplyDamage(1000, nullptr);
    EXPECT_TRUE(fleet->HasUpdated());
    EXPECT_EQ(fleet->LastDestroyed(), &sloop);
    // The destroyed sloop is still among the enemy ships, so it gets a remove event like the brig.
    fleet->RemoveEnemyShips();
    Step();
    EXPECT_EQ(Join(events, ", "),
              "create brig, create sloop, damaged brig, damaged sloop, destroyed sloop, remove brig, remove sloop");
    // Cleared with the removal, so it does not keep pointing at a ship that is gone.
    EXPECT_EQ(fleet->LastDestroyed(), nullptr);
    // The list now exists but is empty, unlike at the start, when there was none.
    EXPECT_TRUE(fleet->EnemyShips() && fleet->EnemyShips()->empty());
    EXPECT_EQ(FindObjectOfType<Ship>(), nullptr);
}

}  // namespace
